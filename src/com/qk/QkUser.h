#pragma once
#include <string>

namespace client {

// The channel user of a successful login.
struct QkUser {
    std::string UserId;
    std::string UserName;
    std::string Token; // never logged
    std::string ChannelId;
    std::string ChannelUserId;
    std::string ProductCode;
};

} // namespace client

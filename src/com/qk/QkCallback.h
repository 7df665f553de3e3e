#pragma once
#include <optional>
#include <string>

#include "com/qk/QkUser.h"

namespace client {

// What the channel SDK reports back, one operation per status. code is
// QkConst::CODE_SUCCESS or CODE_FAILURE.
class QkCallback {
public:
    virtual ~QkCallback() = default;
    virtual void onInit(int code, const std::string& msg) = 0;
    virtual void onLogin(int code, const std::string& msg, const std::optional<QkUser>& user) = 0;
    virtual void onLogout(int code, const std::string& msg) = 0;
    virtual void onPay(int code, const std::string& msg) = 0;
    virtual void onChannelExit(const std::string& msg) = 0;
    virtual void onGameExit(const std::string& msg) = 0;
};

} // namespace client

#pragma once
#include "ui/login/MsgDef/LoginEncoder.h"

namespace client {

// The channel login: a channel-SDK account with its signed login time and the
// SDK's own login data.
class TradeUserLogin : public LoginEncoder {
public:
    explicit TradeUserLogin(ReadData data = std::nullopt);
};

} // namespace client

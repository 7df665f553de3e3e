#pragma once
#include "network/Struct.h"

namespace client {

// The login request (259): the fields that the account login and the channel
// login share. NormalUserLogin and TradeUserLogin append their own.
class LoginEncoder : public Struct {
public:
    static constexpr int value = 259;

    LoginEncoder();
};

} // namespace client

#pragma once
#include "ui/login/MsgDef/LoginEncoder.h"

namespace client {

// The account login: account text and the password ciphered with the pass
// key of 258, with the password's check value.
class NormalUserLogin : public LoginEncoder {
public:
    explicit NormalUserLogin(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The login server's answer to 257: the pass key that ciphers the password
// of an account login.
class PreAuthDecoder : public Struct {
public:
    static constexpr int value = 258;

    explicit PreAuthDecoder(ReadData data = std::nullopt);
};

} // namespace client

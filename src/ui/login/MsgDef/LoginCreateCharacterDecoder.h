#pragma once
#include "network/Struct.h"

namespace client {

// The result of a role creation (300).
class LoginCreateCharacterDecoder : public Struct {
public:
    static constexpr int value = 301;

    explicit LoginCreateCharacterDecoder(ReadData data = std::nullopt);
};

} // namespace client

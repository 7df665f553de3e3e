#pragma once
#include "network/Struct.h"

namespace client {

// The local player's base values: level, experience, HP, MP, money, PK mode
// and inner power. The player keeps a copy of this record that later level and
// experience messages write into.
class AvatarBaseAbilityDecoder : public Struct {
public:
    static constexpr int value = 576;

    explicit AvatarBaseAbilityDecoder(ReadData data = std::nullopt);
};

} // namespace client

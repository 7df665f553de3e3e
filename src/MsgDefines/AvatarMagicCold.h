#pragma once
#include "network/Struct.h"

namespace client {

// A skill's cooldown after a cast: its own tick and the public tick of every
// other learned skill (milliseconds).
class AvatarMagicCold : public Struct {
public:
    static constexpr int value = 678;

    explicit AvatarMagicCold(ReadData data = std::nullopt);
};

} // namespace client

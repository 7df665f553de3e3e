#pragma once
#include "network/Struct.h"

namespace client {

// A buff or next-hit event of the local player.
class AvatorNextHitEffectDecoder : public Struct {
public:
    static constexpr int value = 664;

    explicit AvatorNextHitEffectDecoder(ReadData data = std::nullopt);
};

} // namespace client

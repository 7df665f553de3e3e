#pragma once
#include "network/Struct.h"

namespace client {

// A creature jumps to another cell of the same map.
class AvatarMapMoveDecoder : public Struct {
public:
    static constexpr int value = 545;

    explicit AvatarMapMoveDecoder(ReadData data = std::nullopt);
};

} // namespace client

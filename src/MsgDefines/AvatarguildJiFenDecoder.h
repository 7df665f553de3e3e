#pragma once
#include "network/Struct.h"

namespace client {

// The local player's guild points.
class AvatarguildJiFenDecoder : public Struct {
public:
    static constexpr int value = 603;

    explicit AvatarguildJiFenDecoder(ReadData data = std::nullopt);
};

} // namespace client

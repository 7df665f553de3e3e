#pragma once
#include "network/Struct.h"

namespace client {

// Safe-zone type; carried, not acted on.
class stCretSafeZoneTypeDecoder : public Struct {
public:
    static constexpr int value = 683;

    explicit stCretSafeZoneTypeDecoder(ReadData data = std::nullopt);
};

} // namespace client

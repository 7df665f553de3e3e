#pragma once
#include "network/Struct.h"

namespace client {

// The server logs the player out.
class AvatarstForceOffline : public Struct {
public:
    static constexpr int value = 587;

    explicit AvatarstForceOffline(ReadData data = std::nullopt);
};

} // namespace client

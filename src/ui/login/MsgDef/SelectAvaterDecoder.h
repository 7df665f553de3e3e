#pragma once
#include <cstdint>

#include "network/Struct.h"

namespace client {

// The chosen role and the game server to enter it on.
class SelectAvaterDecoder : public Struct {
public:
    static constexpr int value = 264;

    explicit SelectAvaterDecoder(ReadData data = std::nullopt);

    // The port field is 16 bits on the wire and means 0 to 65535; read as a
    // signed number every port from 32768 up would turn negative.
    uint16_t port() const { return static_cast<uint16_t>(GetInt("port")); }
};

} // namespace client

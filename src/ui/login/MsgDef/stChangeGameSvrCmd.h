#pragma once
#include <cstdint>

#include "network/Struct.h"

namespace client {

// The server moves the player to another game server (a plain server change,
// or a zone change when `changesvr_type` is 1).
class stChangeGameSvrCmd : public Struct {
public:
    static constexpr int value = 522;

    explicit stChangeGameSvrCmd(ReadData data = std::nullopt);

    // The port as 0 to 65535 (see SelectAvaterDecoder::port).
    uint16_t port() const { return static_cast<uint16_t>(GetInt("port")); }
};

} // namespace client

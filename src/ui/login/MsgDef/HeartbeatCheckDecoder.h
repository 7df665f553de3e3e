#pragma once
#include "network/Struct.h"

namespace client {

// The server's heartbeat: a non-zero `isneedACK` asks for an answer that
// echoes `checknum`.
class HeartbeatCheckDecoder : public Struct {
public:
    static constexpr int value = 65534;

    explicit HeartbeatCheckDecoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The answer to a heartbeat that asked for one: `isneedACK` 1 and the
// received `checknum`.
class HeartbeatCheckEncoder : public Struct {
public:
    static constexpr int value = 65534;

    explicit HeartbeatCheckEncoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The ping of the game state; the server answers with the same message,
// whose body is not read.
class stCretPing : public Struct {
public:
    static constexpr int value = 286;

    explicit stCretPing(ReadData data = std::nullopt);
};

} // namespace client

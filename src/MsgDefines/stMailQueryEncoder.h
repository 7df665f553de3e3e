#pragma once
#include "network/Struct.h"

namespace client {

// Asks the server for the mail list (8/1); no fields.
class stMailQueryEncoder : public Struct {
public:
    static constexpr int value = 8 * 256 + 1;
    explicit stMailQueryEncoder(ReadData data = std::nullopt)
    {
        read(data);
        cmd(value);
    }
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The first message on a connection to a login server: the build's check
// code and the client version.
class PreLoginEncoder : public Struct {
public:
    static constexpr int value = 257;

    explicit PreLoginEncoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The local player's attack or cast request. Pooled like AvaterMoveEncoder:
// fields a request does not set keep the previous request's values.
class AvatorMagicEncoder : public Struct {
public:
    explicit AvatorMagicEncoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The local player's step request (or stop). Taken from the pool without data,
// filled, sent and put back: fields a request does not set keep the previous
// request's values.
class AvaterMoveEncoder : public Struct {
public:
    explicit AvaterMoveEncoder(ReadData data = std::nullopt);
};

} // namespace client

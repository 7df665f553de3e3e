#pragma once
#include "StructDefines/stCretLocation.h"
#include "network/Struct.h"

namespace client {

// A creature moved (or, with a non-zero `moveerrorcode`, was put back on
// `location`). Pooled.
class AvaterMoveDecoder : public Struct {
public:
    static constexpr int value = 543;

    explicit AvaterMoveDecoder(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stCretLocation location;
};

} // namespace client

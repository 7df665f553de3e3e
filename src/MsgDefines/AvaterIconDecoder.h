#pragma once
#include "StructDefines/stCretFeature.h"
#include "network/Struct.h"

namespace client {

// A creature's full appearance changed.
class AvaterIconDecoder : public Struct {
public:
    static constexpr int value = 552;

    explicit AvaterIconDecoder(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stCretFeature feature;
};

} // namespace client

#pragma once
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretLocation.h"
#include "network/Struct.h"

namespace client {

// A creature comes into sight, with its full appearance. Pooled.
class AvaterInSightCreationDecoder : public Struct {
public:
    static constexpr int value = 514;

    explicit AvaterInSightCreationDecoder(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stCretLocation location;
    stCretFeature feature;
};

} // namespace client

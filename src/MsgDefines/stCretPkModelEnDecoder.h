#pragma once
#include "network/Struct.h"

namespace client {

// PK mode, in both directions.
class stCretPkModelEnDecoder : public Struct {
public:
    static constexpr int value = 679;

    explicit stCretPkModelEnDecoder(ReadData data = std::nullopt);
};

} // namespace client

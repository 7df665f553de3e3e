#pragma once
#include "StructDefines/stItemLocation.h"
#include "network/Struct.h"

namespace client {

// Moves an item from one place to another; the answer carries the result
// (0 success, else an error code) with the same places.
class stCretProcessingItemEndecoder : public Struct {
public:
    static constexpr int value = 775;
    explicit stCretProcessingItemEndecoder(ReadData data = std::nullopt);

    // Linked nested records.
    stItemLocation srcLocation;
    stItemLocation destLocation;
};

} // namespace client

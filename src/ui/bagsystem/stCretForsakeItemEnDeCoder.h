#pragma once
#include "network/Struct.h"

namespace client {

// Drops an item on the ground; the answer carries the result (a refusal may
// offer to destroy it instead).
class stCretForsakeItemEnDeCoder : public Struct {
public:
    static constexpr int value = 829;
    explicit stCretForsakeItemEnDeCoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// A spell effect from a caster to a target. `btDir` -1 keeps the caster's
// direction; `dwActionTick` is the delay before the effect starts.
class AvatorSpellDecoder : public Struct {
public:
    static constexpr int value = 662;

    explicit AvatorSpellDecoder(ReadData data = std::nullopt);
};

} // namespace client

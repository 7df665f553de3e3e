#pragma once
#include "StructDefines/stARpgAbility.h"
#include "network/Struct.h"

namespace client {

// A creature's combat values.
class stCretBaseAbility : public Struct {
public:
    static constexpr int value = 585;

    explicit stCretBaseAbility(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stARpgAbility Ability;
};

} // namespace client

#pragma once
#include "StructDefines/stARpgAbility.h"
#include "network/Struct.h"

namespace client {

// The local player's combat values, and a second set kept but not shown.
class AvatorAbilityDecoder : public Struct {
public:
    static constexpr int value = 571;

    explicit AvatorAbilityDecoder(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stARpgAbility ability;
    stARpgAbility fightability;
};

} // namespace client

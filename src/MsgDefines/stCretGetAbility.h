#pragma once
#include "StructDefines/stARpgAbility.h"
#include "network/Struct.h"

namespace client {

// The combat values of a creature the player asked about.
class stCretGetAbility : public Struct {
public:
    static constexpr int value = 687;

    explicit stCretGetAbility(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stARpgAbility ability;
};

} // namespace client

#pragma once
#include "StructDefines/stSkillLvl.h"
#include "network/Struct.h"

namespace client {

// A newly learned or changed skill.
class AvatarSkillAddDecoder : public Struct {
public:
    static constexpr int value = 665;

    explicit AvatarSkillAddDecoder(ReadData data = std::nullopt);

    // Linked nested record, refilled (rows resolved) on every read.
    stSkillLvl skilllvl;
};

} // namespace client

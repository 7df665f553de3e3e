#pragma once
#include "StructDefines/stShortCuts.h"
#include "network/Struct.h"

namespace client {

// Put a skill or an item on a shortcut slot; the answer carries the result.
// The sender fills `shortcuts` through its setters.
class AvatarSetSkillShortCutsEnDeCoder : public Struct {
public:
    static constexpr int value = 666;

    explicit AvatarSetSkillShortCutsEnDeCoder(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stShortCuts shortcuts;
};

} // namespace client

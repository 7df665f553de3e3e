#pragma once
#include "StructDefines/stShortCuts.h"
#include "network/Struct.h"

namespace client {

// Empty a shortcut slot; the answer carries the result.
class AvatarDelSkillShortCutsEnDeCoder : public Struct {
public:
    static constexpr int value = 667;

    explicit AvatarDelSkillShortCutsEnDeCoder(ReadData data = std::nullopt);

    // Linked nested records: refilled on every read; writes through them reach
    // this message's bytes at once.
    stShortCuts shortcuts;
};

} // namespace client

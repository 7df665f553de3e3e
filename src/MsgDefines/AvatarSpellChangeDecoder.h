#pragma once
#include "network/Struct.h"

namespace client {

// MP of a creature.
class AvatarSpellChangeDecoder : public Struct {
public:
    static constexpr int value = 676;

    explicit AvatarSpellChangeDecoder(ReadData data = std::nullopt);
};

} // namespace client

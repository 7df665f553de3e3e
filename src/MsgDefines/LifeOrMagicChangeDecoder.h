#pragma once
#include "network/Struct.h"

namespace client {

// HP and MP of a creature.
class LifeOrMagicChangeDecoder : public Struct {
public:
    static constexpr int value = 564;

    explicit LifeOrMagicChangeDecoder(ReadData data = std::nullopt);
};

} // namespace client

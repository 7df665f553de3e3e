#pragma once
#include "network/Struct.h"

namespace client {

// A creature died (`curLifeState` 1) or revived (0).
class CretLifestateChangeDecoder : public Struct {
public:
    static constexpr int value = 582;

    explicit CretLifestateChangeDecoder(ReadData data = std::nullopt);
};

} // namespace client

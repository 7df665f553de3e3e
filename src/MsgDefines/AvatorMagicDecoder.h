#pragma once
#include "network/Struct.h"

namespace client {

// A creature's attack or magic action. Pooled.
class AvatorMagicDecoder : public Struct {
public:
    static constexpr int value = 563;

    explicit AvatorMagicDecoder(ReadData data = std::nullopt);
};

} // namespace client

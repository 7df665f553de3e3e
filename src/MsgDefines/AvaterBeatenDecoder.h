#pragma once
#include "network/Struct.h"

namespace client {

// A creature was hit: damage, damage kind and its HP after the hit.
class AvaterBeatenDecoder : public Struct {
public:
    static constexpr int value = 663;

    explicit AvaterBeatenDecoder(ReadData data = std::nullopt);
};

} // namespace client

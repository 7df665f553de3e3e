#pragma once
#include "network/Struct.h"

namespace client {

// A ground magic starts on a map cell.
class MapMagicEventAdd : public Struct {
public:
    static constexpr int value = 670;

    explicit MapMagicEventAdd(ReadData data = std::nullopt);
};

} // namespace client

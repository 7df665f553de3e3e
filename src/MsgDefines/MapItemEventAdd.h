#pragma once
#include "network/Struct.h"

namespace client {

// An item lies on the ground.
class MapItemEventAdd : public Struct {
public:
    static constexpr int value = 696;

    explicit MapItemEventAdd(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// A ground item is gone.
class MapItemEventDel : public Struct {
public:
    static constexpr int value = 669;

    explicit MapItemEventDel(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// A ground magic instance ends.
class MapMagicEventDel : public Struct {
public:
    static constexpr int value = 671;

    explicit MapMagicEventDel(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// An item left a container (`btPosition`: 1 worn, 2 warehouse, 3 bag).
class BagItemDeleteDecoder : public Struct {
public:
    static constexpr int value = 769;
    explicit BagItemDeleteDecoder(ReadData data = std::nullopt);
};

} // namespace client

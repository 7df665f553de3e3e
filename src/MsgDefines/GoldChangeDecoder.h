#pragma once
#include "network/Struct.h"

namespace client {

// The local player's gold; `boMax` says the carrying limit was reached.
class GoldChangeDecoder : public Struct {
public:
    static constexpr int value = 566;

    explicit GoldChangeDecoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The player's new premium currency.
class OriginalCoinChangeDecoder : public Struct {
public:
    static constexpr int value = 600;

    explicit OriginalCoinChangeDecoder(ReadData data = std::nullopt);
};

} // namespace client

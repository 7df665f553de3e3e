#pragma once
#include "network/Struct.h"

namespace client {

// The player's new bound premium currency.
class OriginalBindCoinChangeDecoder : public Struct {
public:
    static constexpr int value = 601;

    explicit OriginalBindCoinChangeDecoder(ReadData data = std::nullopt);
};

} // namespace client

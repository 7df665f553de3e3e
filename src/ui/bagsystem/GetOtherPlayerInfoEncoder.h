#pragma once
#include "network/Struct.h"

namespace client {

// Asks for another player's worn equipment by name.
class GetOtherPlayerInfoEncoder : public Struct {
public:
    static constexpr int value = 786;
    explicit GetOtherPlayerInfoEncoder(ReadData data = std::nullopt);
};

} // namespace client

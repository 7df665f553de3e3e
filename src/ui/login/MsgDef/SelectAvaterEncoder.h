#pragma once
#include "network/Struct.h"

namespace client {

// Enter the game with a role of the list; sent by the role-selection screen.
class SelectAvaterEncoder : public Struct {
public:
    static constexpr int value = 263;

    explicit SelectAvaterEncoder(ReadData data = std::nullopt);
};

} // namespace client

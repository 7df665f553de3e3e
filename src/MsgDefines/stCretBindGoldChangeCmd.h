#pragma once
#include "network/Struct.h"

namespace client {

// The local player's bound gold; `boMax` says the carrying limit was reached.
class stCretBindGoldChangeCmd : public Struct {
public:
    static constexpr int value = 694;

    explicit stCretBindGoldChangeCmd(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The local player's pet or summoned hero died or came alive.
class stCretPetDie : public Struct {
public:
    static constexpr int value = 685;

    explicit stCretPetDie(ReadData data = std::nullopt);
};

} // namespace client

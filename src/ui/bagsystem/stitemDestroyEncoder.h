#pragma once
#include "network/Struct.h"

namespace client {

// Destroys an item the player chose to drop where it cannot lie.
class stitemDestroyEncoder : public Struct {
public:
    static constexpr int value = 781;
    explicit stitemDestroyEncoder(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The local player's experience within the level, and the amount just gained.
class ExperienceUpDecoder : public Struct {
public:
    static constexpr int value = 567;

    explicit ExperienceUpDecoder(ReadData data = std::nullopt);
};

} // namespace client

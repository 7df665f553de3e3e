#pragma once
#include <cstdint>

namespace client {

// What every creature does once per frame.
class ICreatures {
public:
    virtual ~ICreatures() = default;
    // Milliseconds since start; advances the creature by one frame.
    virtual void update(uint32_t time) = 0;
    // Runs when a motion ends and the creature falls back to standing; true
    // when it started something else instead.
    virtual bool processMsg() = 0;
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// A stack's new count. Its `btPosition` is a signed byte, unlike the other
// item messages' (the container numbers read the same either way).
class stCretItemCountChanged : public Struct {
public:
    static constexpr int value = 778;
    explicit stCretItemCountChanged(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// A creature's inner power changed; the values are carried, not read.
class stCretNGValueChange : public Struct {
public:
    static constexpr int value = 583;

    explicit stCretNGValueChange(ReadData data = std::nullopt);
};

} // namespace client

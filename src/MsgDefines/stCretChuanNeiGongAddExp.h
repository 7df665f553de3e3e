#pragma once
#include "network/Struct.h"

namespace client {

// Inner-power experience just gained.
class stCretChuanNeiGongAddExp : public Struct {
public:
    static constexpr int value = 656;

    explicit stCretChuanNeiGongAddExp(ReadData data = std::nullopt);
};

} // namespace client

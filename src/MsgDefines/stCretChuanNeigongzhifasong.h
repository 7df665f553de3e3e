#pragma once
#include "network/Struct.h"

namespace client {

// A player's inner power: maximum and amount spent.
class stCretChuanNeigongzhifasong : public Struct {
public:
    static constexpr int value = 655;

    explicit stCretChuanNeigongzhifasong(ReadData data = std::nullopt);

    // Current inner power (maximum minus spent), the maximum, and the amount spent.
    int nValue() const { return nMaxValue() - nUseValue(); }
    int nMaxValue() const { return static_cast<int>(GetInt("nNeigongmax")); }
    int nUseValue() const { return static_cast<int>(GetInt("nNeigongnum")); }
};

} // namespace client

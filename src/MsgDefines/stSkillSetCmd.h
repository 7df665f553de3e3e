#pragma once
#include "network/Struct.h"

namespace client {

// A skill's lock and automatic casting flags, in both directions.
class stSkillSetCmd : public Struct {
public:
    static constexpr int value = 681;

    explicit stSkillSetCmd(ReadData data = std::nullopt);
};

} // namespace client

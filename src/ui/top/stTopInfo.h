#pragma once
#include "network/StructBase.h"

namespace client {

// One entry of a ranking list: a 245-byte record without message head.
class stTopInfo : public StructBase {
public:
    static constexpr int SIZE = 245;
    explicit stTopInfo(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/StructBase.h"

namespace client {

// A guild with its counts (2466 bytes): the fields of stGuildDB, then the
// member counts, the masters' names (the leader first, joined by ",") and
// the leader's sex and job. Guild list rows and the own guild's details.
class stSingleGuildinfo : public StructBase {
public:
    static constexpr int SIZE = 2466;
    explicit stSingleGuildinfo(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The answer to a founding request: the operation answered (3 or 0) and, for the name check, errorcode 0 when
// the name is free.
class stCreatGlobalGuildRet : public Struct {
public:
    static constexpr int value = 10754;
    explicit stCreatGlobalGuildRet(ReadData data = std::nullopt);
};

} // namespace client

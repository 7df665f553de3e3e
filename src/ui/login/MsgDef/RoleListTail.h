#pragma once
#include <memory>
#include <vector>

#include "network/StructBase.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"

namespace client {

// The role records that follow the fixed part of the two role-list answers
// (260 and 304), one after another.
class RoleListTail {
public:
    std::vector<std::unique_ptr<stSelectPlayerInfo>> playsers;
    int ncount = 0;

protected:
    // Reads `count` records from `offset` and returns the position after them.
    // A count that is negative or more than the bytes left can hold is refused
    // (StructError) before anything is allocated.
    int readRoles(ByteSpan data, int offset, int count);
    void clearRoles();
};

} // namespace client

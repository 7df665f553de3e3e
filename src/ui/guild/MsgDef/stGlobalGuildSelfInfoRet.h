#pragma once
#include "network/Struct.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

namespace client {

// The local player's own member record, with no count before it.
class stGlobalGuildSelfInfoRet : public Struct {
public:
    static constexpr int value = 10799;
    explicit stGlobalGuildSelfInfoRet(ReadData data = std::nullopt);
    stSingleGuildMemberInfo info;
};

} // namespace client

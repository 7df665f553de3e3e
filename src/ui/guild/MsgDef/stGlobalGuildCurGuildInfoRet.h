#pragma once
#include "network/Struct.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"

namespace client {

// The details of the own guild.
class stGlobalGuildCurGuildInfoRet : public Struct {
public:
    static constexpr int value = 10762;
    explicit stGlobalGuildCurGuildInfoRet(ReadData data = std::nullopt);
    stSingleGuildinfo guildinfo;
};

} // namespace client

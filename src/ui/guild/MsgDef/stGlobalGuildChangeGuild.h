#pragma once
#include "network/Struct.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"

namespace client {

// The own guild as the game server sees it, both ways: the request carries the own guild id as a 64-bit float in
// dwOnlyId and a zero record; the reply carries the guild in guildinfo.
class stGlobalGuildChangeGuild : public Struct {
public:
    static constexpr int value = 10755;
    explicit stGlobalGuildChangeGuild(ReadData data = std::nullopt);
    stGSGuildInfo guildinfo;
};

} // namespace client

#pragma once
#include <cstdint>
#include <string>

#include "network/StructBase.h"

namespace client {

// One entry of the guild name table (60 bytes), read through its accessors.
class stGSALLGuild : public StructBase {
public:
    static constexpr int SIZE = 60;
    explicit stGSALLGuild(ReadData data = std::nullopt);

    uint32_t dwGuildId() const { return uint32_t(GetInt("dwGuildId")); }
    std::string szGuildName() const { return GetString("szGuildName"); }
    uint32_t dwGuildLevel() const { return uint32_t(GetInt("dwGuildLevel")); }
    uint32_t dwCurGuildPlayerCount() const { return uint32_t(GetInt("dwCurGuildPlayerCount")); }
};

} // namespace client

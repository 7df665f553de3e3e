#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace client {

// One guild of the global guild list.
struct stGSALLGuild {
    uint32_t dwGuildId = 0;
    std::string szGuildName;
    uint32_t dwGuildLevel = 0;
    uint32_t dwCurGuildPlayerCount = 0;
};

// The guild messages. Until the guild subsystem is built only the global
// guild list that name plates read is kept here (filled by that subsystem).
class MsgProc_Guild {
public:
    static inline std::unordered_map<uint32_t, stGSALLGuild> m_allGuildhash;
};

} // namespace client

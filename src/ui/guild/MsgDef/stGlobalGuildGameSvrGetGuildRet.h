#pragma once
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/guild/StructDef/stGSALLGuild.h"

namespace client {

// A part of the guild name table: btType 0 starts a new table, 2 ends it, 3 is a whole table, 1 only adds
// entries. Clearing the message clears its records.
class stGlobalGuildGameSvrGetGuildRet : public Struct {
public:
    static constexpr int value = 10795;
    explicit stGlobalGuildGameSvrGetGuildRet(ReadData data = std::nullopt);
    // Reads the fixed fields, then the counted records (none for a count of
    // zero or less); a count the bytes left cannot hold refuses the message.
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<stGSALLGuild>> guilds;
};

} // namespace client

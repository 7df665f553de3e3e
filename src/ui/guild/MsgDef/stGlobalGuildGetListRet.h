#pragma once
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"

namespace client {

// A page of the server's guilds and the number of pages. The guilds stay with whoever took the list when the
// message is cleared.
class stGlobalGuildGetListRet : public Struct {
public:
    static constexpr int value = 10757;
    explicit stGlobalGuildGetListRet(ReadData data = std::nullopt);
    // Reads the fixed fields, then the counted records (none for a count of
    // zero or less); a count the bytes left cannot hold refuses the message.
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stSingleGuildinfo>> guilds;
};

} // namespace client

#pragma once
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"

namespace client {

// A page of the players who applied to the own guild. Clearing the message clears its records.
class stGlobalGuildAskJoinGuildUserRet : public Struct {
public:
    static constexpr int value = 10787;
    explicit stGlobalGuildAskJoinGuildUserRet(ReadData data = std::nullopt);
    // Reads the fixed fields, then the counted records (none for a count of
    // zero or less); a count the bytes left cannot hold refuses the message.
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<szAskJoinUserInfo>> users;
};

} // namespace client

#pragma once
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

namespace client {

// The whole member list of the own guild. The members stay with whoever took the list when the message is
// cleared.
class stGlobalGuildMemberListRet : public Struct {
public:
    static constexpr int value = 10764;
    explicit stGlobalGuildMemberListRet(ReadData data = std::nullopt);
    // Reads the fixed fields, then the counted records (none for a count of
    // zero or less); a count the bytes left cannot hold refuses the message.
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stSingleGuildMemberInfo>> members;
};

} // namespace client

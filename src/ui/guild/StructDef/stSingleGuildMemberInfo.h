#pragma once
#include "network/StructBase.h"

namespace client {

// One guild member (131 bytes). The eight bytes from btPlatForm on are the
// member's platform and membership badges, which the client does not show.
class stSingleGuildMemberInfo : public StructBase {
public:
    static constexpr int SIZE = 131;
    explicit stSingleGuildMemberInfo(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/StructBase.h"

namespace client {

// A player who applied to join the local player's guild (59 bytes).
class szAskJoinUserInfo : public StructBase {
public:
    static constexpr int SIZE = 59;
    explicit szAskJoinUserInfo(ReadData data = std::nullopt);
};

} // namespace client

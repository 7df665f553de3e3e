#pragma once
#include "network/Struct.h"

namespace client {

// The answer to an application: btErrorCode 0 when it was taken.
class stGlobalGuildAskJoinGuildRet : public Struct {
public:
    static constexpr int value = 10759;
    explicit stGlobalGuildAskJoinGuildRet(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// An officer's answer to a join request (boAllow), with the own guild's name and id.
class stGlobalGuildMasterRetAskJoin : public Struct {
public:
    static constexpr int value = 10760;
    explicit stGlobalGuildMasterRetAskJoin(ReadData data = std::nullopt);
};

} // namespace client

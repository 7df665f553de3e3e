#pragma once
#include "network/Struct.h"

namespace client {

// Withdraws an application under the local role name.
class stGlobalGuildCancelAskJoin : public Struct {
public:
    static constexpr int value = 10769;
    explicit stGlobalGuildCancelAskJoin(ReadData data = std::nullopt);
};

} // namespace client

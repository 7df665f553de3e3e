#pragma once
#include "network/Struct.h"

namespace client {

// Asks for the whole member list: page 1, type 1, offline members included.
class stGlobalGuildMemberList : public Struct {
public:
    static constexpr int value = 10763;
    explicit stGlobalGuildMemberList(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// Asks for a page (from 1) of the server's guilds; btType is always 0.
class stGlobalGuildGetList : public Struct {
public:
    static constexpr int value = 10756;
    explicit stGlobalGuildGetList(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// Founding a guild, sent twice: btOPType 3 asks whether the name is free, 0 founds the guild. The server also
// sends it; nothing is read of it then.
class stCreatGlobalGuild : public Struct {
public:
    static constexpr int value = 10753;
    explicit stCreatGlobalGuild(ReadData data = std::nullopt);
};

} // namespace client

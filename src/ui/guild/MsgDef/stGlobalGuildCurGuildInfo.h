#pragma once
#include "network/Struct.h"

namespace client {

// Asks for the details of the own guild; btType is always 0.
class stGlobalGuildCurGuildInfo : public Struct {
public:
    static constexpr int value = 10761;
    explicit stGlobalGuildCurGuildInfo(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// Asks the server to visit an NPC: its temp id and the cell it stands on.
class VisitNPCEncoder : public Struct {
public:
    static constexpr int value = 1064;
    explicit VisitNPCEncoder(ReadData data = std::nullopt);
};

} // namespace client

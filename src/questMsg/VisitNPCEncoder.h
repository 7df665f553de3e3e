#pragma once
#include "network/Struct.h"

namespace client {

// The visit-NPC request: dwtmpid (the NPC's temp id), xDes, yDes (its cell).
class VisitNPCEncoder : public Struct {
public:
    static constexpr int value = 1064;
    explicit VisitNPCEncoder(ReadData data = std::nullopt);
};

} // namespace client

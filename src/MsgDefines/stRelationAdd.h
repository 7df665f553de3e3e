#pragma once
#include "network/Struct.h"

namespace client {

// Sent: adds a friend (btType 0) or a blacklist entry (btType 1) by name.
class stRelationAdd : public Struct {
public:
    static constexpr int value = 2563;
    explicit stRelationAdd(ReadData data = std::nullopt);
};

} // namespace client

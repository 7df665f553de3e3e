#pragma once
#include "network/Struct.h"

namespace client {

// Sent: team invitation by name.
class TeamInviteEnDecoder : public Struct {
public:
    static constexpr int value = 10250;
    explicit TeamInviteEnDecoder(ReadData data = std::nullopt);
};

} // namespace client

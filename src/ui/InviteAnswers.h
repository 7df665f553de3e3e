#pragma once
#include "network/Struct.h"

namespace client {

// The answers of the invitation list (each filled, sent and cleared at once).

// A friend request answered: the requester and whether it is agreed.
class stRelationAddAnswerQuery : public Struct {
public:
    static constexpr int value = 2566;
    explicit stRelationAddAnswerQuery(ReadData data = std::nullopt);
};

// A team invitation answered.
class TeamAgreeInviteEnDecoder : public Struct {
public:
    static constexpr int value = 10251;
    explicit TeamAgreeInviteEnDecoder(ReadData data = std::nullopt);
};

} // namespace client

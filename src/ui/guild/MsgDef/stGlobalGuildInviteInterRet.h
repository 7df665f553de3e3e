#pragma once
#include "network/Struct.h"

namespace client {

// A guild invitation, both ways: pushed by the server it names the inviter and the guild; sent, it answers
// (btAgree 1 join, 2 decline) with the two names exactly as received.
class stGlobalGuildInviteInterRet : public Struct {
public:
    static constexpr int value = 10817;
    explicit stGlobalGuildInviteInterRet(ReadData data = std::nullopt);
};

} // namespace client

#pragma once
#include "network/Struct.h"

namespace client {

// The role is banned until `dwBanTime` (Unix seconds); 0 means no ban.
class LoginBanPlayer : public Struct {
public:
    static constexpr int value = 517;

    explicit LoginBanPlayer(ReadData data = std::nullopt);
};

} // namespace client

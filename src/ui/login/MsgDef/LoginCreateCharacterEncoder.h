#pragma once
#include "network/Struct.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"

namespace client {

// Create a role; the role-creation screen fills `playerinfo` (name, country
// and, in its `feature`, sex and job).
class LoginCreateCharacterEncoder : public Struct {
public:
    static constexpr int value = 300;

    explicit LoginCreateCharacterEncoder(ReadData data = std::nullopt);

    stSelectPlayerInfo playerinfo;
};

} // namespace client

#pragma once
#include "network/Struct.h"
#include "ui/login/MsgDef/RoleListTail.h"

namespace client {

// The role list after a role was created (304): `nCount` records after
// the fixed part.
class stUpdateUserListDecoder : public Struct, public RoleListTail {
public:
    static constexpr int value = 304;

    explicit stUpdateUserListDecoder(ReadData data = std::nullopt);

    // Fixed part, then the role records one after another. A count that is
    // negative or more than the bytes left can hold is refused (StructError).
    int read(ReadData data) override;
    void Clear() override;
};

} // namespace client

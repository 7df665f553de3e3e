#pragma once
#include "network/Struct.h"
#include "ui/login/MsgDef/RoleListTail.h"

namespace client {

// The login answer (260): an error code, or the account's role list of
// `Playercount` records after the fixed part.
class stUserLoginRet : public Struct, public RoleListTail {
public:
    static constexpr int value = 260;

    explicit stUserLoginRet(ReadData data = std::nullopt);

    // Fixed part, then the role records one after another. A count that is
    // negative or more than the bytes left can hold is refused (StructError).
    int read(ReadData data) override;
    void Clear() override;
};

} // namespace client

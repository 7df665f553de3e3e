#include "ui/login/MsgDef/RoleListTail.h"

#include "network/WireReader.h"

namespace client {

int RoleListTail::readRoles(ByteSpan data, int offset, int count)
{
    playsers.clear();
    ncount = 0;
    WireReader r(data, static_cast<size_t>(offset));
    const size_t n = r.checkCount(count, stSelectPlayerInfo::SIZE, "role records");
    playsers.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        auto role = std::make_unique<stSelectPlayerInfo>();
        r.record(*role, "role record");
        playsers.push_back(std::move(role));
    }
    ncount = static_cast<int>(n);
    return static_cast<int>(r.position());
}

void RoleListTail::clearRoles()
{
    for (auto& role : playsers) role->Clear();
    playsers.clear();
    ncount = 0;
}

} // namespace client

#include "ui/login/MsgDef/stUserLoginRet.h"

#include "network/WireReader.h"

namespace client {

stUserLoginRet::stUserLoginRet(ReadData data)
{
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("loginsvr_id_type", TYPE_INT);
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("nSvrZoneid", TYPE_WORD);
    AddProperty("nSvrIndex", TYPE_WORD);
    AddProperty("nFaction", TYPE_WORD);
    AddProperty("nCountry", TYPE_WORD);
    AddProperty("LastPlayer", TYPE_INT);
    AddProperty("Playercount", TYPE_INT);
    read(data);
}

int stUserLoginRet::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    playsers.clear();
    ncount = 0;
    WireReader r(*data, static_cast<size_t>(n));
    const size_t count = r.checkCount(GetInt("Playercount"), stSelectPlayerInfo::SIZE, "role records");
    playsers.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto role = std::make_unique<stSelectPlayerInfo>();
        r.record(*role, "role record");
        playsers.push_back(std::move(role));
    }
    ncount = static_cast<int>(count);
    return static_cast<int>(r.position());
}

void stUserLoginRet::Clear()
{
    Struct::Clear();
    for (auto& role : playsers) role->Clear();
    playsers.clear();
    ncount = 0;
}

} // namespace client

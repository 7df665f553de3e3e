#include "ui/login/MsgDef/stUpdateUserListDecoder.h"

#include "network/WireReader.h"

namespace client {

stUpdateUserListDecoder::stUpdateUserListDecoder(ReadData data)
{
    AddProperty("nCurrSelPlayer", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stUpdateUserListDecoder::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    playsers.clear();
    ncount = 0;
    WireReader r(*data, static_cast<size_t>(n));
    const size_t count = r.checkCount(GetInt("nCount"), stSelectPlayerInfo::SIZE, "role records");
    playsers.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto role = std::make_unique<stSelectPlayerInfo>();
        r.record(*role, "role record");
        playsers.push_back(std::move(role));
    }
    ncount = static_cast<int>(count);
    return static_cast<int>(r.position());
}

void stUpdateUserListDecoder::Clear()
{
    Struct::Clear();
    for (auto& role : playsers) role->Clear();
    playsers.clear();
    ncount = 0;
}

} // namespace client

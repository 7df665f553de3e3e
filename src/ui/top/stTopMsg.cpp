/*
 * Reads a ranking message as a fixed head followed by nCount entries, and owns those entries until
 * the next read or Clear.
 */
#include "ui/top/stTopMsg.h"

#include "network/WireReader.h"

namespace client {

stTopMsg::stTopMsg(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_DWORD);
    AddProperty("nPage", TYPE_BYTE);
    AddProperty("nNowPage", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("nCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

int stTopMsg::read(ReadData data)
{
    entries.clear();
    const int n = Struct::read(data);
    // Without data there is only the head, as for a request to be filled in.
    if (!data) return n;
    WireReader r(*data, 0);
    r.need(size_t(n), "ranking head");
    r.skip(size_t(n));
    // The count is checked against 245 bytes an entry before memory is reserved for it.
    const size_t count = r.checkCount(GetInt("nCount"), stTopInfo::SIZE, "ranking entries");
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) entries.push_back(std::make_unique<stTopInfo>(r.bytes(stTopInfo::SIZE, "entry")));
    return n;
}

void stTopMsg::Clear()
{
    for (auto& e : entries) e->Clear();
    entries.clear();
    Struct::Clear();
}

} // namespace client

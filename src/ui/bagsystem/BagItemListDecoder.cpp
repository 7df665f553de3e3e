/*
 * Reads a fixed head and then nCount item records, which start at the offset that Struct::read
 * returns.
 */
#include "ui/bagsystem/BagItemListDecoder.h"

#include "network/WireReader.h"

namespace client {

BagItemListDecoder::BagItemListDecoder(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btPosition", TYPE_CHAR);
    AddProperty("btOpenCount", TYPE_BYTE);
    AddProperty("dwSortCD", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

// Needs the fields declared first, because nCount is looked up by name. Old items go before
// anything else, so a reused message read without data ends up holding none.
int BagItemListDecoder::read(ReadData data)
{
    items.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, static_cast<size_t>(n));
    const size_t count = r.checkCount(GetInt("nCount"), stItem::SIZE, "items");
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) items.push_back(std::make_unique<stItem>(r.bytes(stItem::SIZE, "item")));
    return n;
}

void BagItemListDecoder::Clear()
{
    for (auto& it : items) it->Clear();
    items.clear();
    Struct::Clear();
}

} // namespace client

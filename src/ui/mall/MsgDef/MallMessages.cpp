/*
 * Lays out the shop's messages: each constructor declares its fields, and the received ones then
 * read the bytes. The catalogue answer also carries a run of fixed-size records behind its
 * declared fields, which read() unpacks into items.
 */
#include "ui/mall/MsgDef/MallMessages.h"

#include <algorithm>

#include "network/WireReader.h"

namespace client {

stMallGetAllItemEncoder::stMallGetAllItemEncoder() { cmd(value); }

stMallGetAllItemRetDecoder::stMallGetAllItemRetDecoder(ReadData data)
{
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stMallGetAllItemRetDecoder::read(ReadData data)
{
    items.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    const int64_t count = GetInt("nCount");
    if (count <= 0 || data->size() <= size_t(n)) return n;
    WireReader r(*data, size_t(n));
    // The count comes from the message, so the bytes left limit it: a count of 5 with 600 bytes
    // left gives 600 / 283 = 2 records.
    const size_t take = std::min(size_t(count), r.remaining() / size_t(stMallItem::SIZE));
    items.reserve(take);
    for (size_t i = 0; i < take; ++i) items.push_back(std::make_unique<stMallItem>(r.bytes(stMallItem::SIZE, "stMallItem")));
    return n;
}

void stMallGetAllItemRetDecoder::Clear()
{
    items.clear();
    Struct::Clear();
}

stMallBuyItemEncoder::stMallBuyItemEncoder()
{
    AddProperty("dwBaseID", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btCostType", TYPE_BYTE);
    cmd(value);
}

stToNpcCancel::stToNpcCancel(ReadData data)
{
    AddProperty("btActionType", TYPE_BYTE);
    AddProperty("btCancelType", TYPE_BYTE);
    read(data);
}

} // namespace client

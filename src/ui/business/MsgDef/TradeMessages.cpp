/*
 * Lays out the trade messages: each constructor registers its fields in order and then reads the
 * bytes it was given, if there are any. The messages that can be sent also pass their number to
 * cmd; the received-only ones do not. Two classes extend read to take in records that the plain
 * field list does not unpack.
 */
#include "ui/business/MsgDef/TradeMessages.h"

#include "network/WireReader.h"

namespace client {

TradeResponseEncoder::TradeResponseEncoder(ReadData data)
{
    AddProperty("boAgree", TYPE_BOOL);
    read(data);
    cmd(value);
}

TradeStartDecoder::TradeStartDecoder(ReadData data)
{
    AddProperty("dwAskerID", TYPE_INT);
    AddProperty("dwAskerLevel", TYPE_INT);
    AddProperty("dwAnswerID", TYPE_INT);
    AddProperty("dwAnswerLevel", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    read(data);
}

TradeItemAddedEnDecoder::TradeItemAddedEnDecoder(ReadData data)
{
    AddProperty("dwAddPlayerId", TYPE_INT);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("dwRmbGold", TYPE_INT);
    AddProperty("Item", TYPE_BYTES, stItem::SIZE);
    AddProperty("nNum", TYPE_INT);
    read(data);
    cmd(value);
}

// Called from the constructor, this resolves to this class's own override; Item is a member and so
// already built by then.
int TradeItemAddedEnDecoder::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, size_t(FieldInfo("Item")->nPosition));
    // The extra 4 bytes are nNum, which follows the item record.
    r.need(size_t(stItem::SIZE) + 4, "TradeItemAddedEnDecoder");
    Item.read(r.bytes(stItem::SIZE, "Item"));
    return n;
}

TradeConfirmEnDecoder::TradeConfirmEnDecoder(ReadData data)
{
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    cmd(value);
}

TradeCancelEnDecoder::TradeCancelEnDecoder(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    cmd(value);
}

TradeCompleteDecoder::TradeCompleteDecoder(ReadData data)
{
    AddProperty("dwGold", TYPE_INT);
    AddProperty("itemid2count", TYPE_INT);
    read(data);
}

int TradeCompleteDecoder::read(ReadData data)
{
    // Cleared first, so a second read or one without data leaves no old records behind.
    items.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    const int64_t count = GetInt("itemid2count");
    if (count <= 0 || data->size() <= size_t(n)) return n;
    WireReader r(*data, size_t(n));
    // Whole records only: a partial one at the end is dropped by the division. A count of 5 with
    // room for 3 takes 3, and reserve sees that capped number, not the raw count.
    const size_t fit = r.remaining() / size_t(stToClientItemAndCount::SIZE);
    const size_t take = std::min(size_t(count), fit);
    items.reserve(take);
    for (size_t i = 0; i < take; ++i) items.emplace_back(r.bytes(stToClientItemAndCount::SIZE, "stToClientItemAndCount"));
    return n;
}

stLockTrade::stLockTrade(ReadData data)
{
    AddProperty("dwTmpID", TYPE_INT);
    AddProperty("boLock", TYPE_BOOL);
    read(data);
    cmd(value);
}

stRemoveTradeItem::stRemoveTradeItem(ReadData data)
{
    AddProperty("dwAddPlayerId", TYPE_INT);
    AddProperty("i64ItemID", TYPE_INT64);
    read(data);
    cmd(value);
}

stBreakTrade::stBreakTrade(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
}

} // namespace client

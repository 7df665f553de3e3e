/*
 * Describes the market's requests and its result as lists of named fields and decodes a result
 * page into listings. Each request constructor adds its fields and then sets its command number;
 * the sender fills in the values. The result reads its fixed head first and then cuts the bytes
 * behind it into records of one size, which stConsignItem decodes at fixed offsets. AddProperty is
 * given no offset, so the order of the calls is what places a field and must not change.
 */
#include "ui/consignSales/MsgDef/ConsignMessages.h"

#include <algorithm>

#include "network/WireReader.h"
#include "platform/Log.h"

namespace client {

namespace {

// Lowest byte first: the bytes 1, 2, 0, 0 give 513. There is no bounds check here, so the caller
// must have made sure of four bytes from at.
uint32_t u32At(ByteSpan b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

} // namespace

stConsignSearch::stConsignSearch()
{
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("wType", TYPE_WORD);
    AddProperty("wSubType", TYPE_WORD);
    AddProperty("btSearchType", TYPE_BYTE);
    AddProperty("dwMinWearLevel", TYPE_DWORD);
    AddProperty("dwMaxWearLevel", TYPE_DWORD);
    AddProperty("dwMinZhuanShenLevel", TYPE_DWORD);
    AddProperty("dwMaxZhuanShenLevel", TYPE_DWORD);
    AddProperty("dwQuality", TYPE_DWORD);
    AddProperty("btBlur", TYPE_BYTE);
    // Four bytes on the wire despite its name.
    AddProperty("btLevel", TYPE_DWORD);
    AddProperty("btConsignType", TYPE_BYTES, 3);
    AddProperty("szSeller", TYPE_STRING, _MAX_NAME_LEN);
    cmd(value);
}

stConsignChangePage::stConsignChangePage()
{
    AddProperty("nPage", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    cmd(value);
}

stConsignItem::stConsignItem(ByteSpan bytes)
{
    WireReader r(bytes);
    // Has to come before the reads below, which do not check the length themselves.
    r.need(SIZE, "stConsignItem");
    st.read(bytes.first(stItem::SIZE));
    st.getbase();
    dwIndex = u32At(bytes, INDEX_AT);
    dwConsignPrice = u32At(bytes, PRICE_AT);
    dwCommission = u32At(bytes, COMMISSION_AT);
    tLeftTime = u32At(bytes, LEFT_AT);
    // Starts right behind the item record, so the key, prices and time left read above lie in rest
    // as well.
    std::copy_n(bytes.begin() + stItem::SIZE, rest.size(), rest.begin());
}

stConsignSearchRet::stConsignSearchRet(ReadData data)
{
    AddProperty("nTotalSize", TYPE_INT);
    AddProperty("nCurPage", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    // Only after the fields are added, since read fills them by name.
    read(data);
}

int stConsignSearchRet::read(ReadData data)
{
    // Cleared even when no data follows, so a second read never mixes two pages.
    consignItems.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    const int64_t count = GetInt("nCount");
    if (count <= 0 || data->size() <= size_t(HEAD_SIZE)) return n;
    WireReader r(*data, size_t(HEAD_SIZE));
    // A cut-off record is left out: with 3300 bytes behind the head, whole is 3, and a count of 5
    // then yields 3 listings.
    const size_t whole = r.remaining() / stConsignItem::SIZE;
    const size_t take = std::min(size_t(count), whole);
    if (take < size_t(count))
        platform::logWarn("consign", "a market page announces " + std::to_string(count) + " listings and holds " +
                                         std::to_string(whole) + " whole ones; only those are shown");
    consignItems.reserve(take);
    for (size_t i = 0; i < take; ++i)
        consignItems.push_back(std::make_unique<stConsignItem>(r.bytes(stConsignItem::SIZE, "stConsignItem")));
    return n;
}

void stConsignSearchRet::Clear()
{
    consignItems.clear();
    Struct::Clear();
}

stConsignSellItem::stConsignSellItem()
{
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("dwCount", TYPE_DWORD);
    AddProperty("Minute", TYPE_DWORD);
    AddProperty("dwPrice", TYPE_DWORD);
    AddProperty("dwCost", TYPE_DWORD);
    AddProperty("szSellTip", TYPE_STRING, 256);
    AddProperty("btConsignType", TYPE_BYTE);
    AddProperty("boShowSellName", TYPE_BOOL);
    cmd(value);
}

stConsignBuyItem::stConsignBuyItem()
{
    AddProperty("dwIndex", TYPE_DWORD);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("dwCommissionGold", TYPE_DWORD);
    AddProperty("btConsignType", TYPE_BYTE);
    cmd(value);
}

stConsignTakeMyItem::stConsignTakeMyItem()
{
    AddProperty("dwIndex", TYPE_DWORD);
    AddProperty("btType", TYPE_BYTE);
    cmd(value);
}

} // namespace client

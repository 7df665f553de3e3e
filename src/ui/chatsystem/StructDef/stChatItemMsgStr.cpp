/*
 * Decodes the item record of a chat link, from raw bytes or Base64 text, into a filled `item`. The
 * constructor lays out the fixed fields, `read` fills them through the base class and then walks
 * the extra-property records behind them, and `fromBase64` wraps both and turns a bad record into
 * a null pointer.
 */
#include "ui/chatsystem/StructDef/stChatItemMsgStr.h"

#include <algorithm>
#include <cstring>

#include "engine/Base64.h"
#include "network/StructError.h"
#include "network/WireReader.h"

namespace client {

stChatItemMsgStr::stChatItemMsgStr(ReadData data)
{
    // The order and sizes here are the record's layout: 8 bytes for the id, eight 4-byte fields up
    // to `dwEffId`, two single bytes, 32 script bytes and two more 4-byte fields. That makes 82,
    // which has to stay equal to FIXED_SIZE.
    AddProperty("i64ItemID", TYPE_INT64);
    AddProperty("dwBaseID", TYPE_INT);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("nValue", TYPE_INT);
    AddProperty("nMaxValue", TYPE_INT);
    AddProperty("nDura", TYPE_INT);
    AddProperty("nMaxDura", TYPE_INT);
    AddProperty("dwCount", TYPE_INT);
    AddProperty("dwEffId", TYPE_DWORD);
    AddProperty("btQuality", TYPE_BYTE);
    AddProperty("btStrengCount", TYPE_BYTE);
    AddProperty("dwLuaData", TYPE_BYTES, 32);
    AddProperty("dwExpireTime", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stChatItemMsgStr::read(ReadData data)
{
    nps.clear();
    if (!data) return StructBase::read(data);
    WireReader r(*data, 0);
    r.need(FIXED_SIZE, "chat item record");
    const int n = StructBase::read(data);
    r.skip(size_t(n));
    item.i64ItemID = GetInt64("i64ItemID");
    item.dwBaseID = int(GetInt("dwBaseID"));
    item.dwCount = int(GetInt("dwCount"));
    item.dwEffId = uint32_t(GetInt("dwEffId"));
    item.btQuality = int(GetInt("btQuality"));
    item.btStrengCount = int(GetInt("btStrengCount"));
    const Bytes& lua = GetBytes("dwLuaData");
    std::memcpy(item.dwLuaData.data(), lua.data(), std::min(lua.size(), item.dwLuaData.size()));
    const int64_t announced = GetInt("nCount");
    item.btNpPropertyCount = int(announced);
    const size_t whole = r.remaining() / stNpProperty::SIZE;
    // The bytes left bound the announced count: 5 announced with 15 bytes left gives 15 / 6 = 2
    // records. Zero or a negative count reads none.
    const size_t count = announced <= 0 ? 0 : std::min<size_t>(size_t(announced), whole);
    for (size_t i = 0; i < count; ++i) {
        const int from = r.i8();
        const int type = r.i8();
        const int num = r.i32();
        nps.emplace_back(from, type, num);
        item.Nonpareils.emplace_back(from, type, num);
    }
    item.getbase();
    return int(r.position());
}

std::unique_ptr<stChatItemMsgStr> stChatItemMsgStr::fromBase64(const std::string& data)
{
    auto bytes = Base64::decodeToByteArray(data);
    if (!bytes || bytes->size() < size_t(FIXED_SIZE)) return nullptr;
    try {
        return std::make_unique<stChatItemMsgStr>(ByteSpan(*bytes));
    } catch (const StructError&) {
        return nullptr;
    }
}

} // namespace client

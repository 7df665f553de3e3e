/*
 * Reads another player's profile as fixed fields, then the worn items that follow them. The
 * constructor declares the layout in wire order before read uses it. A refusal ends the read early
 * and leaves items empty.
 */
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"

#include <string>

#include "network/WireReader.h"

namespace client {

GetOtherPlayerInfoDecoder::GetOtherPlayerInfoDecoder(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("nFightScore", TYPE_DWORD);
    // Twenty separate fields, with the suffixes 0 to 19.
    for (int i = 0; i < 20; ++i) AddProperty("nFaBaoPeiYangScore" + std::to_string(i), TYPE_INT);
    AddProperty("nDC", TYPE_INT);
    AddProperty("nMC", TYPE_INT);
    AddProperty("nSC", TYPE_INT);
    AddProperty("nNewScore", TYPE_INT);
    AddProperty("nTenquanPinzheng", TYPE_INT);
    AddProperty("btPlatForm", TYPE_BYTE);
    AddProperty("btJxYellowType", TYPE_BYTE);
    AddProperty("btJxYellowLevel", TYPE_BYTE);
    AddProperty("btLevel4477", TYPE_BYTE);
    AddProperty("btJxBlueType", TYPE_BYTE);
    AddProperty("btJxBlueLevel", TYPE_BYTE);
    AddProperty("btJxVVVipType", TYPE_BYTE);
    AddProperty("btJxVVVipLevel", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szTitle", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szClanName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szSpouseName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szMood", TYPE_STRING, 256);
    for (int i = 0; i < 20; ++i) AddProperty("gems" + std::to_string(i), TYPE_INT);
    // Has to stay the last field: the item records begin right after it.
    AddProperty("dwCount", TYPE_INT);
    read(data);
    cmd(value);
}

int GetOtherPlayerInfoDecoder::read(ReadData data)
{
    // Cleared before any return, so a refusal cannot leave the items of an earlier read behind.
    items.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    // A refusal carries no player: its body may stop after the code.
    if (GetInt("btErrorCode") != 0) return n;
    WireReader r(*data, 0);
    // Only a message with code 0 must hold the whole body, so this check comes after the refusal
    // test. The reader then steps over the body to the first record.
    r.need(static_cast<size_t>(n), "player info");
    r.skip(static_cast<size_t>(n));
    const size_t count = r.checkCount(GetInt("dwCount"), stItem::SIZE, "worn items");
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) items.push_back(std::make_unique<stItem>(r.bytes(stItem::SIZE, "item")));
    return n;
}

void GetOtherPlayerInfoDecoder::Clear()
{
    for (auto& it : items) it->Clear();
    items.clear();
    Struct::Clear();
}

} // namespace client

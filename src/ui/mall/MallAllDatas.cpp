/*
 * Asks the server for the shop catalogue, stores its answer in the shared data, and hands out
 * filtered copies to the dialogs. The request returns at once; data changes when the message
 * handler passes a decoded answer to setCatalogue.
 */
#include "ui/mall/MallAllDatas.h"

#include <algorithm>

#include "ui/mall/MsgDef/MallMessages.h"

namespace client {

void MallAllDatas::onGetAllMall()
{
    stMallGetAllItemEncoder m;
    m.send();
    m.Clear();
}

void MallAllDatas::setCatalogue(const stMallGetAllItemRetDecoder& reply)
{
    std::vector<Entry> out;
    out.reserve(reply.items.size());
    for (const auto& r : reply.items) {
        Entry e;
        e.dwItemid = int(r->GetInt("dwItemid"));
        e.boBind = r->GetInt("boBind") != 0;
        e.dwPrices = uint32_t(r->GetInt("dwPrices"));
        e.btType = int(r->GetInt("btType"));
        e.btCostType = int(r->GetInt("btCostType"));
        e.nMinCount = int(r->GetInt("nMinBuyCount"));
        out.push_back(e);
    }
    // The new list replaces the old one only once it is complete, so an exception while decoding
    // leaves the previous catalogue in place.
    data = std::move(out);
}

std::vector<MallAllDatas::Entry> MallAllDatas::getitemsBytype(int type)
{
    std::vector<Entry> out;
    if (!data) return out;
    for (const Entry& e : *data)
        if (e.btType == type) out.push_back(e);
    return out;
}

// A repeated id in ids does not repeat its entry, and an unknown id adds nothing.
std::vector<MallAllDatas::Entry> MallAllDatas::getItemLst(const std::vector<int>& ids)
{
    std::vector<Entry> out;
    if (!data) return out;
    for (const Entry& e : *data)
        if (std::find(ids.begin(), ids.end(), e.dwItemid) != ids.end()) out.push_back(e);
    return out;
}

} // namespace client

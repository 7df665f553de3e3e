/*
 * Declares the fields of one catalogue record in the order its bytes carry them, then reads them.
 */
#include "ui/mall/StructDef/stMallItem.h"

namespace client {

stMallItemBase::stMallItemBase(ReadData data)
{
    // The widths must add up to SIZE: six four-byte fields, six one-byte fields and the 253-byte
    // text give 283.
    AddProperty("dwItemid", TYPE_DWORD);
    AddProperty("boBind", TYPE_BOOL);
    AddProperty("dwPrices", TYPE_DWORD);
    AddProperty("dwDiscPrices", TYPE_DWORD);
    AddProperty("btSRPCType", TYPE_BYTE);
    AddProperty("dwSRPCNum", TYPE_DWORD);
    AddProperty("dwKeepTime", TYPE_DWORD);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btCostType", TYPE_BYTE);
    AddProperty("nMinBuyCount", TYPE_INT);
    AddProperty("szRecommand", TYPE_STRING, 253);
    AddProperty("btHot", TYPE_BYTE);
    AddProperty("btLight", TYPE_BYTE);
    read(data);
}

} // namespace client

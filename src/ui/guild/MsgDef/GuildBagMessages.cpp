/*
 * Defines the guild warehouse messages and the log record. Each message constructor declares its
 * fields first, then reads any data given, then sets its command number. The two list messages
 * override read to fetch the counted records behind the fixed fields.
 */
#include "ui/guild/MsgDef/GuildBagMessages.h"

#include "network/WireReader.h"
#include "ui/guild/GuildWire.h"

namespace client {

stDonateLog::stDonateLog(ByteSpan data)
{
    WireReader r(data);
    // Checked for the whole record at once, so a short one throws before any field is filled.
    // Name, action and time take 48 + 1 + 4 = 53 of the 689 bytes.
    r.need(SIZE, "stDonateLog");
    szName = r.text(48, "szName");
    btAction = r.i8();
    item.read(r.bytes(stItem::SIZE, "item"));
    dwTime = r.u32();
}

stBeginDonateEquip::stBeginDonateEquip(ReadData data)
{
    AddProperty("i64ItemId", TYPE_INT64);
    AddProperty("dwStoreId", TYPE_DWORD);
    read(data);
    cmd(value);
}

stBeginDonateEquipRet::stBeginDonateEquipRet(ReadData data)
{
    AddProperty("btError", TYPE_BYTE);
    // Kept as plain bytes; it must stay declared because dwStoreId lies behind it.
    AddProperty("item", TYPE_BYTES, stItem::SIZE);
    AddProperty("dwStoreId", TYPE_DWORD);
    read(data);
    cmd(value);
}

stViewGuildPackage::stViewGuildPackage(ReadData data)
{
    AddProperty("dwStoreId", TYPE_DWORD);
    read(data);
    cmd(value);
}

stViewGuildPackageRet::stViewGuildPackageRet(ReadData data)
{
    AddProperty("dwStoretype", TYPE_BYTE);
    AddProperty("dwStoreId", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stViewGuildPackageRet::read(ReadData data)
{
    // Emptied first, so reading again does not add to the previous chunk.
    items.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), items, "stViewGuildPackageRet");
    // Counts the fixed fields only, not the records' bytes.
    return n;
}

void stViewGuildPackageRet::Clear()
{
    // Drops this message's hold; an item shared elsewhere lives on.
    items.clear();
    Struct::Clear();
}

stWantGetGuildPackageItem::stWantGetGuildPackageItem(ReadData data)
{
    AddProperty("i64ItemId", TYPE_INT64);
    read(data);
    cmd(value);
}

stSucessGetGuildPackageItem::stSucessGetGuildPackageItem(ReadData data)
{
    AddProperty("btError", TYPE_BYTE);
    AddProperty("item", TYPE_BYTES, stItem::SIZE);
    read(data);
    cmd(value);
}

stGuildDonateItemLog::stGuildDonateItemLog(ReadData data)
{
    read(data);
    cmd(value);
}

stGuildDonateItemLogRet::stGuildDonateItemLogRet(ReadData data)
{
    AddProperty("btError", TYPE_BYTE);
    // Unsigned, unlike the nCount of the warehouse chunk.
    AddProperty("nCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

int stGuildDonateItemLogRet::read(ReadData data)
{
    logs.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), logs, "stGuildDonateItemLogRet");
    return n;
}

void stGuildDonateItemLogRet::Clear()
{
    logs.clear();
    Struct::Clear();
}

} // namespace client

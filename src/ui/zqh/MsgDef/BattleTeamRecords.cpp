/*
 * Fixes the byte layout of the records that the battle-team messages carry. Fields are packed in
 * the order they are registered, so their widths must add up to the SIZE that the list reader
 * steps by. Adding, removing or resizing a field means changing SIZE with it.
 */
#include "ui/zqh/MsgDef/BattleTeamRecords.h"

namespace client {

void stMinGuildBase::addFields(StructBase& r)
{
    // 4 + 48 + 4 + 8 + 4 + 4 + 48 = 120 bytes, so whatever a larger record adds after these starts
    // at offset 120.
    r.AddProperty("dwID", TYPE_DWORD);
    r.AddProperty("szName", TYPE_STRING, 48);
    r.AddProperty("dwLevel", TYPE_DWORD);
    r.AddProperty("i64MasterOnlyId", TYPE_INT64);
    r.AddProperty("dwCreateTime", TYPE_DWORD);
    r.AddProperty("dwMaxPlayerCount", TYPE_DWORD);
    r.AddProperty("szAliaNames", TYPE_STRING, 48);
}

stMinGuildBase::stMinGuildBase(ReadData data)
{
    addFields(*this);
    read(data);
}

stSingleMinGuildinfo::stSingleMinGuildinfo(ReadData data)
{
    // The common fields are borrowed through the static helper rather than inherited, so read()
    // runs once, after all 17 fields are registered. The ten added here take 78 bytes: 120 + 78 =
    // 198.
    stMinGuildBase::addFields(*this);
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    AddProperty("dwCurGuildOnlineCount", TYPE_DWORD);
    AddProperty("dwGuildPlayerTotalLvl", TYPE_DWORD);
    AddProperty("szAllMasters", TYPE_STRING, 48);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("btMasterSex", TYPE_BYTE);
    AddProperty("btMasterJob", TYPE_BYTE);
    AddProperty("dwWinRecord", TYPE_DWORD);
    AddProperty("dwLoseRecord", TYPE_DWORD);
    AddProperty("dwallfight", TYPE_DWORD);
    read(data);
}

stSingleMinGuildMemberInfo::stSingleMinGuildMemberInfo(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    // Job at byte 48, then sex at 49. The applicant record has them the other way round, so the
    // two field lists cannot be shared.
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("dwGuildPowerLvl", TYPE_DWORD);
    AddProperty("szAliaName", TYPE_STRING, 48);
    AddProperty("dwFightNum", TYPE_DWORD);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("btReadyStatus", TYPE_BYTE);
    read(data);
}

szAskJoinMinUserInfo::szAskJoinMinUserInfo(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("dwLastLoginOutTime", TYPE_DWORD);
    AddProperty("dwPlayFight", TYPE_DWORD);
    read(data);
}

} // namespace client

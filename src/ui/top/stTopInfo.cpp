/*
 * Lays out one ranking entry field by field and fills it from the bytes it is given; stTopMsg
 * makes one for each entry of a reply.
 */
#include "ui/top/stTopInfo.h"

namespace client {

stTopInfo::stTopInfo(ReadData data)
{
    // The order and types of these lines are the wire layout, so adding, dropping or moving one
    // shifts the fields after it. Three texts take 144 bytes, thirteen TYPE_INT 52, five
    // TYPE_DWORD 20, the double and the 64-bit integer 16, thirteen bytes 13: together SIZE, 245.
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("dwLevel", TYPE_INT);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("szGuildPositionLvl", TYPE_STRING, 48);
    AddProperty("nEquipScore", TYPE_INT);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("nCountryid", TYPE_INT);
    AddProperty("nNowRankNum", TYPE_INT);
    AddProperty("nLastRankNum", TYPE_INT);
    AddProperty("i64Exp", TYPE_INT64);
    AddProperty("dwLvlUpTime", TYPE_DWORD);
    AddProperty("dwFengshenScore", TYPE_DWORD);
    AddProperty("dwFengshenChallengeTimes", TYPE_DWORD);
    AddProperty("dwFengshenWinningStreakTimes", TYPE_DWORD);
    AddProperty("nArenaWinNum", TYPE_INT);
    AddProperty("nDC", TYPE_INT);
    AddProperty("nMC", TYPE_INT);
    AddProperty("nSC", TYPE_INT);
    AddProperty("btIsOnline", TYPE_BYTE);
    AddProperty("nKills", TYPE_INT);
    AddProperty("nFinish", TYPE_INT);
    AddProperty("nPreKills", TYPE_INT);
    AddProperty("nPreFinish", TYPE_INT);
    AddProperty("btPlatForm", TYPE_BYTE);
    AddProperty("btJxYellowType", TYPE_BYTE);
    AddProperty("btJxYellowLevel", TYPE_BYTE);
    AddProperty("btLevel4477", TYPE_BYTE);
    AddProperty("btJxBlueType", TYPE_BYTE);
    AddProperty("btJxBlueLevel", TYPE_BYTE);
    AddProperty("btJxVVVipType", TYPE_BYTE);
    AddProperty("btJxVVVipLevel", TYPE_BYTE);
    AddProperty("btShenzhuanglevel2", TYPE_BYTE);
    AddProperty("btShenzhuanglevel1", TYPE_BYTE);
    AddProperty("btShenyilevel", TYPE_BYTE);
    // Reading comes last, since it needs the complete layout.
    read(data);
}

} // namespace client

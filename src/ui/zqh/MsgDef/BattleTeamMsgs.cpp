/*
 * Gives the battle-team messages their byte layout and decodes the received ones. A constructor
 * registers its fields in wire order, calls read() with the data it was given, if any, and sets
 * the message number with cmd(). The four messages that end in a list override read(): the base
 * reads the fixed part and returns where it ends, and readTail() builds nCount records from there.
 * A message made without data is filled through SetValue() and then sent.
 */
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"

#include "network/WireReader.h"

namespace client {

namespace {

// Reads `count` records after the fixed part (at `pos`) into `out`, in the
// server's order; a count of zero or less gives none.
template <class R>
void readTail(ByteSpan data, size_t pos, int64_t count, std::vector<std::shared_ptr<R>>& out, std::string_view what)
{
    // Cleared before the count is tested, so a message with no records also empties a list filled
    // earlier.
    out.clear();
    if (count <= 0) return;
    WireReader r(data, pos);
    // Runs before reserve(), so a count too large for the bytes left throws instead of allocating.
    // Three team records, for example, need 3 * 198 = 594 bytes after pos.
    const size_t n = r.checkCount(count, size_t(R::SIZE), what);
    out.reserve(n);
    // The reader advances by SIZE per record, so SIZE has to equal the sum of the widths the
    // record's constructor registers; otherwise the records after the first would be read from
    // shifted positions.
    for (size_t i = 0; i < n; ++i) out.push_back(std::make_shared<R>(r.bytes(size_t(R::SIZE), what)));
}

} // namespace

stCreatMinGlobalGuild::stCreatMinGlobalGuild(ReadData data)
{
    AddProperty("btOPType", TYPE_BYTE);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    // The number is the command group times 256 plus the message's number in the group: 44 * 256 +
    // 1 = 11265.
    cmd(value);
}

stCreatMinGlobalGuildRet::stCreatMinGlobalGuildRet(ReadData data)
{
    AddProperty("btOPType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("errorcode", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalMinGuildGetList::stGlobalMinGuildGetList(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwPageNum", TYPE_DWORD);
    read(data);
    cmd(value);
}

stGlobalMinGuildGetListRet::stGlobalMinGuildGetListRet(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nowPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

// The constructor's call lands here too: teams is already constructed when the constructor body
// runs, and the virtual call resolves to this class.
int stGlobalMinGuildGetListRet::read(ReadData data)
{
    teams.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    // n is the offset just past nCount, where the first record begins. nCount has a value only
    // after the base read, so the tail cannot be read earlier.
    readTail(*data, size_t(n), GetInt("nCount"), teams, "stGlobalMinGuildGetListRet");
    return n;
}

void stGlobalMinGuildGetListRet::Clear()
{
    // Drops this message's references only; a record whose shared pointer was copied elsewhere
    // stays alive.
    teams.clear();
    Struct::Clear();
}

stGlobalMinGuildAskJoinGuild::stGlobalMinGuildAskJoinGuild(ReadData data)
{
    // Sex comes before job here, as in the applicant record and unlike the member record. Swapping
    // the two would still give a message of the right length, but with wrong values.
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

stGlobalMinGuildAskJoinGuildRet::stGlobalMinGuildAskJoinGuildRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalMinGuildMasterRetAskJoin::stGlobalMinGuildMasterRetAskJoin(ReadData data)
{
    AddProperty("szJoinName", TYPE_STRING, 48);
    AddProperty("szMasterName", TYPE_STRING, 48);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btIndex", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalMinGuildCurGuildInfo::stGlobalMinGuildCurGuildInfo(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    read(data);
    cmd(value);
}

stGlobalMinGuildCurGuildInfoRet::stGlobalMinGuildCurGuildInfoRet(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    // The team record is nested whole and decoded into guildInfo through the pointer. It takes
    // body bytes 1 to 198, so nCount starts at offset 199.
    AddProperty("guildinfo", TYPE_BYTES, stSingleMinGuildinfo::SIZE, &guildInfo);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalMinGuildCurGuildInfoRet::read(ReadData data)
{
    members.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    readTail(*data, size_t(n), GetInt("nCount"), members, "stGlobalMinGuildCurGuildInfoRet");
    return n;
}

void stGlobalMinGuildCurGuildInfoRet::Clear()
{
    members.clear();
    // guildInfo is a struct of its own, so it is cleared here alongside the message's own fields.
    guildInfo.Clear();
    Struct::Clear();
}

stGlobalMinGuildCancelAskJoin::stGlobalMinGuildCancelAskJoin(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

stGlobalMinGuildGetAskJoinList::stGlobalMinGuildGetAskJoinList(ReadData data)
{
    // No fields are registered: the request carries nothing beyond its number.
    read(data);
    cmd(value);
}

stGlobalMinGuildGetAskJoinListRet::stGlobalMinGuildGetAskJoinListRet(ReadData data)
{
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalMinGuildGetAskJoinListRet::read(ReadData data)
{
    teams.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    readTail(*data, size_t(n), GetInt("nCount"), teams, "stGlobalMinGuildGetAskJoinListRet");
    return n;
}

void stGlobalMinGuildGetAskJoinListRet::Clear()
{
    teams.clear();
    Struct::Clear();
}

stGlobalMinGuildMemberLeave::stGlobalMinGuildMemberLeave(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szMasterName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

stGlobalMinGuildAskJoinGuildUser::stGlobalMinGuildAskJoinGuildUser(ReadData data)
{
    AddProperty("nPage", TYPE_INT);
    read(data);
    cmd(value);
}

stGlobalMinGuildAskJoinGuildUserRet::stGlobalMinGuildAskJoinGuildUserRet(ReadData data)
{
    AddProperty("nPage", TYPE_INT);
    AddProperty("nMaxPage", TYPE_INT);
    AddProperty("nMaxCount", TYPE_INT);
    // The number of records in this page's tail, and the one readTail() uses. nMaxPage and
    // nMaxCount do not size anything here.
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalMinGuildAskJoinGuildUserRet::read(ReadData data)
{
    players.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    readTail(*data, size_t(n), GetInt("nCount"), players, "stGlobalMinGuildAskJoinGuildUserRet");
    return n;
}

void stGlobalMinGuildAskJoinGuildUserRet::Clear()
{
    players.clear();
    Struct::Clear();
}

stGlobalMinGuildCancelAskJoinRet::stGlobalMinGuildCancelAskJoinRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalMinGuildMasterRetAskJoinRet::stGlobalMinGuildMasterRetAskJoinRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btIndex", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalMinGuildMemberLeaveupdate::stGlobalMinGuildMemberLeaveupdate(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalMinGuildInviteInter::stGlobalMinGuildInviteInter(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

stGlobalMinGuildInviteInterRet::stGlobalMinGuildInviteInterRet(ReadData data)
{
    // One layout serves both directions: KfyzTeamTip::answer() fills these fields to reply, and
    // the message handler decodes the same ones from a pushed invitation.
    AddProperty("btAgree", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

stGlobalMinGuildReady::stGlobalMinGuildReady(ReadData data)
{
    AddProperty("isready", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client

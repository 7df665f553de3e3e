/*
 * Declares the wire fields of the relation messages and decodes the ones that end in a part of
 * variable length. A constructor lists its fields first, then calls read, then sets its command
 * number; built without data, a message is a blank one to fill with SetValue and send. The list
 * replies and the text record override read: Struct reads the fixed part, and a WireReader goes on
 * from the offset it returned. Counts and sizes from the wire are cut to the bytes present before
 * they are used.
 */
#include "ui/friend/MsgDef/RelationMessages.h"

#include <algorithm>

#include "network/WireReader.h"
#include "platform/Log.h"

namespace client {

namespace {
constexpr int NAME = Struct::_MAX_NAME_LEN;
}

stRelationGetList::stRelationGetList(ReadData data)
{
    AddProperty("btType", TYPE_INT);
    read(data);
    cmd(value);
}

stRelationAdd::stRelationAdd(ReadData data)
{
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

stRelationAddRet::stRelationAddRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

stRelationAddQuery::stRelationAddQuery(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    AddProperty("szVerify", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

stRelationAddAnswerQuery::stRelationAddAnswerQuery(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    AddProperty("boAgree", TYPE_BOOL);
    read(data);
    cmd(value);
}

stRelationListDelete::stRelationListDelete(ReadData data)
{
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

stRelationDelete::stRelationDelete(ReadData data)
{
    AddProperty("btType", TYPE_INT);
    // The low 32 bits of the entry's id, as a signed number, in a float field.
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

stRelationDeleteRet::stRelationDeleteRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

stRelationLocationRet::stRelationLocationRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_INT);
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szName", TYPE_STRING, NAME);
    AddProperty("szMapName", TYPE_STRING, NAME);
    AddProperty("mapid", TYPE_INT);
    AddProperty("nX", TYPE_INT);
    AddProperty("nY", TYPE_INT);
    read(data);
    cmd(value);
}

stRelationSetAddFriendTypeRet::stRelationSetAddFriendTypeRet(ReadData data)
{
    AddProperty("btError", TYPE_BYTE);
    AddProperty("nType", TYPE_INT);
    read(data);
    cmd(value);
}

stRelationAdvertiseFriend::stRelationAdvertiseFriend(ReadData data)
{
    read(data);
    cmd(value);
}

// Runs from the constructors of the derived messages too: the virtual call there reaches this
// version, and entries already exists because base members are built before a derived body runs.
// Without data the list is left empty. Returns the offset after the last entry taken.
template <class Entry> int RelationListMessage<Entry>::read(ReadData data)
{
    entries.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, size_t(n));
    const int64_t announced = GetInt("nCount");
    // Integer division drops a cut entry: 400 bytes left for records of 188 hold 2, so an
    // announced 3 becomes 2 and 24 bytes stay unread.
    const size_t whole = r.remaining() / size_t(Entry::SIZE);
    size_t count = announced > 0 ? size_t(announced) : 0;
    if (count > whole) {
        platform::logWarn("relation", "message " + std::to_string(cmd()) + " announces " + std::to_string(count) +
                                          " entries, its bytes hold " + std::to_string(whole));
        count = whole;
    }
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) entries.push_back(std::make_shared<Entry>(r.bytes(size_t(Entry::SIZE))));
    return int(r.position());
}

// Calls Clear on the shared entry objects as well, which reaches whoever still holds a pointer
// taken from entries.
template <class Entry> void RelationListMessage<Entry>::Clear()
{
    for (auto& e : entries) e->Clear();
    entries.clear();
    Struct::Clear();
}

stRelationGetListRet::stRelationGetListRet(ReadData data)
{
    AddProperty("btType", TYPE_INT);
    AddProperty("nCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

// Goes straight to Struct::Clear, since the base version would also clear the records that
// newfriendsDialog keeps pointers to.
void stRelationGetListRet::Clear()
{
    // The entries stay with whoever holds them.
    entries.clear();
    Struct::Clear();
}

stRelationSearchFriendRet::stRelationSearchFriendRet(ReadData data)
{
    AddProperty("nCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

stAdvertiseFriendRet::stAdvertiseFriendRet(ReadData data)
{
    AddProperty("nCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

stRelationRecordQuestRet::stRelationRecordQuestRet(ReadData data)
{
    AddProperty("nSize", TYPE_INT);
    read(data);
    cmd(value);
}

int stRelationRecordQuestRet::read(ReadData data)
{
    killedlist.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, size_t(n));
    const int64_t size = GetInt("nSize");
    // A negative nSize counts as 0, and an nSize of 50 with 20 bytes left takes 20.
    const size_t len = size > 0 ? std::min<size_t>(size_t(size), r.remaining()) : 0;
    killedlist = r.text(len, "killed list");
    return int(r.position());
}

// The template bodies stand in this source file, so they are instantiated here for use from other
// sources; a new entry type needs its own line.
template class RelationListMessage<stRelationInfo>;
template class RelationListMessage<stFindResult>;
template class RelationListMessage<stFindYiJianResult>;

} // namespace client

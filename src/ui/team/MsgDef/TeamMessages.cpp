/*
 * Declares the fields of the team messages and reads them from received data. Each constructor
 * first adds its properties, if it has any, then calls read and last cmd with its class's value;
 * the properties have to exist before read can fill them. TeamInfomationDecoder goes further: its
 * own read takes the declared fields first and then a run of fixed-size member blocks.
 */
#include "ui/team/MsgDef/TeamMessages.h"

#include "engine/BaseFunctions.h"
#include "network/WireReader.h"
#include "platform/Log.h"

namespace client {

namespace {
// Passed as the length of every name field below, so changing it changes all messages that carry a
// name.
constexpr int NAME = Struct::_MAX_NAME_LEN;
}

TeamBuildEncoder::TeamBuildEncoder(ReadData data)
{
    read(data);
    cmd(value);
}

TeamBuildDecoder::TeamBuildDecoder(ReadData data)
{
    // Go by the type, not the prefix: dwOnlyid takes 64 bits and dwGroupId is a DWORD here, but a
    // WORD in stGlobalPlayerGroupChange.
    AddProperty("dwOnlyid", TYPE_INT64);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamQuitEncoder::TeamQuitEncoder(ReadData data)
{
    AddProperty("dwOnlyid", TYPE_INT64);
    read(data);
    cmd(value);
}

TeamQuitDecoder::TeamQuitDecoder(ReadData data)
{
    AddProperty("dwLeaveOnlyId", TYPE_INT64);
    AddProperty("dwNowMasterId", TYPE_INT64);
    AddProperty("btGroupType", TYPE_BYTE);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamJoinEncoder::TeamJoinEncoder(ReadData data)
{
    AddProperty("dwOnlyid", TYPE_INT64);
    read(data);
    cmd(value);
}

TeamKickoutDecoder::TeamKickoutDecoder(ReadData data)
{
    AddProperty("dwKickOutOnlyId", TYPE_INT64);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

// Shares only the leading szName with TeamAgreeJoinDecoder; the two field lists are not
// interchangeable.
TeamAgreeJoinEncoder::TeamAgreeJoinEncoder(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    read(data);
    cmd(value);
}

TeamAgreeJoinDecoder::TeamAgreeJoinDecoder(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    AddProperty("szMasterName", TYPE_STRING, NAME);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamInviteEnDecoder::TeamInviteEnDecoder(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

// The same sequence of types as TeamAgreeJoinDecoder, but the first name is looked up as
// szInvitorName.
TeamAgreeInviteEnDecoder::TeamAgreeInviteEnDecoder(ReadData data)
{
    AddProperty("szInvitorName", TYPE_STRING, NAME);
    AddProperty("szMasterName", TYPE_STRING, NAME);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

UpdateAvaterLocationDecoder::UpdateAvaterLocationDecoder(ReadData data)
{
    AddProperty("dwonlyid", TYPE_INT64);
    AddProperty("nX", TYPE_WORD);
    AddProperty("nY", TYPE_WORD);
    read(data);
    cmd(value);
}

TeamChangeCaptainEnDecoder::TeamChangeCaptainEnDecoder(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    read(data);
    cmd(value);
}

// Carries no group id, so boAllow follows directly after the two names.
TeamReplyCaptainEnDecoder::TeamReplyCaptainEnDecoder(ReadData data)
{
    AddProperty("szName", TYPE_STRING, NAME);
    AddProperty("szMasterName", TYPE_STRING, NAME);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

stGlobalPlayerGroupChange::stGlobalPlayerGroupChange(ReadData data)
{
    // The team id is two bytes on the wire although it is named as a word.
    AddProperty("dwGroupId", TYPE_WORD);
    AddProperty("boMaster", TYPE_BOOL);
    AddProperty("dwGroupMemberCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

TeamInviteMasterDecoder::TeamInviteMasterDecoder(ReadData data)
{
    AddProperty("szPlayerName", TYPE_STRING, NAME);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamInvitePlayerDecoder::TeamInvitePlayerDecoder(ReadData data)
{
    AddProperty("szInvitorName", TYPE_STRING, NAME);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamBaseInfoEncoder::TeamBaseInfoEncoder(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamBaseInfoDecoder::TeamBaseInfoDecoder(ReadData data)
{
    // The error code comes first in this message, while the others that have one put it last.
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_BYTE);
    read(data);
    cmd(value);
}

TeamInfomationDecoder::TeamInfomationDecoder(ReadData data)
{
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("dwMasterId", TYPE_INT64);
    // Four bytes although it is named as a byte.
    AddProperty("btMemberCount", TYPE_INT);
    // Inside the constructor this call reaches the class's own read below, so the members are
    // filled here too.
    read(data);
    cmd(value);
}

int TeamInfomationDecoder::read(ReadData data)
{
    // Emptied before anything is read, so a second read, or one without data, leaves no members
    // from an earlier message.
    Members.clear();
    ncount = 0;
    MasterId = 0;
    // n is where the declared fields end, and the member blocks start at that offset.
    const int n = Struct::read(data);
    if (!data) return n;
    // MasterId keeps the converted id; the 64-bit one has to be fetched by its property name.
    MasterId = BaseFunctions::Int64toLoDword(GetInt64("dwMasterId"));
    ncount = int(GetInt("btMemberCount"));
    WireReader r(*data, size_t(n));
    // Division drops an incomplete block at the end, so each block read below has its full size.
    const size_t whole = r.remaining() / stSendSingleMemberInfoBase::SIZE;
    // A negative count is taken as 0 before the change to an unsigned type, where it would become
    // huge.
    size_t count = ncount > 0 ? size_t(ncount) : 0;
    if (count > whole) {
        platform::logWarn("team", "team information announces " + std::to_string(count) + " members, its bytes hold " +
                                      std::to_string(whole));
        // Only the local count is lowered. If 5 members are announced and the bytes hold 3, ncount
        // stays 5 and Members has 3, so loops should go by Members.size().
        count = whole;
    }
    // Reserved after the cap, so the memory asked for is bounded by the bytes received and not by
    // the announced number.
    Members.reserve(count);
    for (size_t i = 0; i < count; ++i)
        Members.push_back(std::make_unique<stSendSingleMemberInfoBase>(r.bytes(stSendSingleMemberInfoBase::SIZE)));
    // The offset after the last block read, not just the end of the declared fields that
    // Struct::read gave.
    return int(r.position());
}

void TeamInfomationDecoder::Clear()
{
    // Each member is cleared while it still exists; emptying the vector then destroys it, as
    // Members owns them.
    for (auto& m : Members) m->Clear();
    Members.clear();
    Struct::Clear();
}

} // namespace client

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"

namespace client {

// The team messages (command group 40). Every error byte is signed: 236 reads -20.
struct Msg_team_Cfg {
    static constexpr int MSG_TEAM_CREATE = 10241;
    static constexpr int MSG_TEAM_CREATERT = 10242;
    static constexpr int MSG_TEAM_LEAVEGROUP = 10243;
    static constexpr int MSG_TEAM_LEAVEGROUPRT = 10244;
    static constexpr int MSG_TEAM_BELEAVE = 10245;
    static constexpr int MSG_TEAM_BELEAVERT = 10246;
    static constexpr int MSG_TEAM_ASKFORJOIN = 10247;
    static constexpr int MSG_TEAM_ASKFORJOINRT = 10248;
    static constexpr int MSG_TEAM_GROUPUSERINFO = 10249;
    static constexpr int MSG_TEAM_INVITEJOINGROUP = 10250;
    static constexpr int MSG_TEAM_INVITEJOINGROUPRT = 10251;
    // Named only: the client neither sends nor handles them.
    static constexpr int MSG_TEAM_MASTERDISSOLVEGROUP = 10252;
    static constexpr int MSG_TEAM_MASTERDISSOLVEGROUPRT = 10253;
    static constexpr int MSG_TEAM_CHANGEMASTER = 10256;
    static constexpr int MSG_TEAM_CHANGEMASTERRT = 10257;
};

#define CLIENT_TEAM_MESSAGE(Name, number)                                                                              \
    class Name : public Struct {                                                                                       \
    public:                                                                                                            \
        static constexpr int value = number;                                                                           \
        explicit Name(ReadData data = std::nullopt);                                                                   \
    };

// The numbers named in Msg_team_Cfg come from there; the others are literals.
CLIENT_TEAM_MESSAGE(TeamBuildEncoder, Msg_team_Cfg::MSG_TEAM_CREATE)                  // create a team; no body
CLIENT_TEAM_MESSAGE(TeamBuildDecoder, Msg_team_Cfg::MSG_TEAM_CREATERT)                // the create result (0: created)
CLIENT_TEAM_MESSAGE(TeamQuitEncoder, Msg_team_Cfg::MSG_TEAM_LEAVEGROUP)               // leave: the own id
CLIENT_TEAM_MESSAGE(TeamQuitDecoder, Msg_team_Cfg::MSG_TEAM_LEAVEGROUPRT)             // a member left
CLIENT_TEAM_MESSAGE(TeamJoinEncoder, Msg_team_Cfg::MSG_TEAM_BELEAVE)                  // remove a member (its id bytes)
CLIENT_TEAM_MESSAGE(TeamKickoutDecoder, Msg_team_Cfg::MSG_TEAM_BELEAVERT)             // a member was removed
CLIENT_TEAM_MESSAGE(TeamAgreeJoinEncoder, Msg_team_Cfg::MSG_TEAM_ASKFORJOIN)          // an application, either way
CLIENT_TEAM_MESSAGE(TeamAgreeJoinDecoder, Msg_team_Cfg::MSG_TEAM_ASKFORJOINRT)        // the answer to an application
CLIENT_TEAM_MESSAGE(TeamInviteEnDecoder, Msg_team_Cfg::MSG_TEAM_INVITEJOINGROUP)      // an invitation, either way
CLIENT_TEAM_MESSAGE(TeamAgreeInviteEnDecoder, Msg_team_Cfg::MSG_TEAM_INVITEJOINGROUPRT) // answer to an invitation
CLIENT_TEAM_MESSAGE(UpdateAvaterLocationDecoder, 10254)                               // a member's place (ignored)
CLIENT_TEAM_MESSAGE(TeamChangeCaptainEnDecoder, Msg_team_Cfg::MSG_TEAM_CHANGEMASTER)  // hand the captaincy over
CLIENT_TEAM_MESSAGE(TeamReplyCaptainEnDecoder, Msg_team_Cfg::MSG_TEAM_CHANGEMASTERRT) // the answer to a hand-over
CLIENT_TEAM_MESSAGE(stGlobalPlayerGroupChange, 10260)                                 // the own team id (two bytes)
CLIENT_TEAM_MESSAGE(TeamInviteMasterDecoder, 10261)                                   // a failure naming a player
CLIENT_TEAM_MESSAGE(TeamInvitePlayerDecoder, 10262)                                   // a failure naming an inviter
CLIENT_TEAM_MESSAGE(TeamBaseInfoEncoder, 10272)                                       // set the join mode (0, 1, 2)
CLIENT_TEAM_MESSAGE(TeamBaseInfoDecoder, 10273)                                       // the join mode now in force

#undef CLIENT_TEAM_MESSAGE

// The team information (10249): a request by team id, or the reply with its
// members. A member count beyond the bytes yields the whole records (logged).
class TeamInfomationDecoder : public Struct {
public:
    static constexpr int value = Msg_team_Cfg::MSG_TEAM_GROUPUSERINFO;
    explicit TeamInfomationDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    std::vector<std::unique_ptr<stSendSingleMemberInfoBase>> Members;
    int ncount = 0;
    // The low 32 bits of the captain's id.
    uint32_t MasterId = 0;
};

} // namespace client

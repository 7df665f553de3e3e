#pragma once
// The battle-team messages of command group 44. Incoming classes decode the
// received message (head included) in their constructor; a counted tail
// whose count the bytes left cannot hold refuses the message (StructError)
// before anything is allocated.
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/zqh/MsgDef/BattleTeamRecords.h"

namespace client {

// Founds a battle team under a name (btOPType 0).
class stCreatMinGlobalGuild : public Struct {
public:
    static constexpr int value = 11265;
    explicit stCreatMinGlobalGuild(ReadData data = std::nullopt);
};

// The founding's answer: the new team's id, error code 0 on success.
class stCreatMinGlobalGuildRet : public Struct {
public:
    static constexpr int value = 11266;
    explicit stCreatMinGlobalGuildRet(ReadData data = std::nullopt);
};

// Asks for a page of battle teams, from 1.
class stGlobalMinGuildGetList : public Struct {
public:
    static constexpr int value = 11267;
    explicit stGlobalMinGuildGetList(ReadData data = std::nullopt);
};

// A page of battle teams (nowPage 0 counts as 1) and the number of pages.
class stGlobalMinGuildGetListRet : public Struct {
public:
    static constexpr int value = 11268;
    explicit stGlobalMinGuildGetListRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stSingleMinGuildinfo>> teams;
};

// Applies to a battle team with the player's own name, sex, job and level.
class stGlobalMinGuildAskJoinGuild : public Struct {
public:
    static constexpr int value = 11270;
    explicit stGlobalMinGuildAskJoinGuild(ReadData data = std::nullopt);
};

// The application's answer: 0 success, 2 the page has changed.
class stGlobalMinGuildAskJoinGuildRet : public Struct {
public:
    static constexpr int value = 11271;
    explicit stGlobalMinGuildAskJoinGuildRet(ReadData data = std::nullopt);
};

// The leader's answer to an applicant; btIndex 0 for a single answer, 1 to 5 for the rows of a refuse-all.
class stGlobalMinGuildMasterRetAskJoin : public Struct {
public:
    static constexpr int value = 11272;
    explicit stGlobalMinGuildMasterRetAskJoin(ReadData data = std::nullopt);
};

// Asks for a battle team's information and members.
class stGlobalMinGuildCurGuildInfo : public Struct {
public:
    static constexpr int value = 11273;
    explicit stGlobalMinGuildCurGuildInfo(ReadData data = std::nullopt);
};

// A battle team (the record at body offset 1) and its members.
class stGlobalMinGuildCurGuildInfoRet : public Struct {
public:
    static constexpr int value = 11274;
    explicit stGlobalMinGuildCurGuildInfoRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stSingleMinGuildMemberInfo>> members;
    stSingleMinGuildinfo guildInfo;
};

// Withdraws the player's application to a battle team.
class stGlobalMinGuildCancelAskJoin : public Struct {
public:
    static constexpr int value = 11275;
    explicit stGlobalMinGuildCancelAskJoin(ReadData data = std::nullopt);
};

// Asks for the battle teams the player has applied to.
class stGlobalMinGuildGetAskJoinList : public Struct {
public:
    static constexpr int value = 11276;
    explicit stGlobalMinGuildGetAskJoinList(ReadData data = std::nullopt);
};

// The battle teams the player has applied to.
class stGlobalMinGuildGetAskJoinListRet : public Struct {
public:
    static constexpr int value = 11277;
    explicit stGlobalMinGuildGetAskJoinListRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stSingleMinGuildinfo>> teams;
};

// A member leaves (btType 0) or the leader removes one (1).
class stGlobalMinGuildMemberLeave : public Struct {
public:
    static constexpr int value = 11278;
    explicit stGlobalMinGuildMemberLeave(ReadData data = std::nullopt);
};

// Asks for a page of the own team's applicants, from 1.
class stGlobalMinGuildAskJoinGuildUser : public Struct {
public:
    static constexpr int value = 11279;
    explicit stGlobalMinGuildAskJoinGuildUser(ReadData data = std::nullopt);
};

// A page of applicants (nPage 0 counts as 1) and the number of pages.
class stGlobalMinGuildAskJoinGuildUserRet : public Struct {
public:
    static constexpr int value = 11280;
    explicit stGlobalMinGuildAskJoinGuildUserRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<szAskJoinMinUserInfo>> players;
};

// The withdrawal's answer, 0 success.
class stGlobalMinGuildCancelAskJoinRet : public Struct {
public:
    static constexpr int value = 11286;
    explicit stGlobalMinGuildCancelAskJoinRet(ReadData data = std::nullopt);
};

// Acknowledges a leader's answer by its index.
class stGlobalMinGuildMasterRetAskJoinRet : public Struct {
public:
    static constexpr int value = 11287;
    explicit stGlobalMinGuildMasterRetAskJoinRet(ReadData data = std::nullopt);
};

// 0: the player is no longer in the battle team; 1: its member list changed.
class stGlobalMinGuildMemberLeaveupdate : public Struct {
public:
    static constexpr int value = 11288;
    explicit stGlobalMinGuildMemberLeaveupdate(ReadData data = std::nullopt);
};

// Invites a player into the own battle team.
class stGlobalMinGuildInviteInter : public Struct {
public:
    static constexpr int value = 11289;
    explicit stGlobalMinGuildInviteInter(ReadData data = std::nullopt);
};

// A battle-team invitation, both ways: pushed by the server it names the
// inviter and the battle team; sent, it answers (btAgree 1 accept, 0 refuse)
// with the same two names.
class stGlobalMinGuildInviteInterRet : public Struct {
public:
    static constexpr int value = 11290;
    explicit stGlobalMinGuildInviteInterRet(ReadData data = std::nullopt);
};

// The player's ready state in the own battle team (1 ready, 0 not).
class stGlobalMinGuildReady : public Struct {
public:
    static constexpr int value = 11291;
    explicit stGlobalMinGuildReady(ReadData data = std::nullopt);
};

} // namespace client

"""The battle-team messages of the cross-server war (command group 44) and their records."""

NAME = ("text", 48)


def register(reg):
    # One battle team, 198 bytes: the common team part (120) and its counts.
    reg.record("stSingleMinGuildinfo", [
        ("dwID", "u32"), ("szName", "text", 48), ("dwLevel", "u32"), ("i64MasterOnlyId", "bytes", 8),
        ("dwCreateTime", "u32"), ("dwMaxPlayerCount", "u32"), ("szAliaNames", "text", 48),
        ("dwCurGuildPlayerCount", "u32"), ("dwCurGuildOnlineCount", "u32"), ("dwGuildPlayerTotalLvl", "u32"),
        ("szAllMasters", "text", 48), ("dwRank", "u32"), ("btMasterSex", "i8"), ("btMasterJob", "i8"),
        ("dwWinRecord", "u32"), ("dwLoseRecord", "u32"), ("dwallfight", "u32"),
    ])
    # One member, 116 bytes: job before sex.
    reg.record("stSingleMinGuildMemberInfo", [
        ("szName", "text", 48), ("btJob", "i8"), ("btSex", "i8"), ("dwLevel", "u32"), ("dwGuildPowerLvl", "u32"),
        ("szAliaName", "text", 48), ("dwFightNum", "u32"), ("dwRank", "u32"), ("boOnline", "bool"),
        ("btReadyStatus", "i8"),
    ])
    # One applicant, 63 bytes: sex before job.
    reg.record("szAskJoinMinUserInfo", [
        ("szName", "text", 48), ("btSex", "i8"), ("btJob", "i8"), ("dwLevel", "u32"), ("boOnline", "bool"),
        ("dwLastLoginOutTime", "u32"), ("dwPlayFight", "u32"),
    ])
    reg.message(11265, "stCreatMinGlobalGuild", [("btOPType", "i8"), ("szGuildName", "text", 48)])
    reg.message(11266, "stCreatMinGlobalGuildRet", [("btOPType", "i8"), ("dwGuildId", "u32"), ("errorcode", "i8")])
    reg.message(11267, "stGlobalMinGuildGetList", [("btType", "i8"), ("dwPageNum", "u32")])
    reg.message(11268, "stGlobalMinGuildGetListRet", [
        ("btType", "i8"), ("dwMaxPage", "u32"), ("nowPage", "u32"), ("nCount", "i32"),
        ("teams", "records", "stSingleMinGuildinfo", "nCount")])
    reg.message(11270, "stGlobalMinGuildAskJoinGuild", [
        ("szName", "text", 48), ("btSex", "i8"), ("btJob", "i8"), ("dwLevel", "u32"), ("boOnline", "bool"),
        ("szGuildName", "text", 48)])
    reg.message(11271, "stGlobalMinGuildAskJoinGuildRet", [("btErrorCode", "i8")])
    reg.message(11272, "stGlobalMinGuildMasterRetAskJoin", [
        ("szJoinName", "text", 48), ("szMasterName", "text", 48), ("szGuildName", "text", 48),
        ("boAllow", "bool"), ("btIndex", "i8")])
    reg.message(11273, "stGlobalMinGuildCurGuildInfo", [("btType", "i8"), ("dwGuildId", "u32")])
    reg.message(11274, "stGlobalMinGuildCurGuildInfoRet", [
        ("btType", "i8"), ("guildinfo", "record", "stSingleMinGuildinfo"), ("nCount", "i32"),
        ("members", "records", "stSingleMinGuildMemberInfo", "nCount")])
    reg.message(11275, "stGlobalMinGuildCancelAskJoin", [("szName", "text", 48), ("szGuildName", "text", 48)])
    reg.message(11276, "stGlobalMinGuildGetAskJoinList", [])
    reg.message(11277, "stGlobalMinGuildGetAskJoinListRet", [
        ("nCount", "i32"), ("teams", "records", "stSingleMinGuildinfo", "nCount")])
    reg.message(11278, "stGlobalMinGuildMemberLeave", [
        ("btType", "i8"), ("szName", "text", 48), ("szMasterName", "text", 48)])
    reg.message(11279, "stGlobalMinGuildAskJoinGuildUser", [("nPage", "i32")])
    reg.message(11280, "stGlobalMinGuildAskJoinGuildUserRet", [
        ("nPage", "i32"), ("nMaxPage", "i32"), ("nMaxCount", "i32"), ("nCount", "i32"),
        ("players", "records", "szAskJoinMinUserInfo", "nCount")])
    reg.message(11286, "stGlobalMinGuildCancelAskJoinRet", [("btErrorCode", "i8")])
    reg.message(11287, "stGlobalMinGuildMasterRetAskJoinRet", [("btErrorCode", "i8"), ("btIndex", "i8")])
    reg.message(11288, "stGlobalMinGuildMemberLeaveupdate", [("btErrorCode", "i8")])
    reg.message(11289, "stGlobalMinGuildInviteInter", [("szName", "text", 48)])
    reg.message(11290, "stGlobalMinGuildInviteInterRet", [
        ("btAgree", "i8"), ("szName", "text", 48), ("szGuildName", "text", 48)])
    reg.message(11291, "stGlobalMinGuildReady", [("isready", "i8")])

"""The guild messages (command group 42) and their records."""

NAME = ("text", 48)


def _guild_db():
    return [
        ("dwID", "u32"), ("szName", "text", 48), ("dwLevel", "u32"), ("dwCurExp", "u32"),
        ("dwLevelUpExp", "u32"), ("i64StoreExp", "bytes", 8), ("dwShenTaLevel", "u32"),
        ("dwShenTaCurExp", "u32"), ("dwShenTaMaxExp", "u32"), ("dwMaxPlayerCount", "u32"),
        ("szNotice", "text", 512), ("dwMasterOnlyId", "f64"), ("dwCreateTime", "u32"),
        ("dwWeekFieldBoss", "u32"), ("dwWeekGuildBoss", "u32"), ("dwJoinNeedLvl", "u32"),
        ("szJoinNotice", "text", 512), ("szAliaNames", "text", 1024),
    ]


def register(reg):
    # A guild with its counts, 2466 bytes: the stored guild (2160), then these.
    reg.record("stSingleGuildinfo", _guild_db() + [
        ("dwCurGuildPlayerCount", "u32"), ("dwCurGuildOnlineCount", "u32"),
        ("dwGuildPlayerTotalLvl", "u32"), ("szAllMasters", "text", 288), ("dwRank", "u32"),
        ("btMasterSex", "i8"), ("btMasterJob", "i8"),
    ])
    # One member, 131 bytes.
    reg.record("stSingleGuildMemberInfo", [
        ("szName", "text", 48), ("btJob", "i8"), ("btSex", "i8"), ("dwLevel", "u32"),
        ("dwGuildPowerLvl", "u32"), ("szAliaName", "text", 48), ("dwDayGuildDedication", "u32"),
        ("dwGuildDedication", "u32"), ("dwFightNum", "u32"), ("dwRank", "u32"), ("boOnline", "bool"),
        ("btPlatForm", "i8"), ("btJxYellowType", "i8"), ("btJxYellowLevel", "i8"), ("btLevel4477", "i8"),
        ("btJxBlueType", "i8"), ("btJxBlueLevel", "i8"), ("btJxVVVipType", "i8"), ("btJxVVVipLevel", "i8"),
    ])
    # The player's own guild as the game server sees it, 76 bytes.
    reg.record("stGSGuildInfo", [
        ("dwGuildId", "u32"), ("dwGuildLevel", "u32"), ("dwPowerLeve", "u32"), ("szGuildName", "text", 48),
        ("dwCurExp", "u32"), ("dwLevelUpExp", "u32"), ("i64StoreExp", "bytes", 8),
    ])
    # One entry of the guild name table, 60 bytes.
    reg.record("stGSALLGuild", [
        ("dwGuildId", "u32"), ("szGuildName", "text", 48), ("dwGuildLevel", "u32"),
        ("dwCurGuildPlayerCount", "u32"),
    ])
    # One applicant to the player's guild, 59 bytes.
    reg.record("szAskJoinUserInfo", [
        ("szName", "text", 48), ("btSex", "i8"), ("btJob", "i8"), ("dwLevel", "u32"),
        ("boOnline", "bool"), ("dwLastLoginOutTime", "u32"),
    ])
    reg.message(10753, "stCreatGlobalGuild", [
        ("btOPType", "i8"), ("szGuildName", "text", 48), ("szGuildNotice", "text", 512)])
    reg.message(10754, "stCreatGlobalGuildRet", [("btOPType", "i8"), ("dwGuildId", "u32"), ("errorcode", "i8")])
    reg.message(10755, "stGlobalGuildChangeGuild", [("dwOnlyId", "f64"), ("guildinfo", "record", "stGSGuildInfo")])
    reg.message(10756, "stGlobalGuildGetList", [("btType", "i8"), ("dwPageNum", "u32")])
    reg.message(10757, "stGlobalGuildGetListRet", [
        ("btType", "i8"), ("dwMaxPage", "u32"), ("nCount", "i32"),
        ("guilds", "records", "stSingleGuildinfo", "nCount")])
    reg.message(10758, "stGlobalGuildAskJoinGuild", [
        ("szName", "text", 48), ("btSex", "u8"), ("btJob", "u8"), ("dwLevel", "u32"), ("boOnline", "bool"),
        ("szGuildName", "text", 48)])
    reg.message(10759, "stGlobalGuildAskJoinGuildRet", [("btErrorCode", "i8"), ("nCount", "i32")])
    reg.message(10760, "stGlobalGuildMasterRetAskJoin", [
        ("szJoinName", "text", 48), ("szMasterName", "text", 48), ("szGuildName", "text", 48),
        ("dwGuildId", "u32"), ("boAllow", "bool"), ("btErrorCode", "i8")])
    reg.message(10761, "stGlobalGuildCurGuildInfo", [("btType", "i8"), ("dwGuildId", "u32")])
    reg.message(10762, "stGlobalGuildCurGuildInfoRet", [("btType", "i8"), ("guildinfo", "record", "stSingleGuildinfo")])
    reg.message(10763, "stGlobalGuildMemberList", [("dwPageNum", "u32"), ("btType", "i8"), ("boShowOffLine", "bool")])
    reg.message(10764, "stGlobalGuildMemberListRet", [
        ("dwMaxPage", "u32"), ("nCount", "i32"), ("members", "records", "stSingleGuildMemberInfo", "nCount")])
    reg.message(10767, "stGlobalGuildChangePowerLvl", [("szName", "text", 48), ("dwPowerLvl", "u32")])
    reg.message(10768, "stGlobalGuildChangePowerLvlRet", [
        ("szMasterName", "text", 48), ("szName", "text", 48), ("dwPowerLvl", "u32"), ("boChanged", "bool")])
    reg.message(10769, "stGlobalGuildCancelAskJoin", [("szName", "text", 48), ("szGuildName", "text", 48)])
    reg.message(10770, "stGlobalGuildGetAskJoinList", [])
    reg.message(10771, "stGlobalGuildGetAskJoinListRet", [
        ("nCount", "i32"), ("guilds", "records", "stSingleGuildinfo", "nCount")])
    reg.message(10772, "stGlobalGuildChangeNotice", [("btType", "i8"), ("dwLevel", "u32"), ("szGuildNotice", "text", 512)])
    reg.message(10773, "stGlobalGuildChangeNoticeRet", [("btType", "i8"), ("btErrorCode", "i8")])
    reg.message(10774, "stGlobalGuildMemberLeave", [
        ("btType", "i8"), ("szName", "text", 48), ("szMasterName", "text", 48)])
    reg.message(10786, "stGlobalGuildAskJoinGuildUser", [("nPage", "i32")])
    reg.message(10787, "stGlobalGuildAskJoinGuildUserRet", [
        ("nPage", "i32"), ("nMaxPage", "i32"), ("nMaxCount", "i32"), ("nCount", "i32"),
        ("users", "records", "szAskJoinUserInfo", "nCount")])
    reg.message(10795, "stGlobalGuildGameSvrGetGuildRet", [
        ("btType", "i8"), ("nCount", "i32"), ("guilds", "records", "stGSALLGuild", "nCount")])
    reg.message(10798, "stGlobalGuildSelfInfo", [])
    reg.message(10799, "stGlobalGuildSelfInfoRet", [("info", "record", "stSingleGuildMemberInfo")])
    reg.message(10816, "stGlobalGuildInviteInter", [("nError", "i32"), ("szName", "text", 48)])
    reg.message(10817, "stGlobalGuildInviteInterRet", [
        ("btAgree", "i8"), ("szName", "text", 48), ("szGuildName", "text", 48)])

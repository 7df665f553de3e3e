"""The team (command group 40) and relation (command group 10) messages the
demo world answers or checks, with the team member record and the relation
list entries."""

NAME = ("text", 48)


def register(reg):
    reg.message(10241, "TeamBuildEncoder", [])
    reg.message(10242, "TeamBuildDecoder", [("dwOnlyid", "bytes", 8), ("dwGroupId", "u32"), ("btErrorCode", "i8")])
    reg.message(10248, "TeamAgreeJoinDecoder", [("szName",) + NAME, ("szMasterName",) + NAME, ("dwGroupId", "u32"),
                                                ("boAllow", "bool"), ("btErrorCode", "i8")])
    reg.message(10250, "TeamInviteEnDecoder", [("szName",) + NAME])
    reg.message(10251, "TeamAgreeInviteEnDecoder", [("szInvitorName",) + NAME, ("szMasterName",) + NAME,
                                                    ("dwGroupId", "u32"), ("boAllow", "bool"), ("btErrorCode", "i8")])
    reg.message(10260, "stGlobalPlayerGroupChange", [("dwGroupId", "i16"), ("boMaster", "bool"),
                                                     ("dwGroupMemberCount", "u32")])
    reg.message(2563, "stRelationAdd", [("btType", "i32"), ("szName",) + NAME])
    reg.message(2566, "stRelationAddAnswerQuery", [("szName",) + NAME, ("boAgree", "bool")])

    reg.record("stSendSingleMemberInfoBase", [
        ("dwOnlyId", "bytes", 8), ("szName",) + NAME, ("job", "i8"), ("lvl", "u32"), ("HP", "u32"), ("MaxHP", "u32"),
        ("MP", "u32"), ("MaxMP", "u32"), ("dwGuildId", "u32"), ("map",) + NAME,
        ("Feature", "record", "stSimpleFeature"), ("dwShenJia", "u32"), ("dwFaBao", "u32"), ("nFightScore", "i32"),
        ("dwWeaponShineID", "i32"), ("nZhanGong", "i32"), ("marks", "bytes", 8), ("btSex", "i8"),
    ])
    reg.message(10249, "TeamInfomationDecoder", [("dwGroupId", "u32"), ("dwMasterId", "bytes", 8),
                                                 ("btMemberCount", "i32"),
                                                 ("members", "records", "stSendSingleMemberInfoBase",
                                                  "btMemberCount")])
    reg.record("stRelationInfo", [
        ("dwOnlyId", "bytes", 8), ("szName",) + NAME, ("fuchou", "i32"), ("Killed", "i32"), ("tAddTime", "u32"),
        ("nRelationDegree", "i32"), ("dwLevel", "u32"), ("btSex", "i8"), ("btJob", "i8"), ("btState", "i8"),
        ("tOfflineTime", "u32"), ("btLocationState", "i8"), ("mapname",) + NAME, ("marks", "bytes", 8),
        ("guildname",) + NAME,
    ])
    reg.record("stFindYiJianResult", [("_int64", "bytes", 8), ("szName",) + NAME, ("dwLevel", "u32"),
                                      ("btSex", "i8"), ("btJob", "i8")])
    reg.message(2561, "stRelationGetList", [("btType", "i32")])
    reg.message(2562, "stRelationGetListRet", [("btType", "i32"), ("nCount", "u32"),
                                               ("friendlist", "records", "stRelationInfo", "nCount")])
    reg.message(2564, "stRelationAddRet", [("btErrorCode", "i8"), ("btType", "i32"), ("szName",) + NAME])
    reg.message(2565, "stRelationAddQuery", [("szName",) + NAME, ("szVerify",) + NAME])
    reg.message(2570, "stRelationDelete", [("btType", "i32"), ("dwOnlyId", "f64"), ("szName",) + NAME])
    reg.message(2571, "stRelationDeleteRet", [("btErrorCode", "i8"), ("btType", "i32"), ("szName",) + NAME])
    reg.message(2599, "stRelationAdvertiseFriend", [])
    reg.message(2602, "stAdvertiseFriendRet", [("nCount", "u32"),
                                               ("results", "records", "stFindYiJianResult", "nCount")])

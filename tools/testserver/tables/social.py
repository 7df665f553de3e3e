"""The team (command group 40) and relation (command group 10) messages the
demo world answers or checks."""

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

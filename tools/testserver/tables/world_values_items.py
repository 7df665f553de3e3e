"""World messages: abilities, levels, experience, money, items, shortcuts,
chat and tips (command group 2, and the item messages 774 and 789 of group 3).

Fields after the two number bytes, in wire order. 8-byte amounts are given as
integers (i64); 8-byte ids that the client only passes on as bytes as hex.
"""


def register(reg):
    reg.message(566, "GoldChangeDecoder", [
        ("nGold", "i32"),
        ("nChanged", "i32"),
        ("boMax", "bool"),
    ])
    reg.message(567, "ExperienceUpDecoder", [
        ("i64Exp", "i64"),
        ("dwAdd", "i64"),
    ])
    reg.message(568, "GradeUpDecoder", [
        ("dwTempId", "u32"),
        ("i64LeftExp", "i64"),
        ("i64MaxExp", "i64"),
        ("dwLevel", "u32"),
        ("btShow", "i8"),
    ])
    # The channel is a byte read as 0 to 255 (198 to 200 are channels too).
    reg.message(569, "ChatMessageEnDecoder", [
        ("dwZoneid", "u32"),
        ("btChatType", "u8"),
        ("btCountryInfoId", "i8"),
        ("szName", "text", 48),
        ("dwSrcOnlyId", "bytes", 8),
        ("szTargetName", "text", 48),
        ("dwDestOnlyId", "bytes", 8),
        ("dwSendTime", "i32"),
        ("boBanner", "bool"),
        ("dwVip", "u32"),
        ("dwGuildId", "u32"),
        ("btPlatForm", "i8"),
        ("btJxYellowType", "i8"),
        ("btJxYellowLevel", "i8"),
        ("btLevel4477", "i8"),
        ("btJxBlueType", "i8"),
        ("btJxBlueLevel", "i8"),
        ("btJxVVVipType", "i8"),
        ("btJxVVVipLevel", "i8"),
        ("nSize", "i32"),
        ("str", "tailtext", "nSize"),
    ])
    reg.message(571, "AvatorAbilityDecoder", [
        ("dwTempId", "i32"),
        ("ability", "record", "stARpgAbility"),
        ("Fightability", "record", "stARpgAbility"),
    ])
    reg.message(576, "AvatarBaseAbilityDecoder", [
        ("dwLevel", "i32"),
        ("i64NowExp", "i64"),
        ("i64MaxExp", "i64"),
        ("nNowHp", "i32"),
        ("nNowMp", "i32"),
        ("dwGold", "i32"),
        ("dwSavedGold", "u32"),
        ("dwBindGold", "u32"),
        ("dwZhuGold", "u32"),
        ("dwGiftsGold", "u32"),
        ("dwJiFenGold", "u32"),
        ("dwAchiPoint", "u32"),
        ("i64NowSpirit", "i64"),
        ("wNowSoulDevil", "i16"),
        ("wNowKilling", "i16"),
        ("btPkModel", "i8"),
        ("dwHonorNum", "u32"),
        ("dwGuildDedication", "u32"),
        ("dwExperience", "u32"),
        ("btStorageCount", "i8"),
        ("i64Fame", "i64"),
        ("i64TotalFame", "i64"),
        ("i64Diamond", "i64"),
        ("nNeigongMax", "i32"),
        ("nNeigongnum", "i32"),
        ("nFight", "u32"),
        ("dwBindRmb", "u32"),
    ])
    reg.message(583, "stCretNGValueChange", [
        ("dwtmpid", "u32"),
        ("nNowNG", "i32"),
        ("nMaxNG", "i32"),
        ("nChange", "i32"),
    ])
    reg.message(585, "stCretBaseAbility", [
        ("dwTempId", "u32"),
        ("Ability", "record", "stARpgAbility"),
    ])
    reg.message(603, "AvatarguildJiFenDecoder", [
        ("dwJiFen", "i32"),
        ("nChanged", "i32"),
    ])
    reg.message(620, "AvatarUseItemEncoder", [
        ("i64id", "bytes", 8),
        ("dwCretOwnerTempId", "i32"),
        ("dwCretTmpId", "i32"),
    ])
    reg.message(648, "stTipMsg", [
        ("nSize", "u32"),
        ("strmsg", "tailtext", "nSize"),
    ])
    reg.message(655, "stCretChuanNeigongzhifasong", [
        ("dwTmpId", "u32"),
        ("nNeigongmax", "i32"),
        ("nNeigongnum", "i32"),
    ])
    reg.message(656, "stCretChuanNeiGongAddExp", [
        ("nNeiGongExp", "u32"),
    ])
    reg.message(657, "AvatarguildgongxianDecoder", [
        ("dwJiFen", "u32"),
        ("nChanged", "i32"),
    ])
    reg.message(666, "AvatarSetSkillShortCutsEnDeCoder", [
        ("ErrorCode", "i8"),
        ("shortcuts", "record", "stShortCuts"),
        ("oldrow", "i8"),
        ("oldcol", "i8"),
    ])
    reg.message(667, "AvatarDelSkillShortCutsEnDeCoder", [
        ("ErrorCode", "i8"),
        ("shortcuts", "record", "stShortCuts"),
    ])
    reg.message(669, "MapItemEventDel", [
        ("i64Id", "bytes", 8),
        ("wX", "i16"),
        ("wY", "i16"),
    ])
    reg.message(672, "AvatarPickItemEndecoder", [
        ("btErrorCode", "i8"),
        ("i64Id", "bytes", 8),
        ("wX", "i16"),
        ("wY", "i16"),
    ])
    reg.message(681, "stSkillSetCmd", [
        ("dwMagicId", "u32"),
        ("boLocked", "bool"),
        ("boContinuousCasting", "bool"),
    ])
    reg.message(687, "stCretGetAbility", [
        ("dwTargetTmpId", "u32"),
        ("TargetAbility", "record", "stARpgAbility"),
    ])
    reg.message(694, "stCretBindGoldChangeCmd", [
        ("dwBindGold", "u32"),
        ("nChanged", "i32"),
        ("boMax", "bool"),
    ])
    reg.message(696, "MapItemEventAdd", [
        ("wX", "i16"),
        ("wY", "i16"),
        ("i64ItemID", "bytes", 8),
        ("dwBaseID", "i32"),
        ("dwCount", "i32"),
        ("dwEffId", "u32"),
        ("btQuality", "i8"),
        ("i64OwnerId", "bytes", 8),
    ])
    reg.message(774, "SHItemArrangeEncoder", [
        ("btTabId", "i8"),
    ])
    reg.message(789, "AvatarUseItemDecoder", [
        ("btErrorCode", "i8"),
        ("i64id", "bytes", 8),
    ])

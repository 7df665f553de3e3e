"""The ranking board's one message (command group 32) and its entry record."""


def register(reg):
    # One ranking entry, 245 bytes.
    reg.record("stTopInfo", [
        ("szName", "text", 48),
        ("dwLevel", "i32"),
        ("btJob", "i8"),
        ("dwOnlyId", "f64"),
        ("szGuildName", "text", 48),
        ("szGuildPositionLvl", "text", 48),
        ("nEquipScore", "i32"),
        ("dwGold", "u32"),
        ("nCountryid", "i32"),
        ("nNowRankNum", "i32"),
        ("nLastRankNum", "i32"),
        ("i64Exp", "bytes", 8),
        ("dwLvlUpTime", "u32"),
        ("dwFengshenScore", "u32"),
        ("dwFengshenChallengeTimes", "u32"),
        ("dwFengshenWinningStreakTimes", "u32"),
        ("nArenaWinNum", "i32"),
        ("nDC", "i32"),
        ("nMC", "i32"),
        ("nSC", "i32"),
        ("btIsOnline", "i8"),
        ("nKills", "i32"),
        ("nFinish", "i32"),
        ("nPreKills", "i32"),
        ("nPreFinish", "i32"),
        ("btPlatForm", "i8"),
        ("btJxYellowType", "i8"),
        ("btJxYellowLevel", "i8"),
        ("btLevel4477", "i8"),
        ("btJxBlueType", "i8"),
        ("btJxBlueLevel", "i8"),
        ("btJxVVVipType", "i8"),
        ("btJxVVVipLevel", "i8"),
        ("btShenzhuanglevel2", "i8"),
        ("btShenzhuanglevel1", "i8"),
        ("btShenyilevel", "i8"),
    ])
    # Both directions. A request names the rank type and the page (from 1);
    # a reply carries in nPage the number of entries of the whole ranking, in
    # nNowPage the page of its entries, then nCount entries.
    reg.message(8214, "stTopMsg", [
        ("btErrorCode", "i8"),
        ("btType", "u32"),
        ("nPage", "u8"),
        ("nNowPage", "u8"),
        ("szName", "text", 48),
        ("nCount", "u32"),
        ("entries", "records", "stTopInfo", "nCount"),
    ])

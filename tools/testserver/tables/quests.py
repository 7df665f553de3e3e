"""Quest messages of command group 9 (server to client) and the 2231-byte
quest record they carry."""


def register(reg):
    reg.record("stQuestInfo", [
        ("id", "u32"),
        ("questsection", "u32"),
        ("questtype", "u32"),
        ("questsubtype", "u32"),
        ("questlv", "u32"),
        ("timelimit", "u32"),
        ("beginnpcid", "u32"),
        ("beginnpcname", "text", 48),
        ("endnpcid", "u32"),
        ("endnpcfaceid", "u32"),
        ("endnpcname", "text", 48),
        ("questname", "text", 48),
        ("dis", "text", 512),
        ("targetdis", "text", 512),
        ("jiangli", "text", 1024),
        ("star", "i8"),
        ("itemchoose", "bool"),
        ("queststatus", "i8"),
    ])
    # A quest created.
    reg.message(2306, "stQuestCreate", [
        ("info", "record", "stQuestInfo"),
    ])
    # A quest's progress: its status and the new target text.
    reg.message(2307, "stQuestDoing", [
        ("id", "u32"),
        ("queststatus", "i8"),
        ("szKillID", "text", 300),
        ("nCount", "i32"),
        ("targetdis", "tailtext", "nCount"),
    ])
    # A quest's new status.
    reg.message(2308, "stQuestFinish", [
        ("id", "u32"),
        ("queststatus", "i8"),
    ])
    # The quest list at login.
    reg.message(2311, "stQuestLogin", [
        ("infocount", "u32"),
        ("infos", "records", "stQuestInfo", "infocount"),
    ])
    # A ring or travel quest for its panel.
    reg.message(2331, "stQuestSendQuestInfo", [
        ("location", "i8"),
        ("info", "record", "stQuestInfo"),
    ])
    # An NPC's talk: the talk document (GB2312 XML) after the NPC's temporary id.
    reg.message(2309, "TalkWithNPCDecoder", [
        ("dwtmpid", "u32"),
        ("dwscript", "u32"),
        ("nCount", "i32"),
        ("document", "tailtext", "nCount"),
    ])
    # The player's choice in a talk (client to server); the hand-in names the quest function.
    reg.message(2305, "SelectTalkOptionEncoder", [
        ("questType", "i8"),
        ("funcname", "text", 116),
        ("showone", "bool"),
        ("szinput", "text", 48),
        ("chooseidx", "i32"),
        ("dilogngc", "i32"),
        ("btCostType", "i8"),
    ])

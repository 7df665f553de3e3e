"""Item messages of command group 3 and the 636-byte item record they carry
(774 and 789 are declared with the world messages).

Item ids are given as hex text of their 8 bytes; property entries go in
UnionData as hex text too (6 bytes each: source, type, value)."""


def register(reg):
    reg.record("stItemLocation", [
        ("btLocation", "u8"),
        ("btTableID", "u8"),
        ("btIndex", "u8"),
    ])
    reg.record("stItem", [
        ("i64ItemID", "bytes", 8),
        ("dwBaseID", "i32"),
        ("Location", "record", "stItemLocation"),
        ("dwLevel", "u32"),
        ("nValue", "i32"),
        ("nMaxValue", "i32"),
        ("boIdent", "bool"),
        ("nDura", "i32"),
        ("nMaxDura", "i32"),
        ("dwCount", "i32"),
        ("btBinding", "u32"),
        ("btBornFrom", "i8"),
        ("dwMakerOnlyId", "i32"),
        ("szMaker", "text", 48),
        ("dwEffId", "u32"),
        ("btQuality", "i8"),
        ("btStrengCount", "i8"),
        ("btStrengKongCount", "i32"),
        ("dwLuaData", "bytes", 28),
        ("dwExpireTime", "u32"),
        ("nInsureTimes", "i32"),
        ("btStrengCount2", "i8"),
        ("ExtensionProperty", "bytes", 251),
        ("btNpPropertyCount", "i8"),
        ("UnionData", "bytes", 240),
    ])
    reg.message(769, "BagItemDeleteDecoder", [
        ("btPosition", "u8"),
        ("i64Id", "bytes", 8),
    ])
    reg.message(770, "BagItemUpdateDecoder", [
        ("btPosition", "u8"),
        ("item", "record", "stItem"),
    ])
    reg.message(771, "BagItemListDecoder", [
        ("btType", "i8"),
        ("btPosition", "u8"),
        ("btOpenCount", "i8"),
        ("dwSortCD", "i32"),
        ("nCount", "i32"),
        ("items", "records", "stItem", "nCount"),
    ])
    reg.message(773, "BagItemArrangeEncoder", [])
    reg.message(775, "stCretProcessingItemEndecoder", [
        ("nErrorCode", "i32"),
        ("dwtmpid", "u32"),
        ("i64ItemId", "bytes", 8),
        ("srcLocation", "record", "stItemLocation"),
        ("destLocation", "record", "stItemLocation"),
    ])
    reg.message(778, "stCretItemCountChanged", [
        ("btPosition", "i8"),
        ("itemid", "bytes", 8),
        ("dwcount", "u32"),
    ])
    reg.message(781, "stitemDestroyEncoder", [
        ("Errorcode", "i32"),
        ("i64Id", "bytes", 8),
    ])
    reg.message(783, "SplitItemEnDecoder", [
        ("nErrorCode", "i32"),
        ("i64Id", "bytes", 8),
        ("nCount", "i32"),
    ])
    reg.message(829, "stCretForsakeItemEnDeCoder", [
        ("btErrorCode", "i8"),
        ("i64Id", "bytes", 8),
        ("dwGoldNum", "i32"),
    ])

"""The guild warehouse messages (command group 43) and the log record."""


def register(reg):
    # One log line, 689 bytes.
    reg.record("stDonateLog", [
        ("szName", "text", 48), ("btAction", "i8"), ("item", "record", "stItem"), ("dwTime", "u32"),
    ])
    reg.message(11009, "stBeginDonateEquip", [("i64ItemId", "bytes", 8), ("dwStoreId", "u32")])
    reg.message(11010, "stBeginDonateEquipRet", [
        ("btError", "i8"), ("item", "record", "stItem"), ("dwStoreId", "u32")])
    reg.message(11011, "stViewGuildPackage", [("dwStoreId", "u32")])
    reg.message(11012, "stViewGuildPackageRet", [
        ("dwStoretype", "i8"), ("dwStoreId", "u32"), ("nCount", "i32"), ("items", "records", "stItem", "nCount")])
    reg.message(11013, "stWantGetGuildPackageItem", [("i64ItemId", "bytes", 8)])
    reg.message(11015, "stSucessGetGuildPackageItem", [("btError", "i8"), ("item", "record", "stItem")])
    reg.message(11018, "stGuildDonateItemLog", [])
    reg.message(11019, "stGuildDonateItemLogRet", [
        ("btError", "i8"), ("nCount", "u32"), ("logs", "records", "stDonateLog", "nCount")])

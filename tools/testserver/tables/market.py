"""The consignment market's messages (command group 31)."""

NAME = ("text", 48)


def register(reg):
    reg.message(7937, "stConsignSearch", [
        ("szName",) + NAME, ("wType", "i16"), ("wSubType", "i16"), ("btSearchType", "i8"),
        ("dwMinWearLevel", "u32"), ("dwMaxWearLevel", "u32"), ("dwMinZhuanShenLevel", "u32"),
        ("dwMaxZhuanShenLevel", "u32"), ("dwQuality", "u32"), ("btBlur", "i8"), ("btLevel", "u32"),
        ("btConsignType", "bytes", 3), ("szSeller",) + NAME,
    ])
    reg.message(7938, "stConsignChangePage", [("nPage", "i32"), ("btType", "i8")])
    reg.record("stConsignItem", [
        ("item", "record", "stItem"), ("dwIndex", "u32"), ("btConsignType", "i8"), ("szName",) + NAME,
        ("wType", "i16"), ("dwWearLevel", "u32"), ("dwZhuanShenLevel", "u32"), ("btRare", "i8"),
        ("btLevel", "u32"), ("dwConsignPrice", "u32"), ("dwCommission", "u32"), ("i64SellOnlyId", "bytes", 8),
        ("i64BuyOnlyId", "bytes", 8), ("tLeftTime", "u32"), ("szSeller",) + NAME, ("tSellTime", "u32"),
        ("szBuyer",) + NAME, ("btState", "i8"), ("szSellTip", "text", 256), ("boShowSellName", "bool"),
    ])
    reg.message(7939, "stConsignSearchRet", [
        ("nTotalSize", "i32"), ("nCurPage", "i32"), ("btType", "i8"), ("nCount", "i32"),
        ("consignItems", "records", "stConsignItem", "nCount"),
    ])
    reg.message(7940, "stConsignSellItem", [
        ("i64Id", "bytes", 8), ("dwCount", "u32"), ("Minute", "u32"), ("dwPrice", "u32"), ("dwCost", "u32"),
        ("szSellTip", "text", 256), ("btConsignType", "i8"), ("boShowSellName", "bool"),
    ])
    reg.message(7942, "stConsignBuyItem", [
        ("dwIndex", "u32"), ("dwGold", "u32"), ("dwCommissionGold", "u32"), ("btConsignType", "i8"),
    ])
    reg.message(7946, "stConsignTakeMyItem", [("dwIndex", "u32"), ("btType", "i8")])

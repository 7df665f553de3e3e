"""The trade and shop messages (command group 4)."""

NAME = ("text", 48)


def register(reg):
    reg.message(1025, "TradeRequestEnDecoder", [("dwMeID", "u32"), ("dwTargetID", "u32"), ("btType", "i8")])
    reg.message(1026, "TradeResponseEncoder", [("boAgree", "bool")])
    reg.message(1027, "TradeStartDecoder", [
        ("dwAskerID", "u32"), ("dwAskerLevel", "i32"), ("dwAnswerID", "u32"), ("dwAnswerLevel", "i32"),
        ("btType", "i8"),
    ])
    reg.message(1028, "TradeItemAddedEnDecoder", [
        ("dwAddPlayerId", "u32"), ("dwGold", "u32"), ("dwRmbGold", "i32"), ("Item", "record", "stItem"),
        ("nNum", "i32"),
    ])
    reg.message(1029, "TradeConfirmEnDecoder", [("dwTmpId", "u32"), ("szName",) + NAME])
    reg.message(1030, "TradeCancelEnDecoder", [("btType", "i8"), ("szName",) + NAME])
    reg.record("stToClientItemAndCount", [("szItemName", "text", 24), ("nCount", "i32")])
    reg.message(1031, "TradeCompleteDecoder", [
        ("dwGold", "i32"), ("itemid2count", "i32"), ("items", "records", "stToClientItemAndCount", "itemid2count"),
    ])
    reg.message(1032, "stLockTrade", [("dwTmpID", "u32"), ("boLock", "bool")])
    reg.message(1033, "stRemoveTradeItem", [("dwAddPlayerId", "u32"), ("i64ItemID", "bytes", 8)])
    reg.message(1035, "stBreakTrade", [("btType", "i8"), ("szName",) + NAME])
    reg.message(1065, "stToNpcCancel", [("btActionType", "i8"), ("btCancelType", "i8")])
    reg.record("stMallItem", [
        ("dwItemid", "u32"), ("boBind", "bool"), ("dwPrices", "u32"), ("dwDiscPrices", "u32"),
        ("btSRPCType", "i8"), ("dwSRPCNum", "u32"), ("dwKeepTime", "u32"), ("btType", "i8"),
        ("btCostType", "i8"), ("nMinBuyCount", "i32"), ("szRecommand", "text", 253), ("btHot", "i8"),
        ("btLight", "i8"),
    ])
    reg.message(1084, "stMallGetAllItemRetDecoder", [
        ("nCount", "i32"), ("items", "records", "stMallItem", "nCount"),
    ])
    reg.message(1086, "stMallBuyItemEncoder", [
        ("dwBaseID", "u32"), ("nCount", "i32"), ("btType", "i8"), ("btCostType", "i8"),
    ])
    reg.message(1087, "stMallGetAllItemEncoder", [])

"""The mail messages (command group 8) with the mail summary; the detail's
fixed fields are laid out in its message."""

NAME = ("text", 48)


def register(reg):
    reg.record("stMailSummary", [
        ("dwMailID", "u32"), ("szSenderName",) + NAME, ("szTitle", "text", 64), ("boRead", "bool"),
        ("boAccessory", "bool"), ("boPaid", "bool"), ("tSendTime", "u32"), ("boSystem", "bool"),
    ])
    reg.message(2049, "stMailQueryEncoder", [])
    reg.message(2050, "stMailQueryRetDecoder", [("bterrorcode", "i8"), ("nCount", "i32"),
                                                ("mails", "records", "stMailSummary", "nCount")])
    reg.message(2051, "stMailQueryDetailEncoder", [("dwMailID", "u32")])
    reg.message(2052, "stMailGetNewMailDecoder", [("dwCount", "u32")])
    reg.message(2055, "stMailGetItemEncoder", [("dwMailID", "u32"), ("i64itemid", "bytes", 8)])
    reg.message(2056, "stMailDeleteMailEncoder", [("bodeleteAll", "bool")] +
                [("dwMailIDs%d" % i, "u32") for i in range(10)])
    reg.message(2057, "stMailQueryDetailRetDecoder", [
        ("bterrorcode", "i8"), ("dwMailID", "u32"), ("dwSenderID", "f64"), ("dwReceiverID", "f64"),
        ("szSenderName",) + NAME, ("szReceiverName",) + NAME, ("tSendTime", "u32"), ("szTitle", "text", 64),
        ("szNotice", "text", 512), ("boRead", "bool"), ("btGoldType", "i8"), ("dwGold", "u32"),
        ("wReveivedItem", "i16"), ("boSystem", "bool"), ("boPaid", "bool"), ("boReturn", "bool"),
        ("nCount", "i32"), ("items", "records", "stItem", "nCount"),
    ])
    reg.message(2060, "stMailGetItemRetDecoder", [
        ("bterrorcode", "i8"), ("dwMailID", "u32"), ("wReveivedItem", "i16"), ("btGoldType", "i8"),
        ("dwGold", "u32"), ("i64itemid", "bytes", 8), ("nCount", "i32"), ("items", "records", "stItem", "nCount"),
    ])

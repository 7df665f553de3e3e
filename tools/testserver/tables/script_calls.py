"""Script calls of the client and script commands of the server's scripts."""


def register(reg):
    # Client to server: a script call "name(arguments)" (type 1) or a raw
    # reply text (type 0), GB2312 and its zero byte.
    reg.message(2330, "stQuestClientDataEncoder", [
        ("dwClientType", "u32"),
        ("nSize", "i32"),
        ("str", "tailtext", "nSize"),
    ])
    # Server to client: one command, fields joined by "`", for example
    # "opendialog`bag`1+30001,30002" (a dialog's script payload).
    reg.message(2329, "stQuestScriptDataDecoder", [
        ("dwDataType", "u32"),
        ("nCount", "i32"),
        ("text", "tailtext", "nCount"),
    ])

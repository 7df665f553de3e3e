"""The user settings record (both directions): the server's copy comes after
the map entry; a new character's has boNewHuman set, and the client then
takes its default settings. The 53 setting bytes go as hex text."""


def register(reg):
    reg.message(682, "stUserSettingsEndecoder", [
        ("boNewHuman", "bool"),
        ("nSize", "i32"),
        ("settings", "bytes", 53),
    ])

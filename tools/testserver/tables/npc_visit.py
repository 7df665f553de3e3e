"""The player's visit of an NPC (client to server)."""


def register(reg):
    reg.message(1064, "VisitNPCEncoder", [
        ("dwtmpid", "i32"),
        ("xDes", "u16"),
        ("yDes", "u16"),
    ])

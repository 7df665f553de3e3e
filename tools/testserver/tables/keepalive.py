"""Messages that keep a game connection alive."""


def register(reg):
    # Both directions: the server asks with isneedACK not 0, the client echoes
    # checknum with isneedACK 1.
    reg.message(65534, "HeartbeatCheck", [
        ("isneedACK", "i8"),
        ("checknum", "i8"),
    ])
    # Both directions; the client sends boAct false and does not read the answer.
    reg.message(286, "stCretPing", [
        ("boAct", "bool"),
    ])

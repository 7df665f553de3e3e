"""The demo world's chat (message 569) and the team it makes.

Every chat line the player sends comes back as the sender's own line on its
channel (a private line to its target). When a connection first enters a
map the world speaks once (a map change brings nothing more): a world line
from a player of another zone with an item link (the item record in
Base64), a near voice line (a voice message text whose address is the test
server's own), and a system line with a base-id item link. A team
request (10241) is answered with a new team (10242 code 0, then the team id
in 10260); an invitation (10250) is taken and not answered.
"""

import base64
import json
import struct

TEAM_ID = 77


def item_record(base_id, props=()):
    """A chat item record: 82 fixed bytes, then 6 bytes per extra property."""
    b = struct.pack("<8siIiiiiiIbb32sIi", bytes([9, 0, 0, 0, 0, 0, 0, 1]), base_id, 1, 0, 0, 10, 10, 1, 0, 2, 3,
                    b"\0" * 32, 0, len(props))
    for source, kind, value in props:
        b += struct.pack("<bbi", source, kind, value)
    assert len(b) == 82 + 6 * len(props)
    return b


def item_link(name, base_id):
    return "<i>%s,%s</i>" % (name, base64.b64encode(item_record(base_id, [(0, 1, 50)])).decode())


def voice_text(words, address, ms):
    return json.dumps({"text": words, "soundaddr": base64.b64encode(address.encode()).decode(), "time": str(ms)},
                      ensure_ascii=False, separators=(",", ":"))


class Chat:
    def __init__(self, world):
        self.world = world
        self.turn = 0
        self.spoken_to = None  # the connection the world's lines went to

    def line(self, kind, sender, text, target=""):
        return (569, {"btChatType": kind, "btCountryInfoId": 1, "szName": sender, "szTargetName": target,
                      "str": text})

    def on_enter(self):
        if self.spoken_to is not None and self.spoken_to is self.world.conn:
            return []
        self.spoken_to = self.world.conn
        return self.spoken()

    def spoken(self):
        """One round of the world's own lines."""
        self.turn += 1
        host = "http://127.0.0.1:%d/voice/%d.amr" % (getattr(self.world.server, "http_port", 0) or 0, self.turn)
        return [self.line(8, "[12区]铁匠", "出售" + item_link("铁剑", 10004) + "，价格好说"),
                self.line(2, "路人甲", voice_text("有人一起打怪吗", host, 3200)),
                self.line(3, "", "恭喜玩家获得<i>铁剑,10004</i>")]

    def answer(self, number, f):
        if number == 569:
            kind = int(f.get("btChatType", 0))
            text = str(f.get("str", "")).rstrip("\0")
            return [self.line(kind, str(f.get("szName", "")), text, str(f.get("szTargetName", "")) if kind == 1 else "")]
        if number == 10241:
            return [(10242, {"dwGroupId": TEAM_ID, "btErrorCode": 0}),
                    (10260, {"dwGroupId": TEAM_ID, "boMaster": True, "dwGroupMemberCount": 1})]
        return []

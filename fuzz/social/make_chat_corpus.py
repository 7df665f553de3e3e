"""Writes the seeds of chat_team_relation_fuzz: an item record with two
extra properties, chat texts with a record link, a base-id link and a voice
message text, a team information reply of two members and a relation list of
two entries."""

import base64
import json
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "chat_team_relation_fuzz")


def record():
    b = struct.pack("<8siIiiiiiIbb32sIi", b"\1" * 8, 10004, 1, 0, 0, 10, 10, 1, 0, 2, 3, b"\0" * 32, 0, 2)
    return b + struct.pack("<bbi", 0, 1, 50) + struct.pack("<bbi", 0, 2, 60)


def text(s, n):
    b = s.encode("gb2312")
    return b + b"\0" * (n - len(b))


def member(i):
    m = struct.pack("<Q", 100 + i) + text("m%d" % i, 48) + struct.pack("<bIIIIII", 1, 30, 1, 1, 1, 1, 0)
    m += text("map", 48) + struct.pack("<bbbIII", 0, 1, 0, 0, 0, 0) + b"\0" * 20 + b"\0" * 8 + b"\2"
    assert len(m) == 173
    return m


def entry(name):
    e = struct.pack("<Q", 1) + text(name, 48) + b"\0" * 16 + struct.pack("<Ibb", 40, 1, 2) + b"\0" * 6
    e += text("", 48) + b"\0" * 8 + text("G", 48)
    assert len(e) == 188
    return e


def main():
    os.makedirs(OUT, exist_ok=True)
    voice = json.dumps({"text": "你好", "soundaddr": base64.b64encode(b"http://v/1.amr").decode(), "time": "1500"},
                       ensure_ascii=False)
    seeds = {
        "record": b"\0" + record(),
        "links": b"\1" + ("卖<i>铁剑," + base64.b64encode(record()).decode() + "</i>和<i>木棍,10005</i>").encode(),
        "voice": b"\1" + voice.encode(),
        "team_info": b"\2\5" + struct.pack("<IQi", 1, 5, 2) + member(0) + member(1),
        "team_change": b"\2\x09" + bytes([0, 0, 1, 1, 0, 0, 0]),
        "relation_list": b"\3\0" + struct.pack("<iI", 0, 2) + entry("a") + entry("b"),
        "relation_text": b"\3\7" + struct.pack("<i", 3) + b"abc",
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

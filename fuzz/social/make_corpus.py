"""Writes the seeds of social_wire_fuzz: a ranking page of three entries, an
equipment answer with two items and a refusal, and three icon records."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "social_wire_fuzz")


def head(number):
    return struct.pack("<iBBBB", 0, 0, 0, number >> 8, number & 0xFF)


def text(s, n):
    b = s.encode("gb2312")
    return b + b"\0" * (n - len(b))


def ranking():
    entries = b""
    for i in range(3):
        e = text("p%d" % i, 48) + struct.pack("<ib", 40 + i, 1) + b"\0" * 8 + text("G", 48) + b"\0" * 48
        e += b"\0" * 12 + struct.pack("<i", i) + b"\0" * 69 + bytes([0, 1, 2])
        assert len(e) == 245
        entries += e
    return head(8214) + struct.pack("<bIbb", 0, 0, 30, 1) + text("", 48) + struct.pack("<I", 3) + entries


def item(slot, base):
    b = struct.pack("<QiBBB", 7 + slot, base, 1, 0, slot)
    return b + b"\0" * (636 - len(b))


def other():
    body = struct.pack("<bbIbbI", 0, 0, 50, 1, 1, 0) + b"\0" * 108 + text("abc", 48) + text("", 48) * 2 + text("", 48)
    body += b"\0" * 256 + struct.pack("<20i", *range(20)) + struct.pack("<i", 2)
    assert len(body) == 652
    return head(787) + body + item(3, 101) + item(2, 102)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "ranking": b"\0" + ranking(),
        "other": b"\1" + other(),
        "refusal": b"\1" + head(787) + b"\5",
        "icon": b"\2" + b"12=3=main_icon_1=opendialog*ui_activeDialog",
        "icon_findnpc": b"\2" + b"5=1=p=findnpc*4*22*22",
        "icon_bad": b"\2" + b"a=b=c",
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

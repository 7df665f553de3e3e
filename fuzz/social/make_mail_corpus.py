"""Writes the seeds of mail_messages_fuzz: a list of two mails, a detail with
one attached item, a take result and a new-mail count."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "mail_messages_fuzz")


def text(s, n):
    b = s.encode("gb2312")
    return b + b"\0" * (n - len(b))


def summary(i, accessory):
    s = struct.pack("<I", i) + text("系统", 48) + text("奖励%d" % i, 64) + struct.pack("<BBBIB", 0, accessory, 0, 1457352000, 1)
    assert len(s) == 124
    return s


def item(base):
    b = struct.pack("<QiBBB", 0x51, base, 3, 0, 1)
    return b + b"\0" * (636 - len(b))


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "list": b"\0" + struct.pack("<bi", 0, 2) + summary(7, 1) + summary(9, 0),
        "detail": b"\1" + struct.pack("<bI", 0, 7) + b"\0" * 16 + text("", 48) * 2 + struct.pack("<I", 0)
        + text("", 64) + text("欢迎<font color='#ff0000'>来</font>", 512) + struct.pack("<BbIhBBBi", 1, 0, 0, 0, 1, 0, 0, 1)
        + item(30001),
        "take": b"\2" + struct.pack("<bIhbI", 0, 7, 0, 0, 0) + b"\0" * 8 + struct.pack("<i", 1) + item(30001),
        "count": b"\3" + struct.pack("<I", 2),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

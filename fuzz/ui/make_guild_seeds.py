#!/usr/bin/env python3
"""Writes the seed corpus of guild_bag_fuzz: each guild warehouse reply of the
test server's tables as a valid received buffer, prefixed with its number."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))

import packets  # noqa: E402
import tables  # noqa: E402

SWORD = {"i64ItemID": "0900000000000001", "dwBaseID": 10202, "dwCount": 1, "Location": {"btLocation": 3}}
RING = {"i64ItemID": "0a00000000000001", "dwBaseID": 10503, "dwCount": 1, "Location": {"btLocation": 3}}

SAMPLES = {
    11010: {"btError": 0, "item": SWORD},
    11012: {"dwStoretype": 3, "items": [SWORD, RING]},
    11015: {"btError": 3},
    11019: {"btError": 0, "logs": [{"szName": "赵逍遥", "btAction": 0, "item": SWORD, "dwTime": 1777921200},
                                   {"szName": "钱无双", "btAction": 1, "item": RING, "dwTime": 1777925000}]},
}


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    reg = tables.load()
    for number, fields in sorted(SAMPLES.items()):
        body = reg.encode_body(number, fields)
        seed = struct.pack(">H", number) + packets.encode_plain(body)
        with open(os.path.join(out_dir, "%d_%s" % (number, reg.lookup(number).name)), "wb") as f:
            f.write(seed)
    print("%d seeds in %s" % (len(SAMPLES), out_dir))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "fuzz", "corpus", "guild_bag_fuzz"))

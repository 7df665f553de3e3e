#!/usr/bin/env python3
"""Writes the seed corpus of item_messages_fuzz: for each item message of the
test server's tables a valid received buffer (a plain packet as the server
would send it), prefixed with the message number. Base ids 1..4 are the fuzz
target's equipment, ring, orc soul and drug."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))

import packets  # noqa: E402
import tables  # noqa: E402


def entries(*triples):
    """Property entries as UnionData hex: source, type, value (6 bytes each)."""
    return "".join(struct.pack("<bbi", *t).hex() for t in triples)


SWORD = {"i64ItemID": "0900000000000001", "dwBaseID": 1, "dwCount": 1, "btNpPropertyCount": 3,
         "Location": {"btLocation": 1, "btIndex": 3},
         "UnionData": entries((1, 3, 120), (5, 4, 80), (1, 7, 300))}
POTION = {"i64ItemID": "0a00000000000000", "dwBaseID": 4, "dwCount": 7, "Location": {"btLocation": 3}}
SOUL = {"i64ItemID": "0b00000000000000", "dwBaseID": 3, "dwCount": 1, "dwEffId": 13,
        "btNpPropertyCount": 1, "UnionData": entries((2, 1, 5))}

SAMPLES = {
    770: {"btPosition": 3, "item": SOUL},
    771: {"btType": 3, "btPosition": 3, "nCount": 3, "items": [SWORD, POTION, SOUL]},
    778: {"btPosition": 3, "itemid": "0a00000000000000", "dwcount": 4},
}


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    reg = tables.load()
    count = 0
    for number, table in sorted(reg.by_number.items()):
        if number >> 8 != 3:
            continue
        body = reg.encode_body(number, SAMPLES.get(number, {}))
        seed = struct.pack(">H", number) + packets.encode_plain(body)
        with open(os.path.join(out_dir, "%d_%s" % (number, table.name)), "wb") as f:
            f.write(seed)
        count += 1
    print("%d seeds in %s" % (count, out_dir))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "fuzz", "corpus", "item_messages_fuzz"))

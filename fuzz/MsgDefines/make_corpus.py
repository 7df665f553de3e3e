#!/usr/bin/env python3
"""Writes the seed corpus of world_messages_fuzz: for each world message a
valid received buffer (a plain packet as the server would send it), encoded
from the test server's own tables, prefixed with the message number."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))

import packets  # noqa: E402
import tables  # noqa: E402

# Values beyond the defaults for the messages with tails.
SAMPLES = {
    516: {"dwTmpId": 5, "FeatureExArr": [{"dwbaseId": 88, "dwCount": 1, "dwTmpTime": 60},
                                         {"dwbaseId": 7, "dwCount": 2, "dwTmpTime": 0}]},
    569: {"btChatType": 8, "szName": "甲", "str": "你好 world"},
    572: {"dwTmpId": 9, "feature": {"CretType": {"btCretType": 3, "dwCretTypeId": 100},
                                    "szShowName": "鹿", "nLevel": 3}},
    573: {"dwTmpId": 10, "feature": {"job": 1, "sex": 2, "weapon": 5, "dress": 6, "szShowName": "乙"}},
    574: {"dwTmpId": 11, "szMasterName": "[x]丙", "feature": {"dwMasterTmpID": 10, "lifestate": 1}},
    575: {"dwTmpId": 12, "feature": {"dwpkSword": 2, "n_bo_AllFeature": 0x80000041, "dwVip": 256}},
    648: {"strmsg": "bag`3`hello"},
}


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    reg = tables.load()
    count = 0
    for number, table in sorted(reg.by_number.items()):
        if number >> 8 not in (2, 3):
            continue
        body = reg.encode_body(number, SAMPLES.get(number, {}))
        seed = struct.pack(">H", number) + packets.encode_plain(body)
        with open(os.path.join(out_dir, "%d_%s" % (number, table.name)), "wb") as f:
            f.write(seed)
        count += 1
    print("%d seeds in %s" % (count, out_dir))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "fuzz", "corpus", "world_messages_fuzz"))

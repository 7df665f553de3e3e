#!/usr/bin/env python3
"""Writes the seed corpus of login_messages_fuzz: for each answer of the login
road a valid received buffer (a plain packet as the server would send it),
encoded from the test server's own tables, prefixed with the index of the
message in the fuzz target's list."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))

import packets  # noqa: E402
import tables  # noqa: E402

# In the order of kNumbers in login_messages_fuzz.cpp.
NUMBERS = [258, 260, 262, 264, 265, 301, 304, 513, 517, 521, 522, 587, 600, 601]


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    reg = tables.load()
    count = 0
    for index, number in enumerate(NUMBERS):
        table = reg.by_number.get(number)
        if table is None:
            continue
        body = reg.encode_body(number, {})
        seed = struct.pack("B", index) + packets.encode_plain(body)
        with open(os.path.join(out_dir, "%d_%s" % (number, table.name)), "wb") as f:
            f.write(seed)
        count += 1
    print("%d seeds in %s" % (count, out_dir))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "fuzz", "corpus", "login_messages_fuzz"))

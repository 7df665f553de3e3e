"""Writes the seeds of consign_search_fuzz: market search results (7939) of
no, one and two listings, one announcing more listings than it holds and one
ending inside its second listing."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "consign_search_fuzz")


def listing(index, base, count, price, commission, left):
    item = struct.pack("<8si", bytes([index & 0xFF, 1, 0, 0, 0, 0, 0, 0]), base).ljust(636, b"\0")
    item = item[:20] + struct.pack("<i", count) + item[24:]
    rest = struct.pack("<I", index).ljust(704 - 636, b"\0") + struct.pack("<II", price, commission)
    rest = rest.ljust(728 - 636, b"\0") + struct.pack("<I", left)
    return (item + rest).ljust(1090, b"\0")


def result(total, page, kind, rows, count=None):
    body = struct.pack("<iibi", total, page, kind, len(rows) if count is None else count) + b"".join(rows)
    return struct.pack("<ibbBB", len(body) + 2, 0, 0, 31, 3) + body


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "empty": result(0, 0, 0, []),
        "one": result(1, 0, 0, [listing(7, 10301, 20, 120, 6, 90061)]),
        "two_shelf": result(2, 0, 1, [listing(8, 10004, 1, 5000, 250, 3600), listing(9, 30001, 5, 8, 1, 59)]),
        "announces_more": result(9, 1, 0, [listing(10, 10301, 1, 1, 1, 1)], count=2000000000),
        "cut_short": result(2, 0, 0, [listing(11, 10301, 1, 1, 1, 1), listing(12, 10301, 1, 1, 1, 1)])[:-500],
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

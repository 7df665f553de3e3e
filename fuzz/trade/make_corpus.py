"""Writes the seeds of trade_wire_fuzz: a valid encoding of each reader."""

import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "trade_wire_fuzz")


def head(number):
    return struct.pack("<iBBBB", 0, 0, 0, number >> 8, number & 0xFF)


def main():
    os.makedirs(OUT, exist_ok=True)
    item = struct.pack("<8si", bytes([3, 0, 0, 0, 0, 0, 0, 0]), 502).ljust(636, b"\0")
    seeds = {
        "offer": bytes([0]) + head(1028) + struct.pack("<IIi", 7, 0xFFFFFFFF, 0) + item + struct.pack("<i", 1),
        "complete": bytes([1]) + head(1031) + struct.pack("<ii", 300, 2)
        + b"".join(n.ljust(24, b"\0") + struct.pack("<i", 1) for n in (b"a", b"b")),
        "catalogue": bytes([2]) + head(1084) + struct.pack("<i", 1)
        + struct.pack("<IBIIbIIbbi", 30001, 0, 20, 0, 0, 0, 0, 1, 2, 1) + b"\0" * 253 + b"\0\0",
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

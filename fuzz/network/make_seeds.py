#!/usr/bin/env python3
"""Writes the seed corpus of packet_cutter_fuzz: valid server packets, one
read-size byte first (0 = all at once)."""
import os
import struct
import sys
import zlib

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "corpus", "packet_cutter_fuzz")
os.makedirs(out, exist_ok=True)


def pad(b):
    return b + b"\0" * (-len(b) % 8)


def body(number, fields=b""):
    return bytes([number >> 8, number & 0xFF]) + fields


def plain(b):
    return pad(struct.pack("<iBB", len(b), 0, 0) + b)


def compressed(b, declared=None):
    z = zlib.compress(b)
    return pad(struct.pack("<iBBi", len(z), 0, 128, len(b) if declared is None else declared) + z)


move = body(543, struct.pack("<IHHB", 0x1234, 100, 200, 3))
name = "战士".encode("gb2312").ljust(48, b"\0")
seeds = {
    "plain_empty": b"\0" + plain(body(521)),
    "plain_move": b"\0" + plain(move),
    "compressed_move": b"\0" + compressed(move),
    "compressed_name": b"\0" + compressed(body(514, struct.pack("<I", 7) + name + b"\1" * 40)),
    "three_in_one": b"\0" + plain(body(0x0301)) + compressed(body(0x0302, b"\3" * 40)) + plain(body(0x0303, b"\1\2\3")),
    "split_by_3": b"\3" + compressed(body(0x0210, bytes(range(256)) * 2)) + plain(body(0x0211, b"\x09")),
    "heartbeat": b"\1" + compressed(body(65534, b"\4\0")),
    "wrong_length_then_good": b"\0" + compressed(body(0x0501, b"\4" * 97), 100) + plain(body(0x0502, b"\7")),
}
for n, data in seeds.items():
    with open(os.path.join(out, n), "wb") as f:
        f.write(data)

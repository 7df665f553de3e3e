#!/usr/bin/env python3
"""Writes the seeds of battle_team_fuzz: valid bodies of each reader (a
selector byte, then the body), as the test server's tables encode them."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "corpus", "battle_team_fuzz")


def text(s, n=48):
    b = s.encode("gb2312")[:n]
    return b + bytes(n - len(b))


def team(name, leader, cur=3, maximum=5):
    return (struct.pack("<I", 7) + text(name) + struct.pack("<I", 1) + bytes(8) + struct.pack("<II", 0, maximum)
            + text("") + struct.pack("<III", cur, cur, 100) + text(leader) + struct.pack("<Ibb", 0, 0, 1)
            + struct.pack("<III", 4, 2, 9000))


def member(name, job=1, ready=1):
    return text(name) + struct.pack("<bbII", job, 0, 50, 0) + text("") + struct.pack("<IIBb", 1000, 0, 1, ready)


def applicant(name):
    return text(name) + struct.pack("<bbIBII", 1, 2, 40, 1, 0, 777)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "page": b"\x00" + struct.pack("<bIIi", 0, 3, 1, 2) + team("甲队", "甲") + team("乙队", "乙", 5, 5),
        "info": b"\x01" + struct.pack("<b", 0) + team("猛虎", "甲") + struct.pack("<i", 2) + member("甲") + member("乙", 2, 0),
        "applied": b"\x02" + struct.pack("<i", 1) + team("甲队", "甲"),
        "applicants": b"\x03" + struct.pack("<iiii", 1, 1, 2, 2) + applicant("丙") + applicant("丁"),
        "handler_info": b"\x04\x01" + struct.pack("<b", 0) + team("猛虎", "甲") + struct.pack("<i", 1) + member("甲"),
        "empty": b"\x00" + struct.pack("<bIIi", 0, 0, 0, 0),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Writes the seeds of quest_messages_fuzz from the test server's tables: a
created quest, progress with a new target text, a status, a login list of two
quests, a ring quest for its panel and a quest text with links."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "testserver"))

import tables  # noqa: E402

OUT = os.path.join(HERE, "..", "corpus", "quest_messages_fuzz")
LINK = "<a href=\"event:findnpc`1001`46`44\">老兵</a><a href='event:sendluapack`a`1'>x</a>"


def record(qid, qtype, status):
    return {"id": qid, "questtype": qtype, "queststatus": status, "questname": "斩妖",
            "dis": "说明~~隐藏", "targetdis": LINK, "jiangli": "<i id='30001' co='5'/>", "star": 3}


def main():
    reg = tables.load()
    seeds = {
        "create": (0, 2306, {"info": record(1, 0, 0)}),
        "doing": (1, 2307, {"id": 1, "queststatus": 2, "szKillID": "1001", "targetdis": LINK}),
        "finish": (2, 2308, {"id": 1, "queststatus": 3}),
        "login": (3, 2311, {"infos": [record(1, 0, 1), record(20, 5, 1)]}),
        "ring": (4, 2331, {"location": 1, "info": record(20, 5, 0)}),
    }
    os.makedirs(OUT, exist_ok=True)
    for name, (selector, number, fields) in seeds.items():
        body = reg.encode_body(number, fields)  # the two number bytes first
        data = bytes([selector]) + b"\0" * 6 + body
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    with open(os.path.join(OUT, "links"), "wb") as f:
        f.write(bytes([5]) + LINK.encode("utf-8"))


if __name__ == "__main__":
    main()

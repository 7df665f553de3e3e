"""The demo world's ranking board: a fixed list of players for each rank type,
answered a page of eight at a time (message 8214, tables/ranking.py).

A request names the rank type and the page, from 1; the reply carries the
whole ranking's length (nPage), the page it answers (nNowPage) and that page's
entries. A page past the end answers with no entries.
"""

NUMBER = 8214
ROWS = 8
# Entries of each rank type: level (0, 7, 8, 9), wing (22), god equipment (23).
LENGTHS = {0: 30, 7: 30, 8: 12, 9: 5, 22: 9, 23: 3}

SURNAMES = "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏"
GIVEN = ["逍遥", "无双", "傲天", "凌云", "清风", "明月", "飞雪", "惊鸿", "长歌", "问天"]
GUILDS = ["", "龙腾", "凤舞", "天下会"]


def entry(rank_type, place):
    """The entry at place (from 0) of a ranking."""
    name = SURNAMES[(place * 7 + rank_type) % len(SURNAMES)] + GIVEN[(place + rank_type) % len(GIVEN)]
    return {
        "szName": name,
        "dwLevel": max(1, 80 - place * 2),
        "btJob": 1 + place % 3,
        "dwOnlyId": float(1000 + place),
        "szGuildName": GUILDS[place % len(GUILDS)],
        "nNowRankNum": place,
        "nLastRankNum": place,
        "btIsOnline": 1 if place % 2 == 0 else 0,
        "btShenyilevel": max(0, 10 - place),
        "btShenzhuanglevel1": max(0, 6 - place),
        "btShenzhuanglevel2": max(0, 3 - place),
    }


def reply(fields):
    rank_type = int(fields.get("btType", 0))
    page = int(fields.get("nPage", 0))
    total = LENGTHS.get(rank_type, 0)
    entries = []
    if page >= 1:
        entries = [entry(rank_type, p) for p in range((page - 1) * ROWS, min(page * ROWS, total))]
    return (NUMBER, {"btErrorCode": 0, "btType": rank_type, "nPage": total, "nNowPage": max(0, min(page, 255)),
                     "entries": entries})

"""The consignment market, the shop's purchases and the yuanbao pages'
script calls of the demo world (the scenario's "market" key switches them on).

Market (command group 31): a search (7937) or a page (7938) is answered with a
page of five listings (7939) of the market (kind 0, the other sellers' and the
player's) or of the player's own shelf (kind 1). A sale (7940) takes the
count out of the bag (778, or 769 for the whole stack), charges the listing
fee of its duration in gold (566) and shelves the item; a purchase (7942)
charges the price and the commission (566) and delivers the item into the
bag (771, an added item); a take-off (7946) gives the item back the same
way. A listing bought or taken off leaves every list.

Shop (1086): the entry's price times the count is charged in its currency
(566 for gold, 576 for yuanbao) and the item delivered; the result (1065,
action 16) is 0, or 4 for an unknown entry and 2 for too little money.

Script calls answered (2330): the lottery's draws (charged in yuanbao, the
balance 600; too few yuanbao draw nothing), claims and records, the
exchange's catalogue and exchanges, the VIP status and claims, and the first
and daily top-up gifts' states and claims, each as the dialog payload of its
reply target (2329).
"""

import re

FEES = {12: 1000, 24: 2000, 48: 5000}
SELLERS = [
    (50001, 10301, 20, 120, 6, 3 * 86400 + 3600),
    (50002, 10004, 1, 5000, 250, 86400 + 3661),
    (50003, 30001, 50, 8, 1, 3600),
    (50004, 10701, 1, 26000, 1300, 7200),
    (50005, 30002, 30, 9, 1, 59),
    (50006, 10501, 1, 3200, 160, 5 * 3600),
    (50007, 10302, 5, 300, 15, 12 * 3600),
]
KINDS = {10301: 11, 10302: 11, 10004: 2, 10701: 2, 10501: 2, 30001: 0, 30002: 0}
# The lottery's price in yuanbao by the number of draws (as its page shows them).
DRAW_COST = {1: 100, 5: 480, 10: 900}
PRIZES = [(10301, 2), (30001, 5), (10004, 1), (30002, 3), (10701, 1), (40001, 1)]
CATALOGUE = ["101&10002=1&0=30", "102&10001=1&30001=1-0=10", "103&10003=1&30001=1-0=10", "305&10701=1&0=80",
             "401&10002=1&0=400", "512&30001=5&0=5", "513&10301=1&20017=1-0=12"]
CALL = re.compile(r"^(\w+)\((.*)\)$")
PAGE = 5


class Market:
    def __init__(self, world, spec):
        self.world = world
        self.on = bool(spec)
        self.gold = 1000
        self.yuanbao = int(spec.get("yuanbao", 50)) if isinstance(spec, dict) else 50
        self.next_index = 60001
        self.listings = {i: {"seller": "other", "base": b, "count": c, "price": p, "commission": k, "left": t}
                         for i, b, c, p, k, t in SELLERS}
        self.next_item = 0x0A00000000000000
        self.warehouse = ["10301=2", "30001=5", "10004=1"]
        self.points = 120
        self.vip_claims = ["0", "1", "2", "1", "1"]
        self.first_state = 0
        self.daily = [1, 0, 2, 2, 2]

    # ---- helpers -------------------------------------------------------

    def _bag(self):
        inv = self.world.server.inventory
        bags = [self.world.bag] + ([inv.bag] if inv is not None else [])
        return bags

    def _deliver(self, base, count):
        item = self.next_item.to_bytes(8, "little").hex()
        self.next_item += 1
        used = {cell for bag in self._bag() for _, _, cell in bag.values()}
        cell = 0
        while cell in used:
            cell += 1
        self.world.bag[item] = [base, count, cell]
        return (771, {"btType": 1, "btPosition": 3, "items": [
            {"i64ItemID": item, "dwBaseID": base, "dwCount": count, "Location": {"btLocation": 3, "btIndex": cell}}]})

    def _gold(self, delta):
        self.gold += delta
        return (566, {"nGold": self.gold, "nChanged": delta, "boMax": False})

    def _listing(self, index, l):
        return {"item": {"i64ItemID": "%016x" % index, "dwBaseID": l["base"], "dwCount": l["count"],
                         "Location": {"btLocation": 3}},
                "dwIndex": index, "dwConsignPrice": l["price"], "dwCommission": l["commission"],
                "tLeftTime": l["left"], "szSeller": "玩家" if l["seller"] == "me" else "卖家"}

    def _page(self, kind, page, kind_filter=None):
        rows = [(i, l) for i, l in sorted(self.listings.items())
                if (kind == 1 and l["seller"] == "me") or
                (kind == 0 and (kind_filter in (None, 0) or KINDS.get(l["base"], 0) == kind_filter))]
        pages = max(1, (len(rows) + PAGE - 1) // PAGE)
        page = max(0, min(page, pages - 1))
        shown = rows[page * PAGE:(page + 1) * PAGE]
        return (7939, {"nTotalSize": len(rows), "nCurPage": page, "btType": kind, "nCount": len(shown),
                       "consignItems": [self._listing(i, l) for i, l in shown]})

    # ---- group 31 and the shop -----------------------------------------

    def answer(self, number, f):
        if not self.on:
            return []
        if number == 7937:
            self.filter = f.get("wType", 0)
            return [self._page(0, 0, self.filter)]
        if number == 7938:
            kind = f.get("btType", 0)
            return [self._page(kind, f.get("nPage", 0), getattr(self, "filter", 0))]
        if number == 7940:
            return self._sell(f)
        if number == 7942:
            l = self.listings.get(f.get("dwIndex", 0))
            cost = l["price"] + l["commission"] if l else 0
            if l is None or l["seller"] == "me" or cost > self.gold:
                return []
            del self.listings[f["dwIndex"]]
            return [self._gold(-cost), self._deliver(l["base"], l["count"])]
        if number == 7946:
            l = self.listings.get(f.get("dwIndex", 0))
            if l is None or l["seller"] != "me":
                return []
            del self.listings[f["dwIndex"]]
            return [self._deliver(l["base"], l["count"]), self._page(1, 0)]
        return []

    def _sell(self, f):
        item, count, hours = f.get("i64Id", ""), f.get("dwCount", 0), f.get("Minute", 0) // 60
        fee = FEES.get(hours)
        for bag in self._bag():
            held = bag.get(item)
            if held is None:
                continue
            if fee is None or count <= 0 or count > held[1] or fee > self.gold or f.get("dwPrice", 0) <= 0:
                return []
            self.listings[self.next_index] = {"seller": "me", "base": held[0], "count": count,
                                              "price": f["dwPrice"] * count, "commission": 0, "left": hours * 3600}
            self.next_index += 1
            held[1] -= count
            if held[1] > 0:
                out = [(778, {"btPosition": 3, "itemid": item, "dwcount": held[1]})]
            else:
                del bag[item]
                out = [(769, {"btPosition": 3, "i64Id": item})]
            return out + [self._gold(-fee)]
        return []

    def shop(self, number, f, catalogue):
        if not self.on or number != 1086:
            return None
        entry = next((e for e in catalogue if e[0] == f.get("dwBaseID") and e[1] == f.get("btType")), None)
        count = f.get("nCount", 0)
        if entry is None or not 1 <= count <= 100:
            return [(1065, {"btActionType": 16, "btCancelType": 4})]
        cost = entry[3] * count
        if entry[2] == 1:
            if cost > self.gold:
                return [(1065, {"btActionType": 16, "btCancelType": 2})]
            charge = self._gold(-cost)
        else:
            if cost > self.yuanbao:
                return [(1065, {"btActionType": 16, "btCancelType": 2})]
            self.yuanbao -= cost
            charge = (576, {"dwLevel": self.world.level, "i64NowExp": self.world.exp,
                            "i64MaxExp": self.world.cfg["max_exp"], "nNowHp": self.world.ability.get("nMaxHP", 0),
                            "nNowMp": self.world.ability.get("nMaxMP", 0), "dwGold": self.gold,
                            "dwZhuGold": self.yuanbao})
        return [charge, self._deliver(entry[0], count), (1065, {"btActionType": 16, "btCancelType": 0})]

    # ---- script calls ---------------------------------------------------

    def call(self, text):
        """Answers (texts of 2329) to a script call of the yuanbao pages; None for another call."""
        if not self.on:
            return None
        m = CALL.match(text)
        if not m:
            return None
        fn, args = m.group(1), m.group(2).split(",")
        d = "opendialog`"
        if fn == "cangbaoge_shangxianfasong":
            return [d + "control`7+%d+%s" % (self.points, "+".join(self.warehouse))]
        if fn == "cangbaoge_getrecord":
            return [d + "treasuredialog`7+[3区]青龙=10701+白虎=10004+朱雀=10301"]
        if fn == "cangbaoge_choujiang":
            n = int(args[0]) if args[0].isdigit() else 1
            cost = DRAW_COST.get(n)
            if cost is None or cost > self.yuanbao:
                return []
            self.yuanbao -= cost
            self.world.send([(600, {"dwZhuGold": self.yuanbao, "nChanged": -cost})])
            won = [PRIZES[(len(self.warehouse) + k) % len(PRIZES)] for k in range(n)]
            self.warehouse += ["%d=%d" % w for w in won]
            self.points += n * 10
            return [d + "treasuredialog`4+%d+%s" % (self.points, "+".join("%d=%d" % w for w in won)),
                    d + "control`8+玩家+%d+%d" % won[0]]
        if fn == "cangbaoge_lingqu":
            if args[0] == "0":
                claimed = list(range(1, len(self.warehouse) + 1))
            else:
                claimed = sorted({int(p) for p in args[1].split("+") if p.isdigit()
                                  and 1 <= int(p) <= len(self.warehouse)})
            replies = []
            for p in sorted(claimed, reverse=True):
                base, count = (int(v) for v in self.warehouse.pop(p - 1).split("="))
                replies.append(self._deliver(base, count))
            self.world.send(replies)
            return [d + "treasuredialog`5+" + "+".join(str(p) for p in claimed)]
        if fn == "cangbaoge_getjifenrecord":
            return [d + "treasure2dialog`1+玄武=10701+麒麟=30001"]
        if fn == "cbg_jifen":
            if args[0] == "0":
                return [d + "treasure2dialog`3+%d+%s" % (self.points, "+".join(CATALOGUE))]
            cost = next((int(e.split("&")[2].split("=")[-1]) for e in CATALOGUE if e.startswith(args[0] + "&")), None)
            if cost is None or cost > self.points:
                return [d + "treasure2dialog`4+%d" % self.points]
            self.points -= cost
            return [d + "treasure2dialog`4+%d" % self.points, d + "control`16+玩家+10701+1"]
        if fn == "vip_dengjijianglilingqu":
            if args[0] == "vipDialog`2" and len(args) > 1 and args[1].isdigit():
                lv = int(args[1])
                if 1 <= lv <= len(self.vip_claims) and self.vip_claims[lv - 1] == "0":
                    self.vip_claims[lv - 1] = "2"
                    return [d + "vipDialog`2"]
                return []
            return [d + "vipDialog`1+3+350+1000+" + "+".join(self.vip_claims)]
        if fn == "vip_shuangbeilingqu":
            return []
        if fn == "shouchong_sys":
            gifts = "10001=1=1-30001=20=1-10401=1=1=5"
            if args[0] == "control`25":
                return [d + "control`25+%d+%s" % (self.first_state, gifts)]
            if args[0] == "FirstTopUpDialog`2":
                if self.first_state == 0:
                    self.first_state = 1
                    return [d + "FirstTopUpDialog`2+99"]
                return [d + "FirstTopUpDialog`2+0"]
            return [d + "FirstTopUpDialog`1+%d" % self.first_state]
        if fn == "meirichongzhi_sys":
            if args[0] == "DailyTopUpDialog`2" and len(args) > 1 and args[1].isdigit():
                t = int(args[1])
                if 1 <= t <= 5 and self.daily[t - 1] == 0:
                    self.daily[t - 1] = 1
            sub = "26" if args[0] == "control`26" else ("2" if args[0] == "DailyTopUpDialog`2" else "1")
            target = "control`" if sub == "26" else "DailyTopUpDialog`"
            lists = "+".join("%d-40001=%d=1-30001=%d=1" % (t, t, t * 5) for t in range(1, 6))
            return [d + target + "%s+250+%s+%s" % (sub, "+".join(str(s) for s in self.daily), lists)]
        return None

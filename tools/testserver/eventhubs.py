"""The demo world's celebration, wonderful-event and hundred-server hubs,
answered to their script calls (2330) as dialog script messages (2329), with
their HUD red-dot codes (31, 46 and 47) at entry and after every claim.

Celebration kinds listed: 1 the charge event (its time runs down from the
server's start), 2 login awards (seven days, claimable up to the open day),
4 consumption returns (the number shown is the yuanbao spent), 5 the shop
(rows bought), 6 daily awards (today's row is the open day's). Rows: 0 can,
1 done, 2 not yet; a claim of a row in state 0 makes it 1.

Wonderful kinds listed: 7 rush purchase, 1 daily top-up rows, 4 a ranking,
9 the gift bag, 11 exchange, 15 mystery shop, 17 turntable (6 bets, sectors
in turn 3, 6, 1, 8, ...), 14 gold party, 16 treasure.

Hundred-server kinds listed: 1 charge tiers (250 charged of 100 and 500), 9
the revelry ladder (score 260 of 100 to 500), 3 fight rank, 8 castle siege,
6 mystery shop, 2 the event map, 5 treasure.
"""

import time

CB = "YunCelebrationDialog"
WD = "YunWonderfulDailog"
HS = "YunHundredSerDialog"

OPEN_DAY = 3
CB_KINDS = [1, 2, 4, 5, 6]
CB_FN = {1: "kaifuqingdian_chongzhi", 2: "kaifuqingdian_denglu", 3: "kaifuqingdian_dengji",
         4: "kaifuqingdian_xiaofei", 5: "kaifuqingdian_shangdian", 6: "kaifuqingdian_meiri"}
CB_ITEMS = ["30001=10=1-10301=1", "40002=2=1-30001=5", "10301=3-40002=1=1-30001=20"]
CB_DES = {2: "登录有礼&开服期间每日登录即可领取对应天数的奖励",
          4: "消费返利&<font color='#ffe9a0'>活动期间累计消费元宝达到额度即可领取返利</font>",
          5: "庆典商店&庆典期间限购，每种商品限购一次",
          6: "每日好礼&每天可领取当天的好礼，过期不可补领"}
CB_CHARGE_LENGTH = 3725


def _call(call):
    name, _, rest = call.partition("(")
    args = rest[:-1] if rest.endswith(")") else rest
    target, _, sub = args.partition("`")
    return name, target, (sub.split(",") if sub else [])


class Celebration:
    def __init__(self, clock=time.monotonic):
        self.clock = clock
        self.start = clock()
        self.rows = {
            2: [0 if d <= OPEN_DAY else 2 for d in range(1, 8)],
            4: [1, 0, 0, 2, 2, 2, 2, 2],
            5: [0, 1, 0, 0],
            6: [1 if d < OPEN_DAY else (0 if d == OPEN_DAY else 2) for d in range(1, 8)],
        }
        self.spent = 1280

    def dots(self):
        return "".join("+%d=%d" % (k, int(0 in v)) for k, v in sorted(self.rows.items()))

    def on_enter(self):
        return ["opendialog`control`31" + self.dots()]

    def _to(self, payload):
        return "opendialog`%s`%s" % (CB, payload)

    def _defs(self, kind):
        n = len(self.rows[kind])
        out = []
        for i in range(n):
            kind_type = "gm" if kind == 5 else "lq"
            if kind in (2, 6):
                name = "第%d天" % (i + 1)
            elif kind == 4:
                name = "累计消费<font color='#7cff7c'>%d</font>元宝" % ((i + 1) * 500)
            else:
                name = "庆典礼包%d" % (i + 1)
            out.append("%d-%s-%d-%s-%s" % (i + 1, kind_type, i + 1, name, CB_ITEMS[i % len(CB_ITEMS)]))
        return out

    def answer(self, call):
        name, target, p = _call(call)
        first = p[0] if p else ""
        if name == "kaifuqingdian_tubiao" and first == "0":
            return [self._to("0" + "".join("+%d" % k for k in CB_KINDS))]
        if name == "kaifuqingdian_kelingqujiangli":
            if target == CB and first == "99":
                return [self._to("99" + self.dots())]
            return ["opendialog`control`31" + self.dots()]
        if target != CB:
            return []
        kind = int(first) if first.isdigit() else 0
        if CB_FN.get(kind) != name:
            return []
        if kind == 1:
            return [self._to("1+%d" % max(0, int(CB_CHARGE_LENGTH - (self.clock() - self.start))))]
        if kind not in self.rows:
            return []
        rows = self.rows[kind]
        key = p[1] if len(p) > 1 else "0"
        if key.isdigit() and 1 <= int(key) <= len(rows) and rows[int(key) - 1] == 0:
            rows[int(key) - 1] = 1
        states = "".join("+%d=%d" % (i + 1, s) for i, s in enumerate(rows))
        head = "%d+%d+%d" % (kind, OPEN_DAY, self.spent)
        if key == "0":
            return [self._to(head + states + "+" + CB_DES[kind] + "".join("+" + d for d in self._defs(kind)))]
        return [self._to(head + states)]


class EventHubs:
    """The three hubs, one answer per call."""

    def __init__(self, clock=time.monotonic):
        self.hubs = [Celebration(clock)]

    def on_enter(self):
        return [t for h in self.hubs for t in h.on_enter()]

    def answer(self, call):
        for h in self.hubs:
            out = h.answer(call)
            if out:
                return out
        return []

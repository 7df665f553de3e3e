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

import hubs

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
            # Thresholds 500, 1000, ... against the 1280 spent: the first two
            # reached (one claimed), the rest not yet.
            4: [1, 0, 2, 2, 2, 2, 2, 2],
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


WD_KINDS = [7, 1, 4, 9, 11, 15, 17, 14, 16]
WD_RUSH = [("188元宝", "30001=10=1"), ("288元宝", "40002=2=1"), ("588元宝", "10301=5")]
WD_EXCHANGE = ["30001=5-40002=1-10301=1", "30001=10-10301=2"]
WD_DAILY = [("100", "30001=5-10301=1=1"), ("500", "40002=2=1-30001=10"), ("1000", "10301=5-40002=5")]
WD_RANK = [("1", "40002=10=1-10301=5"), ("2", "40002=5=1"), ("3", "30001=50")]
WD_SHOP = [("12", "30001=1=1", "88元宝"), ("13", "10301=5", "120元宝"), ("14", "40002=2=1", "300元宝")]
WHEEL = ["30001=10", "10301=1=1", "40002=2", "30001=50", "10301=3", "40002=1=1", "30001=100", "10301=5"]
WHEEL_ORDER = [3, 6, 1, 8, 4, 7, 2, 5]
WD_LENGTH = 86400


class Wonderful:
    def __init__(self, clock=time.monotonic):
        self.clock = clock
        self.start = clock()
        self.rush = [0, 0, 2]
        self.exchange = [1, 0]
        self.daily = [0, 1, 1]
        self.rank = [0, 1, 1]
        self.bag = 0
        self.shop = {k: 0 for k, _, _ in WD_SHOP}
        self.shop_refresh = self.start
        self.bets = 6
        self.spins = 0

    def dots(self):
        return "+7=%d+1=%d+4=%d+9=%d+11=%d" % (int(0 in self.rush), int(0 in self.daily), int(0 in self.rank),
                                                 int(self.bag == 0), int(1 in self.exchange))

    def on_enter(self):
        return ["opendialog`control`46" + self.dots()]

    def _to(self, payload):
        return "opendialog`%s`%s" % (WD, payload)

    @staticmethod
    def _mark(rows, second, can=0, done=2):
        n = int(second) if second.isdigit() else 0
        if 1 <= n <= len(rows) and rows[n - 1] == can:
            rows[n - 1] = done

    def answer(self, call):
        name, target, p = _call(call)
        first = p[0] if p else ""
        second = p[1] if len(p) > 1 else ""
        if name == "Wonderful_viewControl" and first == "0":
            return [self._to("0" + "".join("+%d" % k for k in WD_KINDS))]
        if name == "Wonderful_shifoulingqu":
            if target == WD and first == "99":
                return [self._to("99" + self.dots())]
            return ["opendialog`control`46" + self.dots()]
        if target != WD:
            return []
        if name == "Wonderful_shengyushijian" and first == "98":
            return [self._to("98+%d" % max(0, int(WD_LENGTH - (self.clock() - self.start))))]
        if name == "Wonderful_xianshiqianggou" and first == "7":
            self._mark(self.rush, second)
            return [self._to("7" + "".join("+%d" % v for v in self.rush) + "".join("+%s-%s" % r for r in WD_RUSH)
                             + "+限时抢购+每种礼包限购一次")]
        if name == "Wonderful_duihuan_system" and first == "11":
            self._mark(self.exchange, second, 1, 0)
            return [self._to("11" + "".join("+%d" % v for v in self.exchange) + "".join("+" + e for e in WD_EXCHANGE)
                             + "+精彩兑换+消耗材料兑换珍稀道具")]
        if name == "Wonderful_meirichongzhi" and first == "1":
            self._mark(self.daily, second)
            return [self._to("1+0" + "".join("+%d" % v for v in self.daily) + "".join("+%s-%s" % d for d in WD_DAILY)
                             + "+每日充值+每日充值达到额度即可领取")]
        if name == "Wonderful_Haoli" and first == "3":
            self._mark(self.rank, second)
            holders = ["[3区]龙傲天", "null", "无名"]
            states = "".join("+%s=%d=%s" % (r[0], s, h) for r, s, h in zip(WD_RANK, self.rank, holders))
            return [self._to("3+0+0" + states + "".join("+%s-%s" % r for r in WD_RANK))]
        if name == "Wonderful_QuanmingLibao" and first == "9":
            if second == "1" and self.bag == 0:
                self.bag = 2
            return [self._to("9+%d+30001=20-10301=2=1-40002=1" % self.bag)]
        if name in ("Wonderful_huodong_shengmishangdian", "Wonderful_shenmishangdian_shuaxin") and first == "15":
            if name == "Wonderful_shenmishangdian_shuaxin":
                self.shop = {k: 0 for k in self.shop}
                self.shop_refresh = self.clock()
            elif second in self.shop and self.shop[second] == 0:
                self.shop[second] = 2
            refresh = max(0, int(3700 - (self.clock() - self.shop_refresh)))
            return [self._to("15" + hubs.shop_page(self.shop, WD_SHOP, refresh, "<font color='#ffcc00'>神秘商店定时刷新</font>"))]
        if name == "Wonderful_zhuanpan_sys" and first == "17":
            records = "+[2区]青龙=30001=50+白虎=10301=3"
            return [self._to("17+0+%d+%d+%d+%d%s+%s" % (self.bets, self.spins, self.bets, 1 if self.bets else 0, records,
                                                         "-".join(WHEEL)))]
        if name == "Wonderful_zhuanpan_sys" and first == "18":
            if self.bets <= 0:
                return []
            self.bets -= 1
            sector = WHEEL_ORDER[self.spins % len(WHEEL_ORDER)]
            self.spins += 1
            item_id, count = WHEEL[sector - 1].split("=")[:2]
            return [self._to("18+%d+%d+%d+%d+%s+%s" % (self.bets, self.spins, self.bets, sector, item_id, count))]
        return []


HS_KINDS = [1, 9, 3, 8, 6, 2, 5]
HS_LENGTH = 172800
HS_SHOP = [("7", "30001=1=1", "88元宝"), ("8", "10301=5", "120元宝"), ("9", "40002=2=1", "300元宝"), ("10", "30001=10", "50元宝")]


class Hundred:
    def __init__(self, clock=time.monotonic):
        self.clock = clock
        self.start = clock()
        self.charged = 250
        self.tiers = [0, 1]
        self.score = 260
        self.ladder = [2, 0, 1, 1, 1]
        self.rank = 0
        self.siege = 1
        self.shop = {k: 0 for k, _, _ in HS_SHOP}
        self.shop_refresh = self.start

    def dots(self):
        return "+1=%d+9=%d+3=%d" % (int(0 in self.tiers), int(0 in self.ladder), int(self.rank == 0))

    def on_enter(self):
        return ["opendialog`control`47" + self.dots()]

    def _to(self, payload):
        return "opendialog`%s`%s" % (HS, payload)

    def answer(self, call):
        name, target, p = _call(call)
        first = p[0] if p else ""
        second = p[1] if len(p) > 1 else ""
        if name == "BaiFuHuoDongViewControl" and first == "0":
            return [self._to("0" + "".join("+%d" % k for k in HS_KINDS))]
        if name == "BaiFuqingdian_kelingqujiangli":
            if target == HS and first == "99":
                return [self._to("99" + self.dots())]
            return ["opendialog`control`47" + self.dots()]
        if name == "BaiFushuaguai_enter":
            return []
        if target != HS:
            return []
        if name == "BaiFuhuodong_shijian" and first == "98":
            return [self._to("98+%d" % max(0, int(HS_LENGTH - (self.clock() - self.start))))]
        if name == "BaiFu_meirichongzhi" and first == "1":
            n = int(second) if second.isdigit() else 0
            if 1 <= n <= 2 and self.tiers[n - 1] == 0:
                self.tiers[n - 1] = 2
            states = "".join("+%d" % v for v in self.tiers)
            defs = "+1-30001=20-10301=2=1-40002=1+2-40002=5=1-10301=5+100+500"
            return [self._to("1+%d%s%s" % (self.charged, states, defs if second == "0" else ""))]
        if name == "BaiFu_xunbao_dakai" and first == "9":
            n = int(second) if second.isdigit() else 0
            if 1 <= n <= 5 and self.ladder[n - 1] == 0:
                self.ladder[n - 1] = 2
            states = "".join("+%d" % v for v in self.ladder)
            defs = "+100-30001=5+200-10301=1=1+300-40002=2+400-30001=20+500-40002=5=1+狂欢寻宝+寻宝积分达到要求即可领取奖励"
            return [self._to("9+%d%s%s" % (self.score, states, defs if second == "0" else ""))]
        if name == "BaiFuFightRank" and first == "3":
            if second == "1" and self.rank == 0:
                self.rank = 2
            return [self._to("3+%d+1=[5区]战神+2=<b>刀锋</b>+3=+40002=10=1+<font color='#ffe9a0'>战力前三名的玩家可领取</font>" % self.rank)]
        if name == "BaiFu_gongchengzhan" and first == "8":
            if second == "1" and self.siege == 0:
                self.siege = 2
            return [self._to("8+%d+30001=5=1-10301=2-40002=1+攻城战胜利行会全体成员可领取+每位成员仅可领取一次" % self.siege)]
        if name in ("BaiFu_huodong_shengmishangdian", "BaiFu_shenmishangdian_shuaxin") and first == "6":
            if name == "BaiFu_shenmishangdian_shuaxin":
                self.shop = {k: 0 for k in self.shop}
                self.shop_refresh = self.clock()
            elif second in self.shop and self.shop[second] == 0:
                self.shop[second] = 2
            refresh = max(0, int(600 - (self.clock() - self.shop_refresh)))
            states = "".join("+%s=%d" % (k, self.shop[k]) for k, _, _ in HS_SHOP)
            items = "".join("+%s-%s" % (k, item) for k, item, _ in HS_SHOP)
            prices = "".join("+%s-0=%s" % (k, price) for k, _, price in HS_SHOP)
            return [self._to("6+0+%d%s%s%s+%s" % (refresh, states, items, prices, "神秘商店每10分钟刷新一次"))]
        return []


class EventHubs:
    """The three hubs, one answer per call."""

    def __init__(self, clock=time.monotonic):
        self.hubs = [Celebration(clock), Wonderful(clock), Hundred(clock)]

    def on_enter(self):
        return [t for h in self.hubs for t in h.on_enter()]

    def answer(self, call):
        for h in self.hubs:
            out = h.answer(call)
            if out:
                return out
        return []

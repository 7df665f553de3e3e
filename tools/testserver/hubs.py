"""The demo world's event hubs: the merge-server hub and the festival hub,
answered to their script calls (2330) as dialog script messages (2329), with
their HUD red-dot codes (42 and 45) at entry and after every claim.

Merge-server kinds listed: 3 castle siege, 4 mystery shop, 5 limited
purchases, 6 daily charge gift, 2 a monster map. Festival kinds listed: 9
online gift (three rows: claimable, then two not reached), 3 all-people
gift, 29 the turntable, 27 the mystery shop, 10 three rush purchases, 17
three festival gifts (the third not claimable), 2 and 6 festival maps, 14
the merchant, 28 treasure, 13 a notice page. The turntable gives 5 bets;
each wins the next sector in turn (3, 6, 1, 8, 4, ...). Every kind's time runs down from the start of
the server (the events last from an hour and a bit to three days).

States: siege 0 claimable, 2 claimed; shop rows 0 buyable, 2 bought (a
refresh makes them buyable again and restarts the shop's 10-minute refresh
countdown); purchases 0 buyable, 2 bought; charge gift 2 not charged yet,
0 claimable, 1 claimed (a claim in state 0 makes it 1).
"""

import time

MERGE = "YunMergeSerDialog"
FEST = "YunFestivalDialog"

MERGE_KINDS = [3, 4, 5, 6, 2]
FEST_KINDS = [9, 3, 29, 27, 10, 17, 2, 6, 14, 28, 13]
# Seconds each kind runs from the server's start.
LENGTH = {3: 3725, 4: 86400, 5: 7200, 6: 36000, 2: 5400, 9: 3725, 13: 259200, 14: 600, 28: 172800,
          10: 7200, 17: 86400, 27: 86400}
RUSH = [("188元宝", "30001=10=1"), ("288元宝", "40002=2=1"), ("588元宝", "10301=5")]
FGIFT = [("1", "30001=5", "40002=1-10301=1"), ("2", "30001=10", "40002=2=1-10301=2"), ("3", "30001=20", "40002=5=1")]
ONLINE = [(10, "30001=5"), (30, "10301=1=1"), (60, "40002=1")]
SHOP = [("7", "30001=1=1", "88元宝"), ("8", "10301=5", "120元宝"), ("9", "40002=2=1", "300元宝"), ("10", "30001=10", "50元宝")]
WHEEL = ["30001=10", "10301=1=1", "40002=2", "30001=50", "10301=3", "40002=1=1", "30001=100", "10301=5"]
WHEEL_ORDER = [3, 6, 1, 8, 4, 7, 2, 5]
SIEGE = ("30001=5=1-10301=2-40002=1", "攻城战胜利行会全体成员可领取", "<font color='#ffcc00'>每位成员仅可领取一次</font>")



def shop_page(shop, catalogue, refresh, note):
    """A mystery shop's page after its kind number: the seconds to the next
    refresh, each key's state, item and price, and the note."""
    states = "".join("+%s=%d" % (k, shop[k]) for k, _, _ in catalogue)
    items = "".join("+%s-%s" % (k, item) for k, item, _ in catalogue)
    prices = "".join("+%s-0=%s" % (k, price) for k, _, price in catalogue)
    return "+0+%d%s%s%s+%s" % (refresh, states, items, prices, note)

class Hubs:
    def __init__(self, clock=time.monotonic):
        self.clock = clock
        self.start = clock()
        self.siege = 0
        self.shop = {key: 0 for key, _, _ in SHOP}
        self.shop_refresh = self.start
        self.limits = {1: 0, 2: 2, 3: 0, 4: 0}
        self.charge = 2
        self.bets = 5
        self.spins = 0
        self.online = [0, 1, 1]
        self.rush = [0, 0, 0]
        self.fgift = [0, 0, 1]
        self.fshop = {key: 0 for key, _, _ in SHOP}
        self.fshop_refresh = self.start

    def left(self, kind):
        return max(0, int(LENGTH.get(kind, 3600) - (self.clock() - self.start)))

    # ---- red dots
    def merge_dots(self):
        dots = {3: int(self.siege == 0), 4: 0, 5: int(any(v == 0 for v in self.limits.values())), 6: int(self.charge == 0)}
        return "".join("+%d=%d" % kv for kv in sorted(dots.items()))

    def fest_dots(self):
        return "+9=%d+3=0+10=%d+17=%d+27=0" % (int(0 in self.online), int(0 in self.rush), int(0 in self.fgift))

    def on_enter(self):
        """The HUD's red-dot codes, sent with the entry."""
        return ["opendialog`control`42" + self.merge_dots(), "opendialog`control`45" + self.fest_dots()]

    # ---- the calls
    def answer(self, call):
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        target, _, sub = args.partition("`")
        parts = sub.split(",") if sub else []
        if target == MERGE or name in ("hefushuaguai_enter", "hefuqingdian_kelingqujiangli"):
            return self._merge(name, target, parts)
        if target == FEST or name in ("jierishuaguai_enter", "jieriqingdian_kelingqujiangli", "JieRishengmishangrenMove"):
            return self._fest(name, target, parts)
        return []

    def _to_merge(self, payload):
        return "opendialog`%s`%s" % (MERGE, payload)

    def _to_fest(self, payload):
        return "opendialog`%s`%s" % (FEST, payload)

    def _merge(self, name, target, p):
        first = p[0] if p else ""
        second = p[1] if len(p) > 1 else ""
        if name == "hefuhuodong_tubiao" and first == "0":
            return [self._to_merge("0" + "".join("+%d" % k for k in MERGE_KINDS))]
        if name == "hefuhuodong_shijian" and first == "98" and second.isdigit():
            return [self._to_merge("98+%d" % self.left(int(second)))]
        if name == "hefuqingdian_kelingqujiangli":
            if target == MERGE and first == "99":
                return [self._to_merge("99" + self.merge_dots())]
            return ["opendialog`control`42" + self.merge_dots()]
        if name == "hefuhuodong_gongchengzhan" and first == "3":
            if second == "1" and self.siege == 0:
                self.siege = 2
            return [self._to_merge("3+%d+%s+%s+%s" % ((self.siege,) + SIEGE))]
        if name in ("hefuhuodong_shengmishangdian", "shenmishangdian_shuaxin") and first == "4":
            if name == "shenmishangdian_shuaxin":
                self.shop = {k: 0 for k in self.shop}
                self.shop_refresh = self.clock()
            elif second in self.shop and self.shop[second] == 0:
                self.shop[second] = 2
            refresh = max(0, int(600 - (self.clock() - self.shop_refresh)))
            return [self._to_merge("4" + shop_page(self.shop, SHOP, refresh, "<font color='#ffcc00'>神秘商店每10分钟刷新一次</font>"))]
        if name == "hefuhuodong_xianshiqianggou" and first == "5":
            n = int(second) if second.isdigit() else 0
            if n in self.limits and self.limits[n] == 0:
                self.limits[n] = 2
            return [self._to_merge("5" + "".join("+%d=%d" % kv for kv in sorted(self.limits.items())))]
        if name == "hequhuodong_meirichongzhi" and first == "6":
            if second == "1" and self.charge == 0:
                self.charge = 1
            return [self._to_merge("6+%d+0+30001=20-10301=2=1-40002=1" % self.charge)]
        if name == "hefushuaguai_enter":
            return []
        return []

    def _fest(self, name, target, p):
        first = p[0] if p else ""
        second = p[1] if len(p) > 1 else ""
        if name == "JieRiHuoDongViewControl" and first == "0":
            return [self._to_fest("0" + "".join("+%d" % k for k in FEST_KINDS))]
        if name == "jierihuodong_shijian" and first == "98" and second.isdigit():
            return [self._to_fest("98+%d" % self.left(int(second)))]
        if name == "jieriqingdian_kelingqujiangli":
            if target == FEST and first == "99":
                return [self._to_fest("99" + self.fest_dots())]
            return ["opendialog`control`45" + self.fest_dots()]
        if name == "QuanmingLibao" and first == "3":
            return [self._to_fest("3+1+100-30001=10-10301=2=1+500-40002=1+全民礼包+全服玩家累计登录达到目标后，所有玩家均可领取")]
        if name == "JieRi_zhuanpan_sys" and first == "28":
            items = "-".join(WHEEL)
            return [self._to_fest("28+0+剩余次数：%d+%d+%d+0+%s" % (self.bets, self.spins, self.bets, items))]
        if name == "JieRi_zhuanpan_sys" and first == "29":
            if self.bets <= 0:
                return []
            self.bets -= 1
            sector = WHEEL_ORDER[self.spins % len(WHEEL_ORDER)]
            self.spins += 1
            item_id, count = WHEEL[sector - 1].split("=")[:2]
            return [self._to_fest("29+剩余次数：%d+%d+%d+%d+%s+%s" % (self.bets, self.spins, self.bets, sector, item_id, count))]
        if name == "zaixianhaoli" and first == "5":
            n = int(second) if second.isdigit() else 0
            if 1 <= n <= len(self.online) and self.online[n - 1] == 0:
                self.online[n - 1] = 2
            states = "".join("+%d" % v for v in self.online)
            defs = "".join("+%d-%s" % d for d in ONLINE)
            return [self._to_fest("5+1800%s%s+在线好礼+节日期间每日在线达到指定时间即可领取奖励，时间每日零点重置" % (states, defs))]
        if name == "xianshiqianggou" and first == "7":
            n = int(second) if second.isdigit() else 0
            if 1 <= n <= len(self.rush) and self.rush[n - 1] == 0:
                self.rush[n - 1] = 2
            states = "".join("+%d" % v for v in self.rush)
            defs = "".join("+%s-%s" % d for d in RUSH)
            return [self._to_fest("7%s%s+限时抢购+每种礼包限购一次" % (states, defs))]
        if name == "jieirhaoli_dakai" and first == "17":
            keys = [k for k, _, _ in FGIFT]
            if second in keys and self.fgift[keys.index(second)] == 0:
                self.fgift[keys.index(second)] = 2
            states = "".join("+%d" % v for v in self.fgift)
            defs = "".join("+%s-%s-%s" % d for d in FGIFT)
            return [self._to_fest("17%s%s+<font color='#ffe9a0'>消耗节日道具兑换节日好礼</font>" % (states, defs))]
        if name in ("JieRi_huodong_shengmishangdian", "JieRi_shenmishangdian_shuaxin") and first == "27":
            if name == "JieRi_shenmishangdian_shuaxin":
                self.fshop = {k: 0 for k in self.fshop}
                self.fshop_refresh = self.clock()
            elif second in self.fshop and self.fshop[second] == 0:
                self.fshop[second] = 2
            refresh = max(0, int(600 - (self.clock() - self.fshop_refresh)))
            states = "".join("+%s=%d" % (k, self.fshop[k]) for k, _, _ in SHOP)
            items = "".join("+%s-%s" % (k, item) for k, item, _ in SHOP)
            prices = "".join("+%s-0=%s" % (k, price) for k, _, price in SHOP)
            return [self._to_fest("27+0+%d%s%s%s+%s" % (refresh, states, items, prices, "<font color='#ffcc00'>节日神秘商店每10分钟刷新一次</font>"))]
        return []

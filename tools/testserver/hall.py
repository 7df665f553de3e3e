"""The demo world's welfare hall: its script calls (2330) answered as dialog
script messages (2329) to "YunRewardHallDialog", the HUD's welfare codes 21
(red dots) and 27 (offline experience), the latter also at entry.

Kinds listed (serIds, as the sample hall table has them): 1 sign-in, 2
online awards, 3 login awards, 4 supreme gifts, 5 offline experience, 6
redeem code. The month is the server's today; days 1 to 3 of it are signed
(or fewer when today is earlier), a sign-in signs today. Cumulative awards
for 2, 5, 10, 17 and 26 days: claimable once the signed days reach them.
Online awards need 60, 300, 900 and 1800 s online today: the player was
online 75 s earlier today and claimed the first then, and the time goes on
from the server's start. Three online awards were claimed on the week's
earlier days, so today's first makes the four the week award asks for: it is
claimable. Login: 3 days logged in, day 1 claimed.
Supreme gifts: gift 1 has 3 left, gift 2 none (top up first). Offline: 3725 s
and 52000 experience until claimed. Redeem: "WELFARE2024" gives the gift
once; any other code is refused. Every claim changes the red dots.
"""

import datetime
import time

HALL = "YunRewardHallDialog"
KINDS = [1, 2, 3, 4, 5, 6]
# The red-dot keys of the kinds (the HUD lights its welfare icon for 1, 2, 8 and 11).
AWARD_IDS = {1: 1, 2: 2, 3: 8, 4: 11, 5: 12, 6: 13}
SIGN_COUNTS = [2, 5, 10, 17, 26]
SIGN_AWARDS = {2: "30001=5=1-10301=1", 5: "30001=10=1-40002=1", 10: "40002=2=1-10301=2",
               17: "30001=30=1-40002=3", 26: "40002=5=1-10301=5-30001=50"}
ONLINE_NEEDS = [60, 300, 900, 1800]
ONLINE_AWARDS = ["30001=2", "10301=1=1", "40002=1", "30001=10=1"]
# Online seconds today before this login, and the online awards claimed on the
# week's earlier days; the week award wants WEEK_NEEDS claims in the week.
ONLINE_BEFORE = 75
WEEK_BEFORE = 3
WEEK_NEEDS = 4
LOGIN_AWARDS = {d: "30001=%d=1-10301=%d" % (d * 5, d) for d in range(1, 8)}
GOOD_CODE = "WELFARE2024"


class Hall:
    def __init__(self, clock=time.monotonic, today=datetime.date.today):
        self.clock = clock
        self.today = today
        self.start = clock()
        d = today().day
        self.signed = list(range(1, min(3, d - 1) + 1))
        self.signin_claimed = set()
        self.online = [2, 1, 1, 1]  # 1 not reached, 0 claimable, 2 claimed
        self.week_claimed = False
        self.login = {1: 2, 2: 0, 3: 0, 4: 1, 5: 1, 6: 1, 7: 1}
        self.gifts = {1: [3, 0], 2: [0, 0]}  # left, state
        self.offline = (3725, 52000)
        self.redeemed = False

    # ---- HUD codes
    def on_enter(self):
        return [self._offline_code(), "opendialog`control`21" + self._dots()]

    def _offline_code(self):
        seconds, exp = self.offline
        return "opendialog`control`27+%d+%d+%s" % (seconds, exp, "1" if exp == 0 else "0")

    def _to_hall(self, payload):
        return "opendialog`%s`%s" % (HALL, payload)

    def _online_seconds(self):
        return ONLINE_BEFORE + int(self.clock() - self.start)

    def _week_state(self):
        """0 claimable, 1 not yet, 2 claimed."""
        if self.week_claimed:
            return 2
        return 0 if WEEK_BEFORE + self.online.count(2) >= WEEK_NEEDS else 1

    def _online_states(self):
        now = self._online_seconds()
        return [s if s == 2 else (0 if now >= need else 1) for s, need in zip(self.online, ONLINE_NEEDS)]

    def _sign_states(self):
        n = len(self.signed)
        return {c: 2 if c in self.signin_claimed else (1 if n >= c else 0) for c in SIGN_COUNTS}

    def _dots(self):
        dots = {
            1: any(v == 1 for v in self._sign_states().values()) or self.today().day not in self.signed,
            2: any(v == 0 for v in self._online_states()) or self._week_state() == 0,
            3: any(v == 0 for v in self.login.values()),
            4: any(s == 0 and left > 0 for left, s in self.gifts.values()),
            5: self.offline[1] > 0,
            6: False,
        }
        return "".join("+%d=%d" % (AWARD_IDS[k], int(v)) for k, v in sorted(dots.items()))

    # ---- the calls
    def answer(self, call):
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        fn, _, number = name.partition(",")
        target, _, sub = args.partition("`")
        if fn == "huodong_mianban":
            return [self._to_hall("11" + "".join("+%d" % k for k in KINDS))]
        if fn == "shifouyoujianglingqu":
            if target == HALL:
                return [self._to_hall("12" + self._dots())]
            return ["opendialog`control`21" + self._dots()]
        if fn == "QianDao_QianDaoData":
            return [self._signed_days()]
        if fn == "QianDao_DaKai":
            return [self._month()]
        if fn == "QianDao_ZengJia":
            d = self.today().day
            if d not in self.signed:
                self.signed.append(d)
            return [self._signed_days(), self._month()]
        if fn == "qiandaolingqu" and number.isdigit():
            c = int(number)
            if self._sign_states().get(c) == 1:
                self.signin_claimed.add(c)
            return [self._month()]
        if fn == "zaixiangjiangli_minbandakai" and number.isdigit():
            n = int(number)
            states = self._online_states()
            if 1 <= n <= 4 and states[n - 1] == 0:
                self.online[n - 1] = 2
            elif n == 5 and self._week_state() == 0:
                self.week_claimed = True
            return [self._online()]
        if fn == "leijidenglu_minbandakai" and number.isdigit():
            n = int(number)
            if self.login.get(n) == 0:
                self.login[n] = 2
            return [self._login()]
        if fn == "kqqd_zhizunhaoli_sys" and target == HALL and sub.startswith("5,"):
            n = sub[2:]
            if n in ("1", "2"):
                left, state = self.gifts[int(n)]
                if state == 0 and left > 0:
                    self.gifts[int(n)] = [left - 1, 1]
            return [self._supreme()]
        if fn == "lixianjingyanlingqu":
            self.offline = (0, 0)
            return [self._offline_code()]
        if fn == "xinshouka_other_shiyong":
            if args == GOOD_CODE and not self.redeemed:
                self.redeemed = True
                return ["opendialog`newdialog`0`0`兑换成功：获得新手礼包"]
            return ["opendialog`newdialog`0`0`兑换码无效或已使用"]
        return []

    def _signed_days(self):
        return self._to_hall("1" + ("".join("+%d" % d for d in sorted(self.signed)) or "+"))

    def _month(self):
        t = self.today()
        states = "".join("+%d=%d" % kv for kv in sorted(self._sign_states().items()))
        defs = "".join("+%d=%s" % (c, SIGN_AWARDS[c]) for c in SIGN_COUNTS)
        signed_today = 1 if t.day in self.signed else 0
        return self._to_hall("2+%d+%d+%d+%d+%d%s%s" % (t.year, t.month, t.day, len(self.signed), signed_today, states, defs))

    def _online(self):
        states = "".join("+%d" % s for s in self._online_states())
        claimed = self.online.count(2)
        defs = "".join("+%d-%s" % (need, item) for need, item in zip(ONLINE_NEEDS, ONLINE_AWARDS))
        return self._to_hall("3+%d-%d+%d+%d%s%s" % (claimed, self._week_state(), WEEK_BEFORE + claimed,
                                                    self._online_seconds(), states, defs))

    def _login(self):
        states = "".join("+%d" % self.login[d] for d in range(1, 8))
        defs = "".join("+%d-%s" % (d, LOGIN_AWARDS[d]) for d in range(1, 8))
        return self._to_hall("4+3%s%s" % (states, defs))

    def _supreme(self):
        (l1, s1), (l2, s2) = self.gifts[1], self.gifts[2]
        return self._to_hall("5+0+1=%d+2=%d+1=%d+2=%d" % (l1, l2, s1, s2))

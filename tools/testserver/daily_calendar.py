"""The demo world's activity calendar and open-server hub, answered to their
script calls (2330) as dialog script messages (2329).

At entry the HUD gets the day's progress: the daily counts (code 22), the
timed activities of today (code 32) and those open now (code 24, which
offers the activity tip). The calendar's liveness bar holds four awards and
its recycle bar two; a claim marks its award claimed and answers the bar
again. The HUD's red-dot code 34 answers "huishouandhuoyudu" to the HUD.

The open-server hub lists seven kinds: gift bags, the level list, castle
siege, two competitions, the fund, the turntable and finance; every call of
the hub is answered with its kind's payload. A bet answers a result on
sector 5 and adds its record; a claim marks its row claimed.
"""

ACTIVE = "activeDialog"
HUB = "yunOpenserDialog"


def to(target, payload):
    return "opendialog`%s`%s" % (target, payload)


class Calendar:
    def __init__(self):
        self.liveness = {"1": 0, "2": 0, "3": 2, "4": 1}
        self.recycle = {"1": 0, "2": 1}
        self.bags = ["0", "1", "0", "0"]
        self.turns = 3
        # Ten recent results: more than the record list shows at once.
        self.records = ["[3区]Ann=500=1000", "Bo=200=0", "Cai=100=200", "Dan=300=0", "[1区]Eve=50=100",
                        "Fu=800=1600", "Gao=20=0", "He=60=120", "Ivy=400=0", "Jun=90=180"]
        # What the turntable has given back to the player so far, in yuanbao.
        self.returned = 88
        self.lists = {
            # Level milestones 5, 10 and 30 for the level-12 player of the
            # demo: the first claimed, the second claimable, the third not
            # reached.
            5: ["2=5", "0=10", "1=30"],
            6: ["0", "1", "2"],
            7: ["0", "1", "1"],
            8: ["1", "1", "2"],
        }
        self.fund = ["1=1000", "2=100", "0=200", "1=300", "1=400", "1=500"]
        # Six finance rows: more than the list shows at once.
        self.finance = ["100=120=0", "200=260=1", "300=420=2", "400=560=1", "500=700=1", "600=840=1"]
        self.siege = "0"

    def on_enter(self):
        # Today's counts done: the calendar shows what is left of each target.
        return ["opendialog`control`22+1=0+2=1+3=1+4=0+5=2", "opendialog`control`32+1+2+4+12",
                "opendialog`control`24+1"]

    # ---- the calendar

    def _liveness(self):
        states = "".join("+%s=%d" % (k, v) for k, v in self.liveness.items())
        defs = "+1-20-40001=1=0+2-40-40002=1=0+3-70-30001=2=0+4-100-30002=1=0"
        return to(ACTIVE, "1+35+100" + states + defs)

    def _recycle(self):
        states = "".join("+%s=%d" % (k, v) for k, v in self.recycle.items())
        return to(ACTIVE, "2+60+200" + states + "+1-50-40001=1=0+2-150-40002=2=0")

    def _calendar(self, name, target, parts):
        if name == "HuoYueDuSys" and target == ACTIVE:
            if len(parts) > 1 and parts[1] in self.liveness and self.liveness[parts[1]] == 0:
                self.liveness[parts[1]] = 2
            return [self._liveness()]
        if name == "meirihuishou" and target == ACTIVE:
            if len(parts) > 1 and parts[1] in self.recycle and self.recycle[parts[1]] == 0:
                self.recycle[parts[1]] = 2
            return [self._recycle()]
        if name == "huishouandhuoyudu":
            flag = "1" if 0 in self.recycle.values() else "0"
            if target == ACTIVE:
                return [to(ACTIVE, "3+0+1=" + flag)]
            return ["opendialog`control`34+0+1=%s+2=0" % flag]
        return None

    # ---- the open-server hub

    def _list(self, kind):
        states = self.lists[kind]
        defs = ["%d-40001=%d=1-40002=1=1" % (r + 1, r + 1) for r in range(len(states))]
        return to(HUB, "+".join([str(kind)] + states + defs))

    def _hub(self, name, parts):
        sub = parts[0] if parts else ""
        if name == "huodong_KaiQu":
            return [to(HUB, "1+1+3+4+7+10+11+12")]
        if name == "shifouyoujianglingqu":
            return [to(HUB, "21+0+0+4=1+5=0+15=1")]
        if name == "libaogoumai_sys":
            if sub == "2" and len(parts) > 1 and parts[1] in ("1", "2", "3", "4"):
                if parts[1] != "0":
                    self.bags[int(parts[1]) - 1] = "1"
            return [to(HUB, "2+" + "+".join(self.bags) + "+1-40001=1=1-40002=2=1+2-30001=5=0"
                       "+3-10001=1=1-10002=2=1+4-30002=1=1-40001=3=1-40002=1=1-30001=2=0-30002=4=0")]
        if name == "bossjisha_sys":
            bosses = "-".join("%d=%d=%d" % (100 + i, 2 if i < 3 else 1, i) for i in range(1, 17))
            return [to(HUB, "3+0+1+1+1+" + bosses + "+1-40001=1=1+2-40002=1=1+3-30001=1=1+4-30002=1=1")]
        if name == "hongyanzhengba_sys":
            if sub == "4" and len(parts) > 1 and parts[1] == "1":
                self.siege = "2"
            return [to(HUB, "4+%s+40001=1=1-40002=2=1-30001=3=0" % self.siege)]
        if name == "CheckHaoliView":
            return [to(HUB, "15+1")]
        if name == "jingjihuodong_sys":
            if sub in ("5", "6", "7", "8"):
                return [self._list(int(sub))]
            if sub in ("95", "96", "97", "98") and len(parts) > 2:
                kind = int(sub) - 90
                row = int(parts[2]) - 1 if parts[2].isdigit() else -1
                states = self.lists[kind]
                if 0 <= row < len(states):
                    states[row] = "2" + states[row][1:] if kind == 5 else "2"
                return [to(HUB, "+".join([sub] + states))]
        if name == "jingjihuodong_rank_sys":
            return [to(HUB, "16+35+2+1=0=[12区]Stone+2=2=null+3=1=Ash"
                            "+1-40001=1=1+2-40002=1=1+3-30001=1=1+<font color='#ffe9a0'>前三名可领取排名奖励</font>")]
        if name == "xiaofeidubao_sys":
            period = parts[1] if len(parts) > 1 else "1"
            return [to(HUB, "9+3600+%s+2+500+1=0+2=2=Ann+1-40001=1=1+2-40002=1=1" % period)]
        if name == "xiaofeipaihang_sys":
            return [to(HUB, "10+120+3+900+1=0=Bo+2=1=null+3=1=null+1-40001=1=1+2-40002=1=1+3-30001=1=1+Rules")]
        if name == "chaobajijin_sys":
            if sub == "11" and len(parts) > 1 and parts[1].isdigit():
                k = int(parts[1])
                if k == 1:
                    self.fund[0] = "1=1000"
                elif 2 <= k <= 6 and self.fund[k - 1].startswith("0="):
                    self.fund[k - 1] = "2=" + self.fund[k - 1][2:]
            return [to(HUB, "11+86400+1+" + "+".join(self.fund))]
        if name == "chaobazhuanpan_sys":
            if sub == "13" and len(parts) > 1 and parts[1].isdigit() and self.turns > 0:
                self.turns -= 1
                stake = int(parts[1])
                self.records.append("我=%d=%d" % (stake, stake * 2))
                self.returned += stake * 2
                return [to(HUB, "13+%d+%d+5+%d+%d" % (self.turns, self.returned, stake, stake * 2))]
            return [to(HUB, "12+300+%d+0+%d+%s" % (self.turns, self.returned, "+".join(self.records)))]
        if name == "chaozhilicai_sys":
            if sub == "14" and len(parts) > 1 and parts[1].isdigit():
                row = int(parts[1]) - 1
                if 0 <= row < len(self.finance) and self.finance[row].endswith("=0"):
                    self.finance[row] = self.finance[row][:-1] + "2"
            return [to(HUB, "14+5000+0+" + "+".join(self.finance))]
        return None

    def answer(self, call):
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        target, _, sub = args.partition("`")
        parts = sub.split(",") if sub else []
        if target == HUB:
            return self._hub(name, parts)
        return self._calendar(name, target, parts)

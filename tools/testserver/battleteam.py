"""The cross-server war's battle teams (command group 44, tables/battleteam.py)
and the script answers of the war, its honour ranks and shop, and the castle.

Nine battle teams stand on the server, four to a page; "铁壁" is full. A
player without a team pages them, applies (after the script's permission
"isCanCreateClan"), withdraws, and founds a team, which then holds the
player as leader and two ready members; the leader sees three applicants
and answers them one by one or all at once (each answer acknowledged by its
index). At entry one battle-team invitation (44/26) waits.

Matching: a personal or team matching call reports matching under way
(HUD code 63 state 0) and, 1.5 s later, a found match (state 2, match id 77
personal or 78 team). Accepting starts a short fight on a timer: scores
(code 64), the kill count (65), kill-streak notices (66), and the result
(67, a win) after about 6 s, and with "open_war" (the war road's scenario) the
castle dialog opens 9 s after the fight began. A flag capture is allowed ("kfyzFlag" 1+0)
and its completion adds 20 to the own camp's score.

Honour: the battle tab's info ("KuaFu_GetInfo", sub-command 3) is the honour
gained today in personal matching, then in team matching (80 and 40; a won
fight adds 20 to its kind's). 1200 points, rank 1 (needs 1000), rank 2 needs 5000, rank 3 is the
top; the shop's keys cost their price in honour. Castle: "沙城霸主" holds it.
"""

TEAMS = ["龙吟", "虎啸", "铁壁", "烈风", "破军", "苍狼", "流云", "惊雷", "天枢"]
LEADERS = ["[3区]赵一", "钱二", "[7区]孙三", "李四", "周五", "吴六", "郑七", "王八", "冯九"]
PAGE = 4
OWN_ID = 88
# The camp of the player's side in a fight (the other is 2): its score is the first of code 64's pairs.
OWN_CAMP = 1
# The kinds of matching, and the honour a won fight brings.
PERSONAL, TEAM = "personal", "team"
WIN_HONOUR = 20
RANK_NEED = {1: 1000, 2: 5000, 3: 0}
SHOP_PRICE = {"s1": 3000, "s2": 1500, "s3": 1200, "s4": 100, "s5": 200, "s6": 500, "s7": 800,
              "r1": 0, "r2": 0, "r3": 0}
HOLDER = "沙城霸主"
WAR = "kf_zqhdialog"


def _team(i, name, leader, cur, maximum=5):
    return {"dwID": i, "szName": name, "dwLevel": 1, "dwMaxPlayerCount": maximum, "dwCurGuildPlayerCount": cur,
            "dwCurGuildOnlineCount": cur, "szAllMasters": leader, "btMasterJob": 1,
            "dwWinRecord": 10 - i % 7, "dwLoseRecord": i % 4, "dwallfight": 52000 - i * 3100}


def _call(text):
    """A script call "name(args)" as (name, args)."""
    if "(" in text and text.endswith(")"):
        name, _, rest = text.partition("(")
        return name, rest[:-1]
    return text, ""


class BattleTeams:
    def __init__(self, world):
        self.world = world
        self.teams = [_team(i + 1, n, LEADERS[i], 5 if n == "铁壁" else 1 + i % 4) for i, n in enumerate(TEAMS)]
        self.applied = set()
        self.own = None
        self.members = []
        self.applicants = [{"szName": n, "btSex": i % 2, "btJob": 1 + i % 3, "dwLevel": 40 + i,
                            "boOnline": True, "dwPlayFight": 8000 + 900 * i}
                           for i, n in enumerate(["[2区]新兵甲", "新兵乙", "新兵丙"])]
        self.honour = 1200
        # The honour gained today in personal and in team matching (the
        # battle tab's two "今日荣誉" lines); a won fight adds WIN_HONOUR.
        self.today = {PERSONAL: 80, TEAM: 40}
        self.rank = 1
        self.score = {1: 0, 2: 0}
        self.kills = 0

    def me(self):
        return self.world.role_name()

    def camp(self):
        """The player's camp in the war: OWN_CAMP on the war's map (the war
        road's world, "open_war"), 0 elsewhere."""
        return OWN_CAMP if self.world.cfg.get("open_war") else 0

    def on_enter(self):
        sends = [(11290, {"btAgree": 0, "szName": "[5区]战友", "szGuildName": TEAMS[0]})]
        if self.world.cfg.get("open_war"):
            sends.append((2329, {"text": "opendialog`kuafubossWarDailog"}))
        return sends

    # ---- group 44 ------------------------------------------------------

    def answer(self, number, f):
        handler = getattr(self, "_m%d" % number, None)
        return handler(f) if handler else []

    def _m11267(self, f):
        page = max(1, int(f.get("dwPageNum", 1)))
        pages = max(1, (len(self.teams) + PAGE - 1) // PAGE)
        rows = self.teams[(page - 1) * PAGE:page * PAGE]
        return [(11268, {"btType": 0, "dwMaxPage": pages, "nowPage": page, "teams": rows})]

    def _m11276(self, f):
        return [(11277, {"teams": [t for t in self.teams if t["szName"] in self.applied]})]

    def _m11270(self, f):
        self.applied.add(f.get("szGuildName", ""))
        return [(11271, {"btErrorCode": 0})]

    def _m11275(self, f):
        self.applied.discard(f.get("szGuildName", ""))
        return [(11286, {"btErrorCode": 0})]

    def _m11265(self, f):
        name = f.get("szGuildName", "")
        if not name or any(t["szName"] == name for t in self.teams):
            return [(11266, {"btOPType": 0, "dwGuildId": 0, "errorcode": 1})]
        me = self.me()
        self.own = _team(OWN_ID, name, me, 3)
        self.teams.insert(0, self.own)
        self.members = [self._member(me, 1, 1, 12000), self._member("[9区]铁卫", 2, 1, 9800),
                        self._member("疾风", 3, 1, 8700)]
        return [(11266, {"btOPType": 0, "dwGuildId": OWN_ID, "errorcode": 0})]

    @staticmethod
    def _member(name, job, ready, fight, online=True):
        return {"szName": name, "btJob": job, "btSex": 0, "dwLevel": 50, "dwFightNum": fight,
                "boOnline": online, "btReadyStatus": ready}

    def _m11273(self, f):
        if not self.own:
            return []
        self.own["dwCurGuildPlayerCount"] = len(self.members)
        self.own["dwallfight"] = sum(m["dwFightNum"] for m in self.members)
        return [(11274, {"btType": 0, "guildinfo": self.own, "members": list(self.members)})]

    def _m11279(self, f):
        page = max(1, int(f.get("nPage", 1)))
        rows = self.applicants[(page - 1) * 5:page * 5]
        return [(11280, {"nPage": page, "nMaxPage": max(1, (len(self.applicants) + 4) // 5),
                         "nMaxCount": len(self.applicants), "players": rows})]

    def _m11272(self, f):
        name = f.get("szJoinName", "")
        a = next((a for a in self.applicants if a["szName"] == name), None)
        if a is not None:
            self.applicants.remove(a)
            if f.get("boAllow") and len(self.members) < 5:
                self.members.append(self._member(name, a["btJob"], 0, a["dwPlayFight"]))
        return [(11287, {"btErrorCode": 0, "btIndex": int(f.get("btIndex", 0))})]

    def _m11278(self, f):
        name = f.get("szName", "")
        self.members = [m for m in self.members if m["szName"] != name]
        if name == self.me():
            self.own = None
            return [(11288, {"btErrorCode": 0})]
        return [(11288, {"btErrorCode": 1})]

    def _m11291(self, f):
        me = next((m for m in self.members if m["szName"] == self.me()), None)
        if me is not None:
            me["btReadyStatus"] = int(f.get("isready", 0))
        return []

    # ---- script calls ----------------------------------------------------

    def script(self, text):
        """The answers (texts of 2329) to one script call; [] when not ours."""
        name, args = _call(text)
        handler = getattr(self, "_s_" + name.split(",")[0], None)
        return handler(name, args) if handler else []

    def _s_KuaFuWar_Baoming(self, name, args):
        if args.endswith("`1,0"):
            return ["opendialog`%s`1+<font color='#ffcc00'>第3赛季</font>进行中,每晚20:00至22:00开放匹配。" % WAR]
        return []

    def _s_KuaFu_GetInfo(self, name, args):
        return ["opendialog`%s`3+%d+%d" % (WAR, self.today[PERSONAL], self.today[TEAM])]

    def _rank_text(self):
        need = RANK_NEED.get(self.rank, 0)
        return "opendialog`%s`12+%d+0+0+%d+%d" % (WAR, self.rank, need, self.honour)

    def _s_shuxingxitong_minabandakai(self, name, args):
        return [self._rank_text()]

    def _s_shuxingxitong_shengji(self, name, args):
        need = RANK_NEED.get(self.rank, 0)
        if need and self.honour >= need:
            self.honour -= need
            self.rank += 1
        return [self._rank_text()]

    def _s_KuaFu_PlaysRongYu(self, name, args):
        return ["opendialog`%s`4+%d" % (WAR, self.honour)]

    def _s_goumai_sys(self, name, args):
        key = name.partition(",")[2]
        price = SHOP_PRICE.get(key)
        if price is not None and self.honour >= price:
            self.honour -= price
        return []

    def _s_isCanCreateClan(self, name, args):
        sub = args.rpartition("`")[2].split(",")[0]
        return ["opendialog`KfyzTeamDialog`%s+1" % sub]

    def _push(self, text):
        self.world.send([(2329, {"text": text})])

    def _hud(self, text):
        self._push("opendialog`control`" + text)

    def _s_FiveVSFive_Match_Personal(self, name, args):
        if args == "0":
            self.world.later(1.5, lambda: self._hud("63+2+77+2"))
            return ["opendialog`control`63+0+2"]
        return ["opendialog`control`63+1+2"]

    def _s_FiveVSFive_Match(self, name, args):
        parts = args.split(",")
        if len(parts) >= 2 and parts[1] == "0":
            self.world.later(1.5, lambda: self._hud("63+2+78+1"))
            return ["opendialog`control`63+0+1"]
        return ["opendialog`control`63+1+1"]

    def _fight(self, kind):
        self.score = {1: 0, 2: 0}
        self.kills = 0
        steps = [(0.5, "64+1=0+2=0+200"), (1.0, "64+1=40+2=20+200"), (1.2, "65+1"), (1.4, "66+1+一血!战友拔得头筹"),
                 (2.0, "64+1=90+2=45+200"), (2.2, "65+3"), (2.3, "66+3+三连杀!势不可挡"),
                 (3.5, "64+1=150+2=70+200"), (4.5, "65+12"), (5.0, "64+1=200+2=85+200"), (6.0, "67+1")]
        for delay, text in steps:
            self.world.later(delay, lambda t=text: self._step(t, kind))
        if self.world.cfg.get("open_war"):
            # The road's castle stop, after the fight.
            self.world.later(9.0, lambda: self._push("opendialog`zqhdialog"))

    def _step(self, text, kind=None):
        if text == "67+1":
            self.today[kind] += WIN_HONOUR
        if text.startswith("64+"):
            camps = [p.split("=") for p in text.split("+")[1:3]]
            self.score = {int(c): int(s) for c, s in camps}
        self._hud(text)

    def _s_FiveVSFive_Match_Ret(self, name, args):
        if args.startswith("0,"):
            self._fight(TEAM)
        return ["opendialog`control`63+1+1"]

    def _s_FiveVSFive_Match_PERSON_Ret(self, name, args):
        if args.startswith("0,"):
            self._fight(PERSONAL)
        return ["opendialog`control`63+1+2"]

    def _s_KuaFuFIVE_ZHANLING(self, name, args):
        if args.endswith(",0"):
            return ["opendialog`kfyzFlag`1+0"]
        self.score[OWN_CAMP] += 20
        return ["opendialog`control`64+1=%d+2=%d+200" % (self.score[1], self.score[2])]

    def _s_gongchengzhan_huanghuiname(self, name, args):
        return ["opendialog`zqhdialog`1+" + HOLDER]

    def _s_chengzhu_sys(self, name, args):
        return []

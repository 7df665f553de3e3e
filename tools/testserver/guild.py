"""The demo world's guilds (command group 42, tables/guild.py).

Twelve guilds stand on the server, five to a page. A player without a guild
pages them, applies and withdraws, and founds a guild of their own: the name
check refuses a name that a guild already has, and the founding answer is
followed by the new guild in the name table and the player's new guild id in
a look update (552), which opens the guild window. A member sees the guild's
details, its eleven members (the player, who leads, among them), changes their
powers, answers two join requests and saves the notice. At entry the name
table comes in two parts (types 0 and 2), a guild member stands in sight and
one invitation (42/65) and the bonfire icon (the HUD's code 36) wait.

With the world's "guild_member" set the player already leads a guild at
entry (the look update carries its id), and its warehouse, boss, red packets
and bonfire answer (guildbag.py).
"""

import guildbag

NAMES = ["龙腾", "凤舞", "天下会", "逍遥阁", "战神殿", "青云门", "烈焰堂", "霸王盟", "星辰阁", "沧海", "听雨楼", "赤焰"]
MEMBERS = ["[3区]赵逍遥", "钱无双", "[12区]孙傲天", "李凌云", "周清风", "吴明月", "郑飞雪", "王惊鸿", "冯长歌", "陈问天"]
PAGE = 5
FOUNDED_ID = 100
# The guild whose member stands in sight, and its leader's look.
SIGHT_GUILD = 1


def _guild_row(g, members=8, online=3):
    return {"dwID": g["id"], "szName": g["name"], "dwLevel": g["level"], "dwCurExp": g.get("money", 3000),
            "dwLevelUpExp": g.get("need", 10000), "szNotice": g.get("notice", ""),
            "dwCurGuildPlayerCount": members, "dwCurGuildOnlineCount": online,
            "szAllMasters": g["leader"] + ",副会长甲", "btMasterSex": 0, "btMasterJob": 1}


class Guilds:
    def __init__(self, world):
        self.world = world
        self.guilds = [{"id": i + 1, "name": n, "level": 1 + i % 3, "leader": MEMBERS[i % len(MEMBERS)]}
                       for i, n in enumerate(NAMES)]
        self.applied = set()   # guild names the player applied to
        self.own = None        # the player's guild (a dict of self.guilds) once founded
        self.me = "测试战士"
        self.members = []
        self.joiners = [{"szName": "[5区]新人甲", "btSex": 0, "btJob": 2, "dwLevel": 35},
                        {"szName": "新人乙", "btSex": 1, "btJob": 3, "dwLevel": 28}]
        self.bag = guildbag.GuildBag(world, self)

    # ---- entry -------------------------------------------------------

    def on_enter(self):
        table = [{"dwGuildId": g["id"], "szGuildName": g["name"], "dwGuildLevel": g["level"],
                  "dwCurGuildPlayerCount": 8} for g in self.guilds]
        half = len(table) // 2
        player = {"dwTmpId": 9501, "ncurx": 51, "ncury": 21, "nNowHp": 100, "nMaxHp": 100, "nNowMp": 50,
                  "nMaxMp": 50, "btDir": 4,
                  "feature": {"CretType": {"btCretType": 1, "dwCretTypeId": 0}, "dwClanId": SIGHT_GUILD,
                              "btClanMaster": 3, "job": 1, "sex": 1, "dress": 0,
                              "szShowName": self.guilds[SIGHT_GUILD - 1]["leader"], "nLevel": 40, "lifestate": 0}}
        return [(10795, {"btType": 0, "guilds": table[:half]}),
                (10795, {"btType": 2, "guilds": table[half:]}),
                (573, player),
                (10817, {"btAgree": 0, "szName": "[3区]Tom", "szGuildName": NAMES[1]}),
                # The guild bonfire is lit: the HUD shows its icon to a player who does not lead.
                (2329, {"text": "opendialog`control`36"})] + self._member_entry()

    def _member_entry(self):
        """The player's own guild at entry, when the world says it leads one."""
        if not self.world.cfg.get("guild_member") or self.own:
            return []
        founded = self._m10753({"szGuildName": "龙门客栈", "btOPType": 0})
        self.own["level"] = 3
        return founded[1:] + self.bag.on_enter()

    def own_id(self):
        """The id of the guild the player leads, 0 without one."""
        return self.own["id"] if self.own else 0

    def script(self, call):
        """Answers to the guild window's script calls (only for a guild's member)."""
        return self.bag.call(call) if self.own else []

    # ---- requests ----------------------------------------------------

    def answer(self, number, f):
        """The replies to one request of group 42 or 43, [(number, fields), ...]."""
        if number >> 8 == 43:
            return self.bag.answer(number, f) if self.own else []
        handler = getattr(self, "_m%d" % number, None)
        return handler(f) if handler else []

    def _row(self, g):
        """A guild's row: the player's own guild counts its members as its member list holds them."""
        if g is self.own:
            return _guild_row(g, len(self.members), sum(1 for m in self.members if m["boOnline"]))
        return _guild_row(g)

    def _page(self, n):
        pages = max(1, (len(self.guilds) + PAGE - 1) // PAGE)
        rows = self.guilds[(n - 1) * PAGE:n * PAGE] if n >= 1 else []
        return pages, [self._row(g) for g in rows]

    def _m10756(self, f):
        pages, rows = self._page(int(f.get("dwPageNum", 1)))
        return [(10757, {"btType": 0, "dwMaxPage": pages, "guilds": rows})]

    def _m10770(self, f):
        return [(10771, {"guilds": [self._row(g) for g in self.guilds if g["name"] in self.applied]})]

    def _m10758(self, f):
        self.me = f.get("szName", self.me) or self.me
        self.applied.add(f.get("szGuildName", ""))
        return [(10759, {"btErrorCode": 0, "nCount": len(self.applied)})]

    def _m10769(self, f):
        self.applied.discard(f.get("szGuildName", ""))
        return [self._m10770(f)[0]]

    def _m10753(self, f):
        name = f.get("szGuildName", "")
        op = int(f.get("btOPType", 0))
        if op == 3:
            taken = not name or any(g["name"] == name for g in self.guilds)
            return [(10754, {"btOPType": 3, "dwGuildId": 0, "errorcode": 1 if taken else 0})]
        book = getattr(self.world.server, "roles", None)
        look = {"job": 1, "sex": 1}
        if book is not None and book.entered:
            self.me = book.entered
            look = book.looks.get(book.entered, look)
        g = {"id": FOUNDED_ID, "name": name, "level": 1, "leader": self.me, "money": 1200, "need": 5000,
             "notice": "欢迎加入<font color='#ffcc00'>" + name + "</font>！"}
        self.guilds.insert(0, g)
        self.own = g
        self.applied.clear()
        self.members = [self._member(self.me, 3, 1, 0, 12, True)] + [
            self._member(n, [0, 1, 2, 0, 1, 0, 0, 2, 0, 1][i], 1 + i % 3, i % 2, 60 - i * 4, i % 3 != 2)
            for i, n in enumerate(MEMBERS)]
        pid = self.world.cfg["player"]
        return [(10754, {"btOPType": 0, "dwGuildId": g["id"], "errorcode": 0}),
                (10795, {"btType": 1, "guilds": [{"dwGuildId": g["id"], "szGuildName": name, "dwGuildLevel": 1,
                                                  "dwCurGuildPlayerCount": len(self.members)}]}),
                (552, {"dwTmpId": pid, "crettype": 1,
                       "feature": {"btCretType": 1, "dwClanId": g["id"], "btClanMaster": 3,
                                   "Feature": {"job": look.get("job", 1), "sex": look.get("sex", 1)}}})]

    @staticmethod
    def _member(name, power, job, sex, level, online):
        return {"szName": name, "btJob": job, "btSex": sex, "dwLevel": level, "dwGuildPowerLvl": power,
                "dwGuildDedication": level * 37, "boOnline": online}

    def _m10761(self, f):
        if not self.own:
            return []
        return [(10762, {"btType": 0, "guildinfo": self._row(self.own)})]

    def _m10798(self, f):
        me = next((m for m in self.members if m["szName"] == self.me), None)
        return [(10799, {"info": me})] if me else []

    def _m10755(self, f):
        if not self.own:
            return []
        g = self.own
        return [(10755, {"dwOnlyId": 0.0, "guildinfo": {
            "dwGuildId": g["id"], "dwGuildLevel": g["level"], "dwPowerLeve": 3, "szGuildName": g["name"],
            "dwCurExp": g["money"], "dwLevelUpExp": g["need"]}})]

    def _m10763(self, f):
        return [(10764, {"dwMaxPage": 1, "members": list(self.members)})] if self.own else []

    def _m10767(self, f):
        name, power = f.get("szName", ""), int(f.get("dwPowerLvl", 0))
        m = next((m for m in self.members if m["szName"] == name), None)
        if m is None:
            return [(10768, {"szMasterName": self.me, "szName": name, "dwPowerLvl": power, "boChanged": False})]
        m["dwGuildPowerLvl"] = power
        return [(10768, {"szMasterName": self.me, "szName": name, "dwPowerLvl": power, "boChanged": True})]

    def _m10786(self, f):
        page = int(f.get("nPage", 1))
        rows = self.joiners[(page - 1) * PAGE:page * PAGE] if page >= 1 else []
        pages = max(1, (len(self.joiners) + PAGE - 1) // PAGE)
        return [(10787, {"nPage": page, "nMaxPage": pages, "nMaxCount": len(self.joiners), "users": rows})]

    def _m10760(self, f):
        name = f.get("szJoinName", "")
        j = next((j for j in self.joiners if j["szName"] == name), None)
        if j is not None:
            self.joiners.remove(j)
            if f.get("boAllow"):
                self.members.append(self._member(name, 0, j["btJob"], j["btSex"], j["dwLevel"], True))
        return []

    def _m10772(self, f):
        if self.own:
            self.own["notice"] = f.get("szGuildNotice", "")
        return [(10773, {"btType": 0, "btErrorCode": 0 if self.own else 1})]

    def _m10774(self, f):
        if int(f.get("btType", 0)) == 1:
            self.members = [m for m in self.members if m["szName"] != f.get("szName", "")]
        return []

    def _m10816(self, f):
        return [(10816, {"nError": 0, "szName": f.get("szName", "")})]

"""The forging window's and the dungeon road's script calls (2330), as the
demo's server answers them. Answers are script commands (2329):

- strengthen, "zhuangbeiqianghua(2|3,<script id>,forgingDialog`1)": the item
  (worn or in the bag) gains a level up to 12; the item update (770) goes
  first, then "opendialog`forgingDialog`1+1"; an unknown item gets "1+0";
- add-star "qianghua_qingchushibai(,<id>,forgingDialog`6)": one blocked star
  slot less, the update, then "6+1";
- soul points "zhuangbeizhuling(3,0,forgingDialog`7)": "7+<points>"; soul
  inject "zhuangbeizhuling(2,<id>,forgingDialog`4)": a soul level more for
  100 points, the update, "4+1";
- soul recycle "zhulinghuishou(2,<id>,forgingDialog`5)": the soul level back
  to 0 for 100 points a level, the update, "5+1" ("5+0" without a soul level);
- a plain strengthen (mode 2) to a level of the scenario's "strengthen_fails"
  fails once: the update, then "1+2";
- transfer "zhuangbeiqianghuazhuanyi(forgingDialog`3,<s>,<t>,1|2)": the
  preview's cost "3+1+0=<cost>", the move itself "3+2" after both updates;
- the dungeon entry's info calls: "opendialog`expFbDialog`<code>+1/3+<awards>+0";
- entering a daily dungeon "richangfuben_jinru(<n>,1)" (or an entry dialog's
  "<kind>_jinru"): the dungeon info (HUD code 1) at once and the win (code 2)
  after "dungeon_win_ms"; a claim ("..._tongguanjianglilingqu") is answered
  to its reply target; leaving ("..._likaifuben") with HUD code 40.
"""

import asyncio
import base64
import re
import time

CALL = re.compile(r"^(\w+)\((.*)\)$")
AWARDS = "<item id='30001' co='2'/>-<item id='40001' co='1'/>"
# The boss list: monster id, seconds until respawn at the server's start, real map.
BOSSES = [(2002, 0, 1002), (2001, 0, 1001), (2002, 1200, 1109), (2003, 600, 1003), (2004, 0, 3001)]
# Per personal boss number: challenges used and the tickets one entry costs.
PERSONAL = {1: (0, 1), 2: (1, 3), 3: (3, 2)}
DAILY_CONFIRMATION = "Dailydecision.getme().setMsg(1, 1);"


class Forging:
    def __init__(self, inventory, spec=None, clock=time.monotonic):
        spec = spec if isinstance(spec, dict) else {}
        self.inv = inventory
        # item id hex -> [strengthen level, blocked stars, soul level]
        self.levels = {}
        self.soul_points = spec.get("soul_points", 500)
        # Strengthen levels whose plain attempt (mode 2) fails once.
        self.fails = list(spec.get("strengthen_fails", []))
        self.win_ms = spec.get("dungeon_win_ms", 3000)
        self.kind = "rcfb"
        self.clock = clock
        self.start = clock()
        self.score = {"level": 11, "have": 900, "exchanges": 2}

    def _find(self, sid):
        """(item id, [base, count, cell], position) of the item with the script id."""
        from inventory import script_id
        for row in self.inv.worn:
            if script_id(row[0]) == sid:
                return row[0], [row[1], row[2], row[3]], 1
        for bag in self.inv._bags():
            for item, held in bag.items():
                if script_id(item) == sid:
                    return item, held, 3
        return None

    def _update(self, found):
        item, held, position = found
        lv, kong, soul = self.levels.setdefault(item, [0, 0, 0])
        return (770, {"btPosition": position, "item": {
            "i64ItemID": item, "dwBaseID": held[0], "dwCount": held[1],
            "Location": {"btLocation": position, "btIndex": held[2]},
            "btStrengCount": lv, "btStrengKongCount": kong, "btStrengCount2": soul}})

    def _reply(self, messages, *commands):
        self.inv.send(list(messages) + [(2329, {"text": c}) for c in commands])

    def on_call(self, text):
        m = CALL.match(text)
        if not m:
            return False
        name, args = m.group(1), m.group(2)
        parts = args.split(",")
        if name == "zhuangbeiqianghua" and len(parts) == 3:
            found = self._find(parts[1])
            if found is None:
                self._reply([], "opendialog`forgingDialog`1+0")
                return True
            lv = self.levels.setdefault(found[0], [0, 0, 0])
            if parts[0] == "2" and lv[0] + 1 in self.fails:
                self.fails.remove(lv[0] + 1)
                self._reply([self._update(found)], "opendialog`forgingDialog`1+2")
                return True
            lv[0] = min(lv[0] + 1, 12)
            self._reply([self._update(found)], "opendialog`forgingDialog`1+1")
            return True
        if name == "qianghua_qingchushibai" and len(parts) == 3:
            found = self._find(parts[1])
            if found is not None:
                lv = self.levels.setdefault(found[0], [0, 0, 0])
                lv[1] = max(lv[1] - 1, 0)
                self._reply([self._update(found)], "opendialog`forgingDialog`6+1")
            return True
        if name == "zhuangbeizhuling" and parts[:2] == ["3", "0"]:
            self._reply([], "opendialog`forgingDialog`7+%d" % self.soul_points)
            return True
        if name == "zhuangbeizhuling" and len(parts) == 3 and parts[0] == "2":
            found = self._find(parts[1])
            if found is not None and self.soul_points >= 100:
                self.soul_points -= 100
                self.levels.setdefault(found[0], [0, 0, 0])[2] += 1
                self._reply([self._update(found)], "opendialog`forgingDialog`4+1")
            else:
                self._reply([], "opendialog`forgingDialog`4+0")
            return True
        if name == "zhulinghuishou" and len(parts) == 3 and parts[0] == "2":
            found = self._find(parts[1])
            if found is not None and self.levels.get(found[0], [0, 0, 0])[2] > 0:
                lv = self.levels[found[0]]
                self.soul_points += 100 * lv[2]
                lv[2] = 0
                self._reply([self._update(found)], "opendialog`forgingDialog`5+1")
            else:
                self._reply([], "opendialog`forgingDialog`5+0")
            return True
        if name == "zhuangbeiqianghuazhuanyi" and len(parts) == 4:
            src, dst = self._find(parts[1]), self._find(parts[2])
            if src is None or dst is None:
                return True
            s = self.levels.setdefault(src[0], [0, 0, 0])
            if parts[3] == "1":
                self._reply([], "opendialog`forgingDialog`3+1+0=%d" % (s[0] * 1000))
            else:
                t = self.levels.setdefault(dst[0], [0, 0, 0])
                t[0], t[1], s[0], s[1] = s[0], s[1], 0, 0
                self._reply([self._update(src), self._update(dst)], "opendialog`forgingDialog`3+2")
            return True
        # ---- the dungeon road
        info = {"jingyanfuben_mianbandakai": 1, "shengjiafuben_mianbandakai": 2,
                "chongxingfuben_mianbandakai": 3, "qianghuafuben_mianbandakai": 4}
        if name in info:
            self._reply([], "opendialog`expFbDialog`%d+1/3+%s+0" % (info[name], AWARDS))
            return True
        kinds = {"richangfuben_jinru": "rcfb", "jingyanfuben_jinru": "jyfb1", "shengjiafuben_jinru": "syfb",
                 "chongxingfuben_jinru": "cxfb", "qianghuafuben_jinru": "qhfb"}
        if name in kinds:
            kind = kinds[name]
            if name == "jingyanfuben_jinru" and args == "2":
                kind = "jyfb2"
            self.kind = kind
            self._reply([], "opendialog`control`1+%s+125+3+10+%s" % (kind, AWARDS))
            asyncio.get_event_loop().call_later(self.win_ms / 1000.0, self._win)
            return True
        if name.endswith("_tongguanjianglilingqu"):
            target = next((p for p in parts if "`" in p), None)
            commands = ["opendialog`%s" % target] if target else []
            if name == "richangfuben_tongguanjianglilingqu":
                script = base64.b64encode(DAILY_CONFIRMATION.encode()).decode()
                commands.append("runAS3`dotring`" + script)
            self._reply([], *commands)
            return True
        # ---- the boss hub
        if name == "guaiwusiwang_huoqu" and parts[0] == "bossChallengeDialog`3":
            gone = int(self.clock() - self.start)
            entries = "".join("+%d=%d=%d" % (m, max(s - gone, 0), r) for m, s, r in BOSSES)
            self._reply([], "opendialog`bossChallengeDialog`3" + entries)
            return True
        if args in ("bossChallengeDialog`4,8", "bossChallengeDialog`5,8", "bossChallengeDialog`6", "bossChallengeDialog`7"):
            self._reply([], *self._score(name))
            return True
        if name == "ruchangfuben_shuju" and len(parts) == 3 and parts[0] == "bossChallengeDialog`2":
            used, need = PERSONAL.get(int(parts[1]) if parts[1].isdigit() else 0, (0, 0))
            self._reply([], "opendialog`bossChallengeDialog`2+0+%d+3+%d" % (used, need))
            return True
        if name.endswith("_likaifuben"):
            self._reply([], "opendialog`control`40")
            return True
        return False

    def _score(self, name):
        sc = self.score
        need = 100 * (sc["level"] + 1)
        if name == "shuxingxitong_shengji" and sc["level"] < 36 and sc["have"] >= need:
            sc["have"] -= need
            sc["level"] += 1
            need = 100 * (sc["level"] + 1)
            return ["opendialog`bossChallengeDialog`5+%d+%d+%d+36" % (sc["level"], need, sc["have"])]
        if name == "OpenBossJiFenView":
            return ["opendialog`bossChallengeDialog`6+%d+%d+500+%d+次" % (sc["level"], sc["level"] - 1, sc["exchanges"])]
        if name == "BOSSJiFenDuiHuan":
            if sc["exchanges"] > 0:
                sc["exchanges"] -= 1
                sc["have"] += 500
            return ["opendialog`bossChallengeDialog`7"]
        return ["opendialog`bossChallengeDialog`4+%d+%d+%d+36" % (sc["level"], need, sc["have"])]

    def _win(self):
        self._reply([], "opendialog`control`2+0+0+0+20")

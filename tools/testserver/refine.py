"""The refine window's, the boss respawn list's, the boss treasure's and the
tower's script calls (2330), as the demo's server answers them. Answers are
script commands (2329) to the calling dialog ("opendialog`<dialog>`<payload>"):

- refine "ZhuangbeiXiLian(XilianDialog`<n>,<id>,<material>,<op>,<ids>,<shop>)":
  open (op 0) "3+0+<current>+<pending>"; refine (op 1) rolls a new list,
  "4+1+<new>+0" (pending), or "4+1+<new>+1" (applied at once) for an item
  without attributes; save (op 2) "5+<saved>"; a loop pass (op 3) rolls the
  ticked attribute again and answers "9+1+<list>", and "9+0+<list>" once the
  attribute reaches its maximum or after `loop_passes` passes;
- the maximum values "GetZhuangBeiXilianMaxValue(XilianDialog`8,<id>)": "8+<list>";
- decompose "ZhuangbeiFenjie(XilianDialog`2,<a>+<b>...)": the pieces' removals
  from the bag (769), then "2+30001-<n>+40001-1" (n: two for each piece);
- transfer "ZhuangbeiXilianshuxingZhuanYi(XilianDialog`7|6,<s>,<t>,0|1)": the
  source preview "7+<list>", the move "6+<list>" (the target takes the list);
- the respawn list "guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)": "1+" the
  bosses of RESPAWN, the first one due `boss_due_s` seconds after the first
  request; with the first answer the HUD's code 35 offers the boss treasure;
- the dig "bosswabao(BossTreasureDialog`1)": "1+30001=2";
- the tower: "wujingchiyan_xiaoxi" (status), "_jinru" (the change to the
  tower's map, TOWER_MAP "通天塔第1层", then floor 1 as HUD code 18),
  "_jinruxiayiceng" (the next floor), "_npc(control`14)" (the map name),
  "_huoqujiangli" (the experience: "tower_exp" for each floor cleared), "_jianglilingqu" (the claim),
  "_likaifuben" (leave: back to the home map).
"""

import random
import re
import time

CALL = re.compile(r"^(\w+)\((.*)\)$")
# What a refined item starts with, and the rolls' ranges by attribute id.
START = {3: 100, 4: 50, 17: 2}
# Ids 3 and 5 are the upper values of their ranges, 4 and 6 the lower ones.
RANGES = {3: (120, 200), 4: (30, 110), 5: (120, 200), 6: (30, 110), 17: (1, 5), 22: (1, 9), 25: (50, 300)}
MAXIMA = "3=200-4=150-5=200-6=150-17=5-22=9-25=300"
# Monster id, seconds until respawn (the first: boss_due_s), real map.
RESPAWN = [(2001, None, 1001), (2002, 0, 1002), (2003, 3725, 1003), (2004, 360000, 3001)]
TREASURE = "35+2001+1001+30001=2-40001=1-30201=3"
TOWER_FLOOR_S = 600
# The tower's map (drawn from the demo map's file); the way back names the
# map the role entered (its login's map name).
TOWER_MAP = 1207
HOME_NAME = "银杏村"


def listed(attrs):
    return "-".join("%d=%d" % (k, v) for k, v in sorted(attrs.items()))


class Refine:
    def __init__(self, inventory, spec=None, clock=time.monotonic):
        spec = spec if isinstance(spec, dict) else {}
        self.inv = inventory
        self.clock = clock
        self.rng = random.Random(spec.get("seed", 7))
        self.loop_passes = spec.get("loop_passes", 6)
        self.due_s = spec.get("boss_due_s", 3)
        # The tower's experience for each floor cleared.
        self.tower_exp = int(spec.get("tower_exp", 60000))
        # item script id -> current attributes, pending attributes
        self.current = {}
        self.pending = {}
        self.passes = {}
        self.first_list = None
        self.floor = 0

    def _send(self, *commands, updates=()):
        self.inv.send(list(updates) + [(2329, {"text": c}) for c in commands])

    def _item(self, sid):
        """The item update (770) of the item with its refine attributes (source 2)."""
        found = self.inv.forging._find(sid)
        if found is None:
            return []
        number, fields = self.inv.forging._update(found)
        attrs = self.current.get(sid, {})
        fields["item"]["btNpPropertyCount"] = len(attrs)
        fields["item"]["UnionData"] = "".join("02%02x%s" % (k, v.to_bytes(4, "little").hex())
                                              for k, v in sorted(attrs.items()))
        return [(number, fields)]

    def _take(self, sids):
        """The decomposed pieces leave the bag (or the worn slots): their
        removals (769), one for each piece found."""
        gone = []
        for sid in sids:
            found = self.inv.forging._find(sid)
            if found is None:
                continue
            item, _, position = found
            if position == 1:
                self.inv.worn = [row for row in self.inv.worn if row[0] != item]
            else:
                for bag in self.inv._bags():
                    bag.pop(item, None)
            self.current.pop(sid, None)
            self.pending.pop(sid, None)
            gone.append((769, {"btPosition": position, "i64Id": item}))
        return gone

    def _roll(self, ids):
        return {i: self.rng.randint(*RANGES.get(i, (1, 10))) for i in ids}

    def on_call(self, text):
        m = CALL.match(text)
        if not m:
            return False
        name, args = m.group(1), m.group(2)
        parts = args.split(",")
        if name == "ZhuangbeiXiLian" and len(parts) >= 4 and parts[0].startswith("XilianDialog`"):
            return self._refine(parts)
        if name == "GetZhuangBeiXilianMaxValue":
            self._send("opendialog`XilianDialog`8+" + MAXIMA)
            return True
        if name == "ZhuangbeiFenjie" and len(parts) == 2:
            picked = [p for p in parts[1].split("+") if p]
            gone = self._take(picked)
            self._send("opendialog`XilianDialog`2+30001-%d+40001-1" % (2 * len(gone)), updates=gone)
            return True
        if name == "ZhuangbeiXilianshuxingZhuanYi" and len(parts) == 4:
            source = self.current.get(parts[1], {})
            if parts[0].endswith("`7"):
                self._send("opendialog`XilianDialog`7+" + listed(source))
            else:
                target = parts[2].strip()
                self.current[target] = dict(source)
                self.current[parts[1]] = {}
                self._send("opendialog`XilianDialog`6+" + listed(source),
                           updates=self._item(parts[1]) + self._item(target))
            return True
        if name == "guaiwusiwang_huoqu" and parts[0] == "weizhibossinfoDialog`1":
            now = self.clock()
            first = self.first_list is None
            if first:
                self.first_list = now
            gone = int(now - self.first_list)
            entries = ""
            for mon, s, real in RESPAWN:
                secs = self.due_s if s is None else s
                entries += "+%d=%d=%d" % (mon, max(secs - gone, 0) if secs > 0 else 0, real)
            commands = ["opendialog`weizhibossinfoDialog`1" + entries]
            if first:
                commands.append("opendialog`control`" + TREASURE)
            self._send(*commands)
            return True
        if name == "bosswabao":
            self._send("opendialog`BossTreasureDialog`1+30001=2")
            return True
        if name.startswith("wujingchiyan_"):
            return self._tower(name, args)
        return False

    def _refine(self, parts):
        sid, op = parts[1], parts[3]
        cur = self.current.setdefault(sid, {})
        if op == "0":
            pend = self.pending.get(sid, {})
            self._send("opendialog`XilianDialog`3+0+%s+%s" % (listed(cur), listed(pend)))
        elif op == "1":
            ids = list(cur) or list(START)
            new = self._roll(ids)
            if not cur:
                self.current[sid] = new
                self._send("opendialog`XilianDialog`4+1+%s+1" % listed(new), updates=self._item(sid))
            else:
                self.pending[sid] = new
                self._send("opendialog`XilianDialog`4+1+%s+0" % listed(new))
        elif op == "2":
            if sid in self.pending:
                self.current[sid] = self.pending.pop(sid)
            self._send("opendialog`XilianDialog`5+" + listed(self.current[sid]), updates=self._item(sid))
        elif op == "3" and len(parts) >= 5:
            ids = [int(i) for i in parts[4].split("+") if i.isdigit()]
            cur.update(self._roll(ids))
            n = self.passes.get(sid, 0) + 1
            self.passes[sid] = n
            at_max = any(cur.get(i) == RANGES.get(i, (1, 10))[1] for i in ids)
            done = at_max or n >= self.loop_passes
            if done:
                self.passes[sid] = 0
            self._send("opendialog`XilianDialog`9+%s+%s" % ("0" if done else "1", listed(cur)))
        return True

    def _left(self):
        """The monsters left on the floor: the first floor untouched, the last
        one cleared, the others half done."""
        return 9 if self.floor == 1 else 0 if self.floor == 10 else 3

    def floors_cleared(self):
        """The floors below the current one, and the current one once its monsters are gone."""
        return max(0, self.floor - 1) + (1 if self.floor and self._left() == 0 else 0)

    def _info(self):
        # code 18: not read, seconds left, monsters left, monsters in all, floor, award, kill value
        left = self._left()
        return "opendialog`control`18+0+%d+%d+9+%d+1=%d+%d" % (TOWER_FLOOR_S, left, self.floor, 500 * self.floor,
                                                              20 * self.floor)

    def _move(self, to, name):
        """The map change into or out of the tower, in a world (none without one)."""
        world = getattr(getattr(self.inv, "server", None), "world", None)
        if world is None:
            return []
        if to is None:
            if world.here != TOWER_MAP:
                return []
            to = world.cfg["map"]
        x, y = world.cfg["start"]
        world.player = [x, y]
        world.arrival = [x, y]
        return [world.map_change(to, x, y, name)]

    def _tower(self, name, args):
        if name == "wujingchiyan_xiaoxi":
            self._send("opendialog`tongtianTarDialog`2+1+3+0")
        elif name == "wujingchiyan_jinru":
            self.floor = 1
            self._send(self._info(), updates=self._move(TOWER_MAP, "通天塔第1层"))
        elif name == "wujingchiyan_jinruxiayiceng":
            self.floor = min(self.floor + 1, 10)
            self._send(self._info(), "opendialog`tongtianTarDialog`1+%d+0+第%d层挑战中" % (self.floor, self.floor))
        elif name == "wujingchiyan_npc":
            self._send("opendialog`control`14+%d" % self.floor)
        elif name == "wujingchiyan_huoqujiangli":
            self._send("opendialog`tongtianinfoDailog`1+%d" % (self.tower_exp * self.floors_cleared()))
        elif name == "wujingchiyan_jianglilingqu":
            target = next((p for p in args.split(",") if "`" in p), None)
            if target:
                self._send("opendialog`" + target)
        elif name == "wujingchiyan_likaifuben":
            self.floor = 0
            book = getattr(getattr(self.inv, "server", None), "roles", None)
            home = book.cfg.get("map_name", HOME_NAME) if book is not None else HOME_NAME
            self._send(updates=self._move(None, home))
        return True

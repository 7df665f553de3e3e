"""The sea, temple and fire events of the demo world (the world's "events"
key; without it the world has none of this).

NPCs beside the arrival cell (type ids, routed by the client's task-NPC talk
table): 158 the temple keeper ("jlsd_1"), 161 the fire envoy ("yanmoyu_1"),
160 the sea guide ("canghai_1"). The event maps are drawn from the demo map's
file; their HUD mode rows (clientdb_mapui_config) set the event flags:
5001 and 5002 sea maps and 5003 the sea dungeon (flags 14 and 15), 5004 the
temple (flag 16), 8 the fire's first floor and 3069 its last (flag 18).

Script calls (2330) answered with script commands (2329) or a map change (513):

- sea: "CangHaiHuanJingEnter(SeafantasyDialog`7,0)" -> the records (sub-command
  7); "...`k,k" -> map 5001 (k 1 to 3) or 5003 (k 4 to 6); at its stage the
  opening information, code 52 "3/10" with 600 s and the reward, state 1 on a
  sea map, and 1.5 s later the progress (code 54) "10/10" with state 0 (the
  claim); "CangHaiHuanJing_GetJiangli()" -> code 53 state 2;
  "CangHaiHuanJing_FuBen_goumai(<id>)" -> kept in `bought`;
  "CangHaiHuanJingleave()" and "CangHaiHuanJing_FuBen_likai()" -> home;
- temple: "JiaLanshengdian_Duihuan(jlsdDialog`4,0)" -> the status (code 4);
  (the points, the box's and the token's exchanges of the day, counted
  here); "...`k,k" -> the points after exchange k (code k); the third exchange is
  also this world's way in: the player is moved to the temple map, where
  code 55 brings 300 s and the status; "JiaLanshengdian_Leave()" -> home;
- fire: "YanMoYuSystem_Enter(ymyNpc`1,1)" -> the opening time (day 6, 20:00);
  "...`2,2" -> floor one (map 8) with its full info (code 60);
  "YanMoYu_GetJiangli()" -> code 62 state 2; "YanMoYuSystem_chuansong()" ->
  the last floor (3069) with its full info in state 2;
  "YanMoYuleave()" -> home.
"""

import re

CALL = re.compile(r"^(\w+)\((.*)\)$")

SEA, SEA_DUNGEON, TEMPLE, FIRE_FIRST, FIRE_LAST = 5001, 5003, 5004, 8, 3069
NAMES = {SEA: "沧海一层", SEA_DUNGEON: "幻境秘境", TEMPLE: "伽蓝神殿", FIRE_FIRST: "炎魔一层", FIRE_LAST: "炎魔五层"}

DEFAULT = {
    "npcs": [{"type": 158, "dress": 3001, "x": 46, "y": 25},
             {"type": 161, "dress": 3001, "x": 48, "y": 24},
             {"type": 160, "dress": 3001, "x": 45, "y": 21}],
    "arrival": [47, 22],
    "records": ["勇者=沧海一层=40002", "法师小明=幻境秘境=10512", "道长=沧海二层=40001"],
    "points": 20,
}

EXCHANGE_COST = {1: 5, 2: 10, 3: 0}


class Events:
    def __init__(self, world, spec=None):
        self.world = world
        self.on = spec is not None and world is not None
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.points = self.cfg["points"]
        self.bought = []
        # Today's exchanges by kind: the status carries the first two (the
        # box's in field 6, the token's in field 5).
        self.exchanged = {1: 0, 2: 0, 3: 0}

    @staticmethod
    def _command(text):
        return (2329, {"text": text})

    def on_stage(self):
        """At the stage-ready echo: the NPCs at home, the event's opening on its maps."""
        if not self.on:
            return []
        c = self._command
        if self.world.here == self.world.cfg["map"]:
            return [self.world._sight(self.world._spawn(dict(spec), 2)) for spec in self.cfg["npcs"]]
        if self.world.here == SEA:
            self.world.later(1.5, lambda: self.world.here == SEA and self.world.send([c("opendialog`control`54+10+10+0")]))
            return [c("opendialog`control`52+3+10+600+1+40002=1=0")]
        if self.world.here == SEA_DUNGEON:
            return [c("opendialog`control`52+2+5+600+1")]
        if self.world.here == TEMPLE:
            return [c("opendialog`control`55+300+当前神殿积分：%d" % self.points)]
        if self.world.here == FIRE_FIRST:
            return [c("opendialog`control`60+<font color='#ffffcc'>击败炎魔守卫</font>+12+10+"
                      "<font color='#ffffcc'>击败炎魔精英</font>+1+3+0+40001=2+%d" % FIRE_FIRST)]
        if self.world.here == FIRE_LAST:
            # The last floor has one goal, the boss, in the second place.
            return [c("opendialog`control`60++++<font color='#ffffcc'>击败炎魔领主</font>+1+1+2+40002=1+%d" % FIRE_LAST)]
        return []

    def _change_map(self, to):
        x, y = self.cfg["arrival"]
        self.world.player = [x, y]
        return [self.world.map_change(to, x, y, NAMES.get(to, "银杏村"))]

    def _home(self):
        return self._change_map(self.world.cfg["map"]) if self.world.here != self.world.cfg["map"] else []

    def on_call(self, text):
        """The messages that answer a call; None when it is not one of these."""
        m = CALL.match(text) if self.on else None
        if not m:
            return None
        name, args = m.group(1), m.group(2)
        target, _, sub = args.partition("`")
        parts = sub.split(",") if sub else []
        c = self._command
        if name == "CangHaiHuanJingEnter" and target == "SeafantasyDialog" and parts:
            if parts[0] == "7":
                return [c("opendialog`SeafantasyDialog`7+" + "+".join(self.cfg["records"]))]
            if parts[0] in ("1", "2", "3"):
                return self._change_map(SEA)
            if parts[0] in ("4", "5", "6"):
                return self._change_map(SEA_DUNGEON)
            return []
        if name == "CangHaiHuanJing_GetJiangli":
            return [c("opendialog`control`53+2")] if self.world.here == SEA else []
        if name == "CangHaiHuanJing_FuBen_goumai":
            self.bought.append(args)
            return []
        if name in ("CangHaiHuanJingleave", "CangHaiHuanJing_FuBen_likai", "JiaLanshengdian_Leave", "YanMoYuleave"):
            return self._home()
        if name == "JiaLanshengdian_Duihuan" and target == "jlsdDialog" and parts:
            if parts[0] == "4":
                return [c("opendialog`jlsdDialog`4+%d+x+2+x+%d+%d+x+5" % (self.points, self.exchanged[2], self.exchanged[1]))]
            if parts[0] in ("1", "2", "3"):
                k = int(parts[0])
                self.points = max(0, self.points - EXCHANGE_COST[k])
                self.exchanged[k] += 1
                out = [c("opendialog`jlsdDialog`%d+%d" % (k, self.points))]
                return out + (self._change_map(TEMPLE) if k == 3 and self.world.here != TEMPLE else [])
            return []
        if name == "YanMoYuSystem_Enter" and target == "ymyNpc" and parts:
            if parts[0] == "1":
                return [c("opendialog`ymyNpc`1+6+20")]
            if parts[0] == "2":
                return self._change_map(FIRE_FIRST)
            return []
        if name == "YanMoYu_GetJiangli":
            return [c("opendialog`control`62+2")] if self.world.here in (FIRE_FIRST, FIRE_LAST) else []
        if name == "YanMoYuSystem_chuansong":
            return self._change_map(FIRE_LAST) if self.world.here == FIRE_FIRST else []
        return None

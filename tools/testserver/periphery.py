"""The NPC feature panels and the periphery dialogs of the demo world (the
world's "periphery" key; without it the world has none of this).

NPCs beside the arrival cell (type ids, routed by the client's task-NPC talk
table): 9001 the activity NPC ("active_9001"), 130 the teleporter
("transform_1"), 131 the exchange NPC ("lymg_1").

Script calls (2330) answered with script commands (2329):

- hero: "yingxiong_qianduan(herosummondialog`1,1)" -> the info reply
  "opendialog`herosummondialog`1+<text>+<minutes>+<hero out>+<id-state>...";
  "...`2,2,<id>" (summon) -> the hero is out, code 2; "...`4,4" (recall) ->
  "4+1"; "...`5,3,60015" (buy) -> the fifth hero can be summoned, code 5;
- alliance: "KuaFuBoss_getGuildtab(allianceDialog`1,1)" -> code 1 with six
  guilds (two pages); "...`2,2" -> code 2 with the ally (none at first);
  "KuaFuBoss_applyList(allianceDialog`3)" -> code 3 with two requests;
  "KuaFuBoss_apply_jiemeng(<master id>)" -> nothing (the server decides later);
  "KuaFuBoss_Response_jiemeng(allianceDialog`5,<id>,<guild>,1|2)" -> the
  request goes; agreed, the guild becomes the ally and code 5 "1" follows,
  refused, code 5 "2"; "KuaFuBoss_release_jiemeng(allianceDialog`4)" -> code 4;
- exchange: "LianYuMoGongDuihuan_openView(lymg_npcDialog`k,k,o)" -> code k
  with the two items and counts; "LianYuMoGongDuihuan_Enter()" -> nothing;
- activity: "huodong_lingqu(...)" and "huodong_jinru()" -> nothing.

With "hud_again" set, the HUD's code 40 follows the guild's entry messages,
so the map's HUD mode is applied again with the guild known (the alliance
button of a map whose mode has it).

Chat lines (569) that begin with "@" (the game-master panel's command
lines) are logged on standard error, one line each: "testserver: @ <line>".
"""

import re
import sys

CALL = re.compile(r"^(\w+)\((.*)\)$")

DEFAULT = {
    "npcs": [{"type": 9001, "dress": 3001, "x": 49, "y": 20},
             {"type": 130, "dress": 3001, "x": 50, "y": 24},
             {"type": 131, "dress": 3001, "x": 45, "y": 26}],
    "minutes": 12,
}

HEROES = [60011, 60012, 60013, 60014, 60015]


class Periphery:
    def __init__(self, world, spec=None):
        self.world = world
        self.on = spec is not None
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.out = 0
        self.states = {60011: 1, 60012: 1, 60013: 0, 60014: 0, 60015: 0}
        self.guilds = ["帮主%d-%d-帮会%d-[%d区]-%d" % (i, 5000 + i, i, i % 3 + 1, 10 + i) for i in range(1, 7)]
        self.requests = ["申请人%d-%d-申请帮%d-[2区]-x-%d" % (i, 6000 + i, i, 20 + i) for i in range(1, 3)]
        self.ally = None
        self.logged = []

    def on_enter(self):
        if not self.on:
            return []
        return [self.world._sight(self.world._spawn(dict(spec), 2)) for spec in self.cfg["npcs"]]

    def after_guild(self):
        """After the guild's entry messages: the map's HUD mode again when asked."""
        return [(2329, {"text": "opendialog`control`40"})] if self.on and self.cfg.get("hud_again") else []

    def on_chat(self, text):
        """Logs a game-master line; the chat answers it as any line."""
        if self.on and text.startswith("@"):
            self.logged.append(text)
            print("testserver: @ %s" % text, file=sys.stderr, flush=True)

    def _hero_info(self):
        entries = "".join("+%d-%d" % (h, self.states[h]) for h in HEROES)
        return "opendialog`herosummondialog`1+英雄助阵+%d+%d%s" % (self.cfg["minutes"], self.out, entries)

    def answer(self, text):
        """The script commands that answer a call; None when it is not one of these."""
        m = CALL.match(text) if self.on else None
        if not m:
            return None
        name, args = m.group(1), m.group(2)
        parts = args.split("`")[-1].split(",") if "`" in args else args.split(",")
        if name == "yingxiong_qianduan":
            code = parts[0] if parts else ""
            if code == "1":
                return [self._hero_info()]
            if code == "2" and len(parts) > 2 and parts[2].isdigit() and self.states.get(int(parts[2])) == 1:
                self.out = int(parts[2])
                return ["opendialog`herosummondialog`2"]
            if code == "4":
                self.out = 0
                return ["opendialog`herosummondialog`4+1"]
            if code == "5":
                self.states[60015] = 1
                return ["opendialog`herosummondialog`5"]
            return []
        if name == "KuaFuBoss_getGuildtab":
            if args.endswith("`1,1"):
                return ["opendialog`allianceDialog`1+" + ("无" if self.ally is None else self.ally.split("-")[2]) + "+" +
                        "+".join(self.guilds)]
            return ["opendialog`allianceDialog`2+" + ("无" if self.ally is None else self.ally.split("-")[2]) +
                    ("" if self.ally is None else "+" + self.ally)]
        if name == "KuaFuBoss_applyList":
            return ["opendialog`allianceDialog`3+" + "+".join(self.requests)]
        if name == "KuaFuBoss_apply_jiemeng":
            return []
        if name == "KuaFuBoss_Response_jiemeng":
            # "allianceDialog`5,<master id>,<guild>,<1|2>"
            if len(parts) < 4:
                return []
            master, answer = parts[1], parts[-1]
            picked = [r for r in self.requests if r.split("-")[1] == master]
            self.requests = [r for r in self.requests if r.split("-")[1] != master]
            if answer == "1" and picked:
                f = picked[0].split("-")
                self.ally = "-".join([f[0], f[1], f[2], f[3], f[5]])
                return ["opendialog`allianceDialog`5+1"]
            return ["opendialog`allianceDialog`5+2"]
        if name == "KuaFuBoss_release_jiemeng":
            self.ally = None
            return ["opendialog`allianceDialog`4"]
        if name == "LianYuMoGongDuihuan_openView":
            kind = parts[0] if parts and parts[0] in ("1", "2") else "1"
            # Two items of the sample item table (a diamond and a small healing potion).
            return ["opendialog`lymg_npcDialog`%s+120+10301+%s+x+3+5+30001+1" % (kind, "10" if kind == "2" else "5")]
        if name in ("LianYuMoGongDuihuan_Enter", "huodong_lingqu", "huodong_jinru", "ZhuangshenShengdianjinru"):
            return []
        return None

"""The demo world's welfare dialogs and activity-map panels: experience
refining, the festival merchant, the gold carnival's time, the level-up
gift's claim and the full-package tip, answered to their script calls (2330)
as dialog script messages (2329).

Refining: three refinings of 1500 experience for 300 yuanbao each, with a
countdown of 3725 seconds; a refining answers "2" and the count falls.
Merchant: the records of two earlier recasts; a pick previews a price of 300
and two candidates; a recast gives the first candidate. Carnival: 25 minutes
left. `tip()` is the HUD's code 51 for the full-package tip, whose address is
this server's own page; it is not sent at entry, where the tip would stand
over the demo's quest NPC that the play road taps.

The activity maps (the world's "activities" key; without it the world has
none of this): one event a map, as each map's HUD mode row
(clientdb_mapui_config) shows one side panel. Four envoys beside the arrival
cell take a visitor (1064) to their maps, all drawn from the demo map's file:
131 to 1203, the contest ground (the contest panel), 132 to 1204, the
treasure snatch (the treasure panel), 133 to 1205, the gold carnival (the
carnival panel) and 134 to 1206, the demon invasion (the rank panel and the
HUD's exit button). On the treasure map the stage-ready echo brings the
treasure title's style (HUD code 201, before the panel is built: the panel
takes it when it is); on the contest ground every second brings the
contest's time and player count (HUD code 20); on the invasion map the
stage-ready echo and then every second bring its ranking with the player's
own score and rank ("guildwar" "16+..."), the scores rising.
A panel's back button ("xfxmove(<check>,map~x~y~)") and the invasion's exit
call ("mozuruqin_exit()") lead to the home map. A level-up brings the
level-up gift (HUD code 6).
"""

import asyncio

REFINE = "yunexplvlDialog"
MERCHANT = "YunMerchantDialog"
CANDIDATES = ["10512=1=0", "10711=1=0"]


CONTEST, TREASURE, CARNIVAL, INVASION = 1203, 1204, 1205, 1206
NAMES = {CONTEST: "沙城争锋", TREASURE: "夺宝奇兵", CARNIVAL: "元宝嘉年华", INVASION: "魔族入侵"}

DEFAULT = {
    # The envoys beside the arrival cell, each with the map it leads to.
    "npcs": [{"type": 131, "dress": 3001, "x": 45, "y": 22, "name": "争锋使者", "to": CONTEST},
             {"type": 132, "dress": 3001, "x": 49, "y": 22, "name": "夺宝使者", "to": TREASURE},
             {"type": 133, "dress": 3001, "x": 47, "y": 25, "name": "嘉年华使者", "to": CARNIVAL},
             {"type": 134, "dress": 3001, "x": 49, "y": 25, "name": "魔族使者", "to": INVASION}],
    "arrival": [47, 22],
    "home_cell": [47, 22],
    "home_name": "银杏村",
    # The contest's seconds left and player count at arrival, its style.
    "contest": [600, 38, 2],
    "treasure_style": 2,
    # The own score, rank and rows of the invasion's ranking at arrival (each
    # push adds 10 to every score, so the order holds): the rows are the four
    # best, all ahead of the player, who is fifth.
    "rank1": [300, 5, [["[3区]铁血", 1500], ["[12区]青云", 1100], ["风行者", 900], ["龙吟", 640]]],
}

# The calls that leave an event map for home.
EXITS = ("xfxmove(", "mozuruqin_exit(")


class Activities:
    def __init__(self, http_port=0, world=None, spec=None):
        self.http_port = http_port
        self.refinings = 3
        self.claimed = []
        self.gifts = 0
        self.world = world
        self.on = spec is not None and world is not None
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.pushes = None
        self.ticks = 0

    @staticmethod
    def _command(text):
        return (2329, {"text": text})

    def on_enter(self):
        return []

    # ---- the activity map ----------------------------------------------

    def on_stage(self):
        """At the stage-ready echo: the envoys at home; on an event map what
        its panel shows at arrival and the pushes that follow."""
        if not self.on:
            return []
        self.stop()
        if self.world.here not in NAMES:
            return [self.world._sight(self.world._spawn({k: v for k, v in n.items() if k != "to"}, 2))
                    for n in self.cfg["npcs"]]
        self.ticks = 0
        c = self._command
        if self.world.here in (CONTEST, INVASION):
            self.pushes = asyncio.ensure_future(self._push(self.world.here))
        if self.world.here == TREASURE:
            return [c("opendialog`control`201+%d" % self.cfg["treasure_style"])]
        if self.world.here == INVASION:
            return [self._ranking()]
        return []

    def _ranking(self):
        own, rank, rows = self.cfg["rank1"]
        step = 10 * self.ticks
        return self._command("guildwar`16+%d+%d+%s" % (own + step, rank, "+".join("%s,%d" % (n, v + step) for n, v in rows)))

    def stop(self):
        if self.pushes is not None:
            self.pushes.cancel()
            self.pushes = None

    async def _push(self, where):
        while self.world.here == where:
            await asyncio.sleep(1.0)
            if self.world.here != where:
                break
            self.ticks += 1
            if where == CONTEST:
                left, count, style = self.cfg["contest"]
                self.world.send([self._command("opendialog`control`20+%d+%d+%d" % (max(0, left - self.ticks), count + self.ticks // 5, style))])
            else:
                self.world.send([self._ranking()])

    def on_visit(self, npc_type):
        """An envoy's visit at home: the change to its map; None for other NPCs."""
        if not self.on or self.world.here in NAMES:
            return None
        for n in self.cfg["npcs"]:
            if n["type"] == npc_type:
                return self._change_map(n["to"])
        return None

    def on_call(self, call):
        """A teleport request ("xfxmove(<check>,map~x~y~...)") or the
        invasion's exit call on an event map: the panels' back targets name
        maps of a whole world; this one has only the home map, where each of
        them leads. None for other calls and off the event maps."""
        if not self.on or self.world.here not in NAMES or not call.startswith(EXITS):
            return None
        return self._change_map(self.world.cfg["map"])

    def _change_map(self, to):
        self.stop()
        x, y = self.cfg["arrival"] if to in NAMES else self.cfg["home_cell"]
        self.world.player = [x, y]
        return [self.world.map_change(to, x, y, NAMES.get(to, self.cfg["home_name"]))]

    def on_level(self, level):
        """A level-up: the level-up gift of that level."""
        return [self._command("opendialog`control`6+%d" % level)] if self.on else []

    def tip(self):
        url = "http://127.0.0.1:%d/full.apk" % self.http_port if self.http_port else "http://127.0.0.1/full.apk"
        return ["opendialog`control`51+0+%s+<i id='30001' co='5'/>-<i id='10301' co='2'/>" % url]

    def answer(self, call):
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        target, _, sub = args.partition("`")
        parts = sub.split(",") if sub else []
        if name == "jingyanlianzhi_sys" and target == REFINE:
            return self._refine(parts)
        if name == "JieRishengmishangrenChange" and target == MERCHANT:
            return self._merchant(parts)
        if name == "yuanbaojianianhua_time":
            return ["opendialog`active_jianianhuainfo`1+25"]
        if name == "quest_plvgetitem":
            self.claimed.append(args)
            return []
        if name == "download_gift":
            self.gifts += 1
            return ["opendialog`control`51+1"]
        return []

    def _refine(self, parts):
        if parts[:2] == ["2", "1"]:
            if self.refinings > 0:
                self.refinings -= 1
            return ["opendialog`%s`2" % REFINE]
        return ["opendialog`%s`1+%d+1500+300+3725" % (REFINE, self.refinings)]

    def _merchant(self, parts):
        if not parts:
            return []
        if parts[0] == "0":
            return ["opendialog`%s`0+[2区]张三=10512+李四=10711" % MERCHANT]
        if parts[0] == "1" and len(parts) > 2 and parts[2].isdigit():
            return ["opendialog`%s`1+300+%s" % (MERCHANT, "+".join(CANDIDATES))]
        if parts[0] == "2" and len(parts) > 2 and parts[2].isdigit():
            return ["opendialog`%s`2+%s" % (MERCHANT, CANDIDATES[0])]
        return []

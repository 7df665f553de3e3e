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

The activity map (the world's "activities" key; without it the world has
none of this): the envoy NPC (type 131) beside the arrival cell takes a
visitor (1064) to map 1203, the contest ground (drawn from the demo map's
file), whose HUD mode row shows the treasure, contest and carnival panels
and the rank panel. At its stage-ready echo come the treasure title's style
(HUD code 201, before the panel is built: the panel takes it when it is) and
a ranking of the kind-1 activity with the player's own score and rank
("guildwar" "16+..."); then every second the contest's time and player count
(HUD code 20) and the kind-0 ranking ("guildwar" "15+...", drawn by the
client on one push in five), its scores rising.
A panel's back button ("xfxmove(<check>,map~x~y~)") leaves for the home map. A level-up brings the level-up gift (HUD code 6).
"""

import asyncio

REFINE = "yunexplvlDialog"
MERCHANT = "YunMerchantDialog"
CANDIDATES = ["10512=1=0", "10711=1=0"]


ACTIVITY_MAP = 1203

DEFAULT = {
    "npc": {"type": 131, "dress": 3001, "x": 45, "y": 22, "name": "争锋使者"},
    "arrival": [47, 22],
    "home_cell": [47, 22],
    "home_name": "银杏村",
    # The contest's seconds left and player count at arrival, its style.
    "contest": [600, 38, 2],
    "treasure_style": 2,
    # The rows of the kind-0 ranking at the first push (each push adds 10).
    "rank0": [["[3区]铁血", 1200], ["[12区]青云", 950], ["风行者", 720]],
    # The own score, rank and rows of the kind-1 ranking at arrival.
    "rank1": [300, 4, [["[3区]铁血", 1500], ["[12区]青云", 1100], ["风行者", 900], ["龙吟", 640]]],
}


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
        self.map = world.cfg["map"] if world is not None else 0
        self.pushes = None
        self.ticks = 0

    @staticmethod
    def _command(text):
        return (2329, {"text": text})

    def on_enter(self):
        return []

    # ---- the activity map ----------------------------------------------

    def on_stage(self):
        """At the stage-ready echo: the envoy at home; on the activity map the
        treasure style, the first kind-0 ranking and the pushes that follow."""
        if not self.on:
            return []
        self.stop()
        if self.map != ACTIVITY_MAP:
            return [self.world._sight(self.world._spawn(dict(self.cfg["npc"]), 2))]
        self.ticks = 0
        self.pushes = asyncio.ensure_future(self._push())
        c = self._command
        own, rank, rows = self.cfg["rank1"]
        return [c("opendialog`control`201+%d" % self.cfg["treasure_style"]),
                c("guildwar`16+%d+%d+%s" % (own, rank, "+".join("%s,%d" % (n, v) for n, v in rows)))]

    def stop(self):
        if self.pushes is not None:
            self.pushes.cancel()
            self.pushes = None

    async def _push(self):
        while self.map == ACTIVITY_MAP:
            await asyncio.sleep(1.0)
            if self.map != ACTIVITY_MAP:
                break
            self.ticks += 1
            left, count, style = self.cfg["contest"]
            c = self._command
            rows = "".join(":%s+%d" % (n, v + 10 * (self.ticks - 1)) for n, v in self.cfg["rank0"])
            self.world.send([c("opendialog`control`20+%d+%d+%d" % (max(0, left - self.ticks), count + self.ticks // 5, style)),
                             c("guildwar`15+沙城争锋" + rows)])

    def on_visit(self, npc_type):
        """The envoy's visit: the change to the activity map; None for other NPCs."""
        if not self.on or npc_type != self.cfg["npc"]["type"] or self.map == ACTIVITY_MAP:
            return None
        return self._change_map(ACTIVITY_MAP)

    def on_move(self, args):
        """A teleport request ("<check>,map~x~y~...") on the activity map: the
        panels' back targets name maps of a whole world; this one has only the
        home map, where each of them leads. None off the activity map."""
        if not self.on or self.map != ACTIVITY_MAP:
            return None
        return self._change_map(self.world.cfg["map"])

    def _change_map(self, to):
        self.stop()
        self.map = to
        x, y = self.cfg["arrival"] if to == ACTIVITY_MAP else self.cfg["home_cell"]
        self.world.player = [x, y]
        return [self.world.map_change(to, x, y, "沙城争锋" if to == ACTIVITY_MAP else self.cfg["home_name"])]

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

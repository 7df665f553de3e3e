"""The repeatable quests of the demo world (the world's "repeatables" key;
without it the world has none of this): the ring, travel, weekly and mining NPCs beside the arrival cell,
their script calls (2330) and the mine map 1202 with its collectable.

NPCs (type ids, also their placement ids): 120 the ring, 121 travel, 122
weekly, 99 mining. Their talks (2309) are plain words; the client routes
them to their panels by its task-NPC talk table. With them at the
stage-ready echo come the counts (HUD codes 4, 30, 39 and 28).

The calls and what answers them (script commands 2329 unless named):

- ring: "huanrenwu_huoquhuanshu(control`4)" -> "opendialog`control`4+done+all+bought+limit";
  "huanrenwu_dakaimianban()" -> the offered ring (2331, type 5, with its stars);
  "huanrenwu_shuaxingxingji()" -> a new star count (2331) and "opendialog`randomStarDialog`4";
  "huanrenwu_jieshourenwu()" -> the ring quest (2306, status 1) whose target is
  the monster "target" (type id); its kill completes it (2307, status 2);
  "huanrenwu_wanchengrenwu(n,randomStarOver`1)" -> handed in (2308, status 3),
  "opendialog`randomStarOver`1+2", one ring more done;
  "huanrenwu_goumai(randomStarDialog`3)" -> one ring more allowed while purchases are left;
- travel: "youliquest_huoquhuanshu(control`30)" -> "opendialog`control`30+done+all";
  "youliquest_dakaimianban()" -> the offered trip (2331, type 6);
  "youliquest_jieshourenwu()" -> the trip (2306, status 1), completed by the next kill,
  and "opendialog`youlitaskdialog`2" (the panel closes);
  "youliquest_wanchengrenwu(1|0,youlitaskdialog`2)" -> 2308 and "opendialog`youlitaskdialog`2";
- weekly: the weekly quest enters completed (2311 at the stage-ready echo);
  "weekquest_huoquhuanshu(control`39)" -> "opendialog`control`39+done+all";
  "weekquest_wanchengrenwu(1,weektaskdialog`2)" -> 2308 and "opendialog`weektaskdialog`2";
- mining: "wakuangnumget(miningDialog`1)" -> "opendialog`miningDialog`1+<count line>+<rewards>",
  with "control`28" -> "opendialog`control`28+left+0+allowed";
  "jieshouwakuangrenwu()" -> quest 12001 (2306, type 2, status 1);
  "xfxmove(1202~x~y~...)" (the teleport request) -> the map change (513) to map
  1202 (drawn from the demo map's file), where the collectable (type 1201)
  comes into sight; "xfxmove(1000~...)" goes back;
  "youliquest_caijikaishi(<temporary id>)" -> the third report completes the
  quest (2307, status 2), ends the gathering (HUD code 33) and takes the
  collectable away (515);
  "wakuan_wanchengrenwu()" -> 2308 and the new counts (HUD code 28).
"""

import re

import sight

CALL = re.compile(r"^(\w+)\((.*)\)$")
MINE = 1202

DEFAULT = {
    "npcs": [{"type": 120, "dress": 3001, "x": 48, "y": 18},
             {"type": 121, "dress": 3001, "x": 52, "y": 16},
             {"type": 122, "dress": 3001, "x": 48, "y": 28},
             {"type": 99, "dress": 3001, "x": 51, "y": 30}],
    "words": {"120": "每天可以在我这里领取环任务。", "121": "四处游历,增长见识。",
              "122": "本周的挑战完成了吗?", "99": "矿区里有珍贵的矿石。"},
    "rings": [0, 10], "purchases": [0, 2], "star": 3,
    # The ring's and the trip's target monster (the scarecrow beside the arrival cell).
    "target": 1001, "target_cell": [48, 22],
    "trips": [0, 5], "weeks": [0, 1], "mining": [3, 3],
    "ore": {"type": 1201, "dress": 2101, "x": 24, "y": 17, "hp": 1},
    "mine_cell": [22, 17], "home_cell": [47, 22], "home_name": "银杏村", "reports": 3,
    "rewards": [[30001, 2], [30002, 1]],
}

RING_ID, TRIP_ID, WEEK_ID, MINE_ID = 30501, 30601, 30701, 12001


def _items(rewards):
    return "<j>" + "".join("<i id='%d' co='%d'/>" % (i, c) for i, c in rewards) + "</j>"


class Repeatables:
    def __init__(self, world, spec=None):
        self.world = world
        self.on = spec is not None
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.rings = list(self.cfg["rings"])
        self.purchases = list(self.cfg["purchases"])
        self.trips = list(self.cfg["trips"])
        self.weeks = list(self.cfg["weeks"])
        self.mining = list(self.cfg["mining"])  # left, allowed
        self.star = self.cfg["star"]
        self.ring = None      # status of the ring quest taken, None without one
        self.trip = None
        self.week = 2         # the weekly quest enters completed
        self.mine = None
        self.reports = 0
        self.ore = None

    # ---- records -----------------------------------------------------

    def _target(self, done):
        x, y = self.cfg["target_cell"]
        home = self.world.cfg["map"]
        if done:
            return "回去交付<br><a href='event:findnpc`120`48`18'><u>回去找环任务使者</u></a>"
        return ("击败<font color='#ff6600'>稻草人</font>(0/1)<br>"
                "<a href='event:findpoint`%d`%d`%d'><u>前往稻草人</u></a><a href='event:xfxmove`%d,%d,%d'></a>"
                % (home, x, y, home, x, y))

    def _record(self, qid, qtype, status, name, dis, target, star=0):
        return {"id": qid, "questtype": qtype, "queststatus": status, "questname": name, "dis": dis,
                "targetdis": target, "jiangli": _items(self.cfg["rewards"]), "star": star}

    def _ring_record(self, status):
        return self._record(RING_ID, 5, status, "环任务", "击败稻草人,为村子除害。", self._target(status == 2),
                            self.star)

    def _trip_record(self, status):
        target = ("<a href='event:findpoint`%d`%d`%d'><u>前往游历</u></a><a href='event:findnpc`121`52`16'>"
                  "<u>回去</u></a>" % ((self.world.cfg["map"],) + tuple(self.cfg["target_cell"])))
        return self._record(TRIP_ID, 6, status, "游历任务", "去村外看看,击败一只怪物。", target)

    def _week_record(self, status):
        return self._record(WEEK_ID, 7, status, "周常任务", "本周的挑战已经完成。",
                            "<a href='event:findnpc`122`48`28'><u>回去找周常使者</u></a>")

    def _mine_record(self, status):
        target = ("采集矿石(%d/%d)<br><a href='event:findpoint`%d`%d`%d'><u>前往矿区</u></a>"
                  % ((min(self.reports, self.cfg["reports"]), self.cfg["reports"], MINE) + tuple(self.cfg["mine_cell"])))
        return self._record(MINE_ID, 2, status, "挖矿任务", "去矿区采集矿石。", target)

    @staticmethod
    def _command(text):
        return (2329, {"text": text})

    # ---- world hooks ---------------------------------------------------

    def on_enter(self):
        """At the stage-ready echo: the NPCs on the home map, the collectable on
        the mine, and the quests held."""
        sends = []
        if not self.on:
            return sends
        if self.world.here == MINE:
            self.ore = self.world._spawn(dict(self.cfg["ore"]), 3)
            sends.append(self.world._sight(self.ore))
        else:
            for spec in self.cfg["npcs"]:
                sends.append(self.world._sight(self.world._spawn(spec, 2)))
            # The counts, so the task list shows the guide rows of what can be taken.
            c = self._command
            sends += [c("opendialog`control`4+%d+%d+%d+%d" % tuple(self.rings + self.purchases)),
                      c("opendialog`control`30+%d+%d" % tuple(self.trips)),
                      c("opendialog`control`39+%d+%d" % tuple(self.weeks)),
                      c("opendialog`control`28+%d+0+%d" % tuple(self.mining))]
        infos = [self._week_record(self.week)] if self.week is not None else []
        if self.ring is not None:
            infos.append(self._ring_record(self.ring))
        if self.mine is not None:
            infos.append(self._mine_record(self.mine))
        if infos:
            sends.append((2311, {"infos": infos}))
        return sends

    def words(self, npc_type):
        return self.cfg["words"].get(str(npc_type))

    def on_kill(self, type_id):
        sends = []
        if not self.on or type_id != self.cfg["target"]:
            return sends
        if self.ring == 1:
            self.ring = 2
            sends.append((2307, {"id": RING_ID, "queststatus": 2, "targetdis": self._target(True)}))
        if self.trip == 1:
            self.trip = 2
            sends.append((2307, {"id": TRIP_ID, "queststatus": 2, "targetdis": self._trip_record(2)["targetdis"]}))
        return sends

    def _change_map(self, fields):
        to = int(fields[0]) if fields and fields[0].lstrip("-").isdigit() else 0
        if to not in (MINE, self.world.cfg["map"]):
            return []
        x, y = self.cfg["mine_cell"] if to == MINE else self.cfg["home_cell"]
        # A flight names its cell: the player lands there (a flight to the
        # ring's target on the home map lands beside the target).
        if len(fields) >= 3 and all(v.lstrip("-").isdigit() for v in fields[1:3]):
            x, y = int(fields[1]), int(fields[2])
        self.world.player = [x, y]
        if to == self.world.here:
            # Within the map the player jumps; a new stage would start the
            # client's last task-row tap, and with it this flight, again.
            sends = [(545, {"dwTmpId": self.world.cfg["player"], "spacemovetype": 1, "dir": 4, "ncurx": x, "ncury": y})]
            sends += sight.resight(self.world)
        else:
            self.world.arrival = [x, y]
            sends = [self.world.map_change(to, x, y, "矿区" if to == MINE else self.cfg["home_name"])]
        # The teleport's answer: the walk command the request carried, run on
        # the new spot (without it the client asks to fly there again).
        walk = fields[3].strip('"') if len(fields) >= 4 else ""
        if walk:
            sends.append(self._command("xfxreturn`" + walk))
        return sends

    def on_call(self, text):
        """The answers to a script call; None when the call is not one of these."""
        m = CALL.match(text) if self.on else None
        if not m:
            return None
        name, args = m.group(1), m.group(2)
        c = self._command
        if name == "huanrenwu_huoquhuanshu":
            return [c("opendialog`control`4+%d+%d+%d+%d" % tuple(self.rings + self.purchases))]
        if name == "huanrenwu_dakaimianban":
            return [(2331, {"location": 0, "info": self._ring_record(self.ring if self.ring is not None else 0)})]
        if name == "huanrenwu_shuaxingxingji":
            self.star = self.star % 10 + 1
            return [(2331, {"location": 0, "info": self._ring_record(0)}), c("opendialog`randomStarDialog`4")]
        if name == "huanrenwu_jieshourenwu":
            if self.ring in (1, 2) or self.rings[0] >= self.rings[1]:
                return []
            self.ring = 1
            return [(2306, {"info": self._ring_record(1)})]
        if name == "huanrenwu_wanchengrenwu":
            if self.ring != 2:
                return [c("opendialog`randomStarOver`1+0")]
            self.ring = None
            self.rings[0] += 1
            return [(2308, {"id": RING_ID, "queststatus": 3}), c("opendialog`randomStarOver`1+2")]
        if name == "huanrenwu_goumai":
            if self.purchases[0] >= self.purchases[1]:
                return [c("opendialog`randomStarDialog`3+0")]
            self.purchases[0] += 1
            self.rings[1] += 1
            return [c("opendialog`randomStarDialog`3+1")]
        if name == "youliquest_huoquhuanshu":
            return [c("opendialog`control`30+%d+%d" % tuple(self.trips))]
        if name == "youliquest_dakaimianban":
            return [(2331, {"location": 0, "info": self._trip_record(self.trip if self.trip is not None else 0)})]
        if name == "youliquest_jieshourenwu":
            if self.trip in (1, 2) or self.trips[0] >= self.trips[1]:
                return []
            self.trip = 1
            # Taken, the trip's panel closes: the task list's row leads on.
            return [(2306, {"info": self._trip_record(1)}), c("opendialog`youlitaskdialog`2")]
        if name == "youliquest_wanchengrenwu":
            if self.trip != 2:
                return []
            self.trip = None
            self.trips[0] += 1
            return [(2308, {"id": TRIP_ID, "queststatus": 3}), c("opendialog`youlitaskdialog`2")]
        if name == "weekquest_huoquhuanshu":
            return [c("opendialog`control`39+%d+%d" % tuple(self.weeks))]
        if name == "weekquest_wanchengrenwu":
            if self.week != 2:
                return []
            self.week = None
            self.weeks[0] += 1
            return [(2308, {"id": WEEK_ID, "queststatus": 3}), c("opendialog`weektaskdialog`2")]
        if name == "wakuangnumget":
            left, allowed = self.mining
            if args.startswith("control"):
                return [c("opendialog`control`28+%d+0+%d" % (left, allowed))]
            return [c("opendialog`miningDialog`1+今日剩余次数:%d/%d+%s" % (left, allowed, _items(self.cfg["rewards"])))]
        if name == "jieshouwakuangrenwu":
            if self.mine is not None or self.mining[0] <= 0:
                return []
            self.mine, self.reports = 1, 0
            return [(2306, {"info": self._mine_record(1)})]
        if name == "xfxmove":
            # The request: its check value, then map~x~y~walk.
            return self._change_map(args.split(",", 1)[-1].split("~"))
        if name == "youliquest_caijikaishi":
            if self.mine != 1 or self.ore is None or args != str(self.ore.id):
                return []
            self.reports += 1
            if self.reports < self.cfg["reports"]:
                return [(2307, {"id": MINE_ID, "queststatus": 1, "targetdis": self._mine_record(1)["targetdis"]})]
            self.mine = 2
            gone, self.ore = self.ore, None
            self.world.creatures.pop(gone.id, None)
            return [(2307, {"id": MINE_ID, "queststatus": 2, "targetdis": self._mine_record(2)["targetdis"]}),
                    c("opendialog`control`33"), (515, {"dwTmpId": gone.id, "removetype": 0, "btCretType": 3})]
        if name == "wakuan_wanchengrenwu":
            if self.mine != 2:
                return []
            self.mine = None
            self.mining[0] -= 1
            return [(2308, {"id": MINE_ID, "queststatus": 3}),
                    c("opendialog`control`28+%d+0+%d" % tuple(self.mining))]
        return None

"""A small living world for the demo scenario (the scenario's "world" key).

Once the client confirms a map (its stage-ready message 521) the world echoes
the confirmation (521, after which the player may act) and puts
its monsters and NPCs in sight (572), walks the monsters a cell at a time
(543), and answers the player:

- its base values (576: level, health, money), combat values (571), a new
  character's settings record (682), the HUD's top icon records and the
  features open to the player (script codes 192 and 19, "icons" and
  "unlocked") come with the echo;
- the main quest of quests.py (the scenario's "quest" key): the quest list
  (2311) with the echo, its completion (2307) with the first kill; a visit of
  an NPC (1064) with its talk (2309), the hand-in (2305) with the quest
  handed in (2308) and the next quest (2306);
- a move request (542): the player's cell is kept (the client walks by itself);
- an attack (562) on a monster in reach: the hit (663) and the new health
  (564); a monster whose health runs out dies (582), gives experience (567),
  now and then a level (568), drops an item (696), leaves sight a little later
  (515) and comes back after a while (one that wanders on a free cell
  anywhere, one that stands still on its own cell or the free cell nearest to
  it), shown only once it is in the player's sight; a living monster strikes back;
  the drop belongs to the role that is playing (the role book's, when the
  scenario has one, else "owner"), so the player's hang-up walks to it;
- a pick-up (672): the answer (672, code 0), the item taken off the ground
  (669) and put into the bag (771, an added item in the next free bag cell);
  an item that is gone answers code 2;
- for the items it put into the bag: wearing one (775, bag to a worn slot) is
  answered with the move and, for equipment, with the player's combat values
  raised by "wear_gain" (571); using one (620) with the use result (789) and
  the new count (778), or its removal (789 code 1) when none is left;
- a ranking page (8214): the page's entries of a fixed demo ranking
  (ranking.py); the achievement dialog's and the HUD's achievement calls
  (2330): the entries' states, the claimable counts, claims and the medal
  panel (achievements.py); the merge-server and festival hubs' calls, with
  their red-dot codes 42 and 45 at entry (hubs.py); the celebration,
  wonderful-event and hundred-server hubs' calls and codes 31, 46 and 47
  (eventhubs.py); the welfare hall's calls
  with its codes 21 and 27 at entry (hall.py); experience refining, the
  festival merchant and the carnival's time
  (activities.py); offline idling's view, start, reports, stop and claim
  (offline.py); the god furnace and wing tracks (furnace.py); the sea,
  temple and fire events' NPCs, maps and codes (events.py); the activity
  calendar's calls with its codes 22, 32 and 24
  at entry, and every call of the open-server hub (daily_calendar.py);
- the guild messages (group 42): the guild list, applications, founding with
  its name check, the founded guild's details, members, powers, join requests
  and notice (guild.py); the guild warehouse (group 43) and the guild
  window's boss, red-packet and bonfire calls for a guild's member
  (guildbag.py); at entry the guild name table (types 0 then 2), a
  guild member in sight and one guild invitation;
- the battle teams (group 44) and the cross-server war's, honour's and
  castle's script answers, with the matching codes 63 and a short fight of
  codes 64 to 67 on a timer (battleteam.py);
- chat (569, chat.py): each line the player sends comes back as the sender's
  own; at the first entry of a connection a world line with an item link, a
  near voice line and a system line with a base-id link; a team request (10241) gets a
  new team (10242 code 0, 10260);
- with "social": true, a team mate beside the arrival cell who accepts
  invitations, the friend lists, recommendations, a friend request and a
  mailbox of two mails, one with an item (social.py).

The scenario's value is an object; every key is optional:
  {"map": 1000, "player": 5001, "start": [47, 22], "move_ms": 1400, "respawn_ms": 8000,
   "area": [47, 15, 58, 31], "blocked": [[56, 28]],
   "monsters": [{"type": 1001, "dress": 2001, "x": 51, "y": 19, "hp": 30, "name": "...",
                 "wander": true}],
   "npcs": [{"type": 103, "dress": 3001, "x": 44, "y": 20}],
   "exp": 40, "max_exp": 100, "level": 12, "bag_first": 7,
   "ability": {"nMaxHP": 120, "nMaxMP": 60, "nMinDC": 2, "nMaxDC": 5}, "wear_gain": [1, 3],
   "equipment": [10004], "drops": [[30001, 2], [10004, 1]]}
Cells come from the area box less the blocked cells; this module knows
nothing of the client's map files.
"""

import asyncio
import random

import achievements
import chat
import daily_calendar
import battleteam
import guild
import activities
import hall
import hubs
import eventhubs
import market
import packets
import payment
import quests
import ranking
import periphery
import offline
import furnace
import events
import repeatables
import roles
import sight
import social
import trade

DIRS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]

DEFAULT = {
    "map": 1000,
    "player": 5001,
    "start": [47, 22],
    "move_ms": 1400,
    "respawn_ms": 8000,
    "remove_ms": 2500,
    "area": [47, 15, 58, 31],
    "blocked": [[56, 28]],
    "exp": 40,
    "max_exp": 100,
    # The demo's warrior enters at level 12.
    "level": 12,
    "monsters": [
        # The scarecrow stands still beside the player's arrival cell.
        {"type": 1001, "dress": 2001, "x": 48, "y": 22, "hp": 30, "wander": False},
        {"type": 1101, "dress": 2001, "x": 55, "y": 17, "hp": 45},
        {"type": 1002, "dress": 2002, "x": 53, "y": 27, "hp": 20},
        {"type": 1002, "dress": 2002, "x": 55, "y": 21, "hp": 20},
    ],
    # The quest's NPC and the recycling NPC.
    "npcs": [{"type": 103, "dress": 3001, "x": 44, "y": 20}, {"type": 86, "dress": 3001, "x": 44, "y": 24}],
    # What a death leaves on the ground, in turn: base id, count.
    "drops": [[30001, 2], [10004, 1], [10301, 5]],
    # The first bag cell the world fills (the scenario's own bag list holds
    # the cells before it), the player's combat values, what wearing a piece
    # of "equipment" adds to the attack (min, max).
    "bag_first": 7,
    # Whose the drops are when no role book names the playing role.
    "owner": "0100000000000000",
    "ability": {"nMaxHP": 120, "nMaxMP": 60, "nMinDC": 2, "nMaxDC": 5},
    "wear_gain": [1, 3],
    "equipment": [10004, 10101],
    # The HUD's top icon records (id=index=picture=command, "*" for "`") and
    # the features open to the player (the daily-activity calendar's icon 6,
    # the ranking board 12, achievements 14, the open-server hub's icon 15,
    # the welfare hall's icon 16, the merge-server and festival hubs' icons
    # 27 and 30), sent as the HUD's script codes 192 and 19 with the echo.
    # The bar fills by index: three on the top row, then the second row
    # (the open-server hub, then the calendar).
    "icons": ["6=6=control_icon_huodong=opendialog*ui_activeDialog",
              "27=2=control_icon_hefu=opendialog*YunMergeSerDialog",
              "30=3=control_icon_jieri=opendialog*YunFestivalDialog",
              "16=4=control_icon_fuli=opendialog*YunRewardHallDialog",
              "15=5=control_icon_kaifu=opendialog*ui_yunopenser"],
    "unlocked": [6, 10, 12, 14, 15, 16, 27, 30],
}


# The file of the maps this server makes up for its events (the demo map's).
DEMO_MAP_FILE = 1000

# The combat values of each job's attack: warrior, mage, Taoist.
ATTACK_KEYS = {1: ("nMinDC", "nMaxDC"), 2: ("nMinMC", "nMaxMC"), 3: ("nMinSC", "nMaxSC")}


def _dir_to(sx, sy, tx, ty):
    dx = (tx > sx) - (tx < sx)
    dy = (ty > sy) - (ty < sy)
    for i, d in enumerate(DIRS):
        if d == (dx, dy):
            return i
    return 4


# The top-up packs the server's script answers with: type#yuan#yuanbao#order#status#bonus.
TOP_UP_PACKS = "1+0#6#600#1#0#0+0#30#3000#2#0#0+0#98#9800#3#0#10+0#198#19800#4#0#15+0#328#32800#5#0#20+0#648#64800#6#0#25"


class Creature:
    def __init__(self, tmp_id, spec, kind):
        self.id = tmp_id
        self.type_id = spec["type"]
        self.dress = spec.get("dress", 0)
        self.x = spec["x"]
        self.y = spec["y"]
        self.max_hp = spec.get("hp", 20)
        self.hp = self.max_hp
        self.kind = kind          # 3 monster, 2 NPC
        self.name = spec.get("name", "")
        self.dir = 4
        self.alive = True
        self.spec = spec


class World:
    def __init__(self, server, spec):
        self.server = server
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.rng = random.Random(17)
        self.conn = None
        self.next_id = 9001
        self.next_item = 1
        self.creatures = {}
        self.items = {}           # item id hex -> (x, y, base id, count)
        self.bag = {}             # item id hex -> [base id, count, bag cell]
        self.ability = dict(self.cfg["ability"])
        self.ability_job = 1
        self.player = list(self.cfg["start"])
        self.here = self.cfg["map"]  # the map the playing role is on
        self.exp = 0
        self.level = self.cfg["level"]
        self.kills = 0
        self.task = None
        self.quest = quests.MainQuest(self.cfg.get("quest"))
        self.achievements = achievements.Achievements()
        self.hubs = hubs.Hubs()
        self.eventhubs = eventhubs.EventHubs()
        self.activities = activities.Activities(getattr(server, "http_port", 0), self, self.cfg.get("activities"))
        self.hall = hall.Hall()
        self.calendar = daily_calendar.Calendar()
        self.guilds = guild.Guilds(self)
        self.battle = battleteam.BattleTeams(self)
        self.chat = chat.Chat(self)
        self.trader = trade.Trader(self)
        self.social = social.Social(self)
        self.market = market.Market(self, self.cfg.get("market"))
        self.payment = payment.Payment(self, self.cfg.get("payment"))
        self.repeatables = repeatables.Repeatables(self, self.cfg.get("repeatables"))
        self.periphery = periphery.Periphery(self, self.cfg.get("periphery"))
        self.offline = offline.Offline(self.cfg.get("offline"))
        self.furnace = furnace.Furnace(self.cfg.get("furnace"))
        self.events = events.Events(self, self.cfg.get("events"))
        a = self.cfg["area"]
        self.blocked = {tuple(c) for c in self.cfg["blocked"]}
        self.cells = {(x, y) for x in range(a[0], a[2] + 1) for y in range(a[1], a[3] + 1)} - self.blocked

    # ---- the playing role ----------------------------------------------

    def role_name(self, default="测试战士"):
        """The name of the role that is playing (the role book's), else default."""
        book = getattr(self.server, "roles", None)
        return (book.entered if book is not None and book.entered else None) or default

    def role_look(self):
        """The playing role's job (1 warrior, 2 mage, 3 Taoist) and sex from the role book; 1 and 1 without one."""
        book = getattr(self.server, "roles", None)
        look = book.looks.get(book.entered, {}) if book is not None and book.entered else {}
        return int(look.get("job", 1) or 1), int(look.get("sex", 1) or 1)

    def role_job(self):
        """The playing role's job (1 warrior, 2 mage, 3 Taoist) from the role book; 1 without one."""
        return self.role_look()[0]

    def attack_keys(self):
        """The combat values of the playing role's attack (its job's): minimum, maximum."""
        return ATTACK_KEYS.get(self.role_job(), ATTACK_KEYS[1])

    def _job_ability(self):
        """The scenario's combat values ("ability", a warrior's) as the playing
        role's job has them: its attack under its job's keys."""
        base = dict(self.cfg["ability"])
        lo, hi = base.pop("nMinDC", 0), base.pop("nMaxDC", 0)
        kmin, kmax = self.attack_keys()
        base[kmin], base[kmax] = lo, hi
        return base

    def map_file(self, map_id):
        """The file map `map_id` is drawn from: the scenario's "map_files"
        ({"1203": 1000}) name it; the home map's is the scenario's (or the role
        book's) "map_file", else its own id; the maps of this server's events
        have no file of their own and are drawn from the demo map's."""
        listed = self.cfg.get("map_files", {}).get(str(map_id))
        if listed is not None:
            return int(listed)
        if map_id == self.cfg["map"]:
            book = getattr(self.server, "roles", None)
            if "map_file" not in self.cfg and book is not None and book.cfg["map"] == map_id:
                return int(book.cfg.get("map_file", map_id))
            return int(self.cfg.get("map_file", map_id))
        return DEMO_MAP_FILE

    def create_time(self):
        """When the playing role was made, as its login's map entry says."""
        book = getattr(self.server, "roles", None)
        return (book.cfg if book is not None else roles.DEFAULT)["create_time"]

    def map_change(self, to, x, y, map_name):
        """The map change (513) of the playing role to map `to` at cell (x, y),
        with the destination's file, under the role's name and with its
        creation time as every map entry carries them."""
        self.here = to
        return (513, {"location": {"mapid": to, "ncurx": x, "ncury": y}, "dwTmpId": self.cfg["player"],
                      "dwMapFileID": self.map_file(to), "szName": self.role_name(""), "szMapName": map_name,
                      "dwPlayerCreateTime": self.create_time()})

    # ---- sending -----------------------------------------------------

    def later(self, seconds, fn):
        """Runs fn on the server's loop after a while."""
        asyncio.get_event_loop().call_later(seconds, fn)

    def from_thread(self, items):
        """send() from another thread (the HTTP service's)."""
        try:
            self.server.loop.call_soon_threadsafe(self.send, items)
        except RuntimeError:
            pass  # the loop has stopped

    def send(self, items):
        """Messages [(number, fields), ...] to the client, in one write."""
        if self.conn is None or self.conn.closed:
            return
        out = []
        for number, fields in items:
            body = self.server.registry.encode_body(number, fields)
            out.append(packets.Outgoing(packets.encode_plain(body), number, self.server.registry.lookup(number).name))
        asyncio.ensure_future(self._write(out))

    async def _write(self, out):
        try:
            await self.server._write(self.conn, out, "world")
        except Exception as e:  # the client went away: the world waits for the next one
            self.server.recorder.write({"event": "world", "note": "send failed: %s" % e})

    # ---- creatures ---------------------------------------------------

    def _sight(self, c):
        feature = {"CretType": {"btCretType": c.kind, "dwCretTypeId": c.type_id},
                   "dress": c.dress, "lifestate": 0 if c.alive else 1}
        if c.name:
            feature["szShowName"] = c.name
        return (572, {"dwTmpId": c.id, "ncurx": c.x, "ncury": c.y, "nNowHp": c.hp,
                      "nMaxHp": c.max_hp, "btDir": c.dir, "bCreate": True, "feature": feature})

    def _spawn(self, spec, kind):
        c = Creature(self.next_id, spec, kind)
        self.next_id += 1
        self.creatures[c.id] = c
        return c

    def populate(self):
        self.creatures.clear()
        if self.ability_job != self.role_job():
            # The combat values of the role that plays, by its job.
            self.ability_job = self.role_job()
            self.ability = self._job_ability()
        # The stage-ready echo first: until it comes the player may not act.
        # Then the player's combat values, which wearing equipment raises.
        sends = [(521, {}),
                 (576, {"dwLevel": self.level, "i64NowExp": self.exp, "i64MaxExp": self.cfg["max_exp"],
                        "nNowHp": self.ability.get("nMaxHP", 0), "nNowMp": self.ability.get("nMaxMP", 0),
                        "dwGold": self.market.gold, "dwZhuGold": self.market.yuanbao}),
                 (571, {"dwTempId": self.cfg["player"], "ability": dict(self.ability),
                        "Fightability": dict(self.ability)}),
                 # A new character's settings: the client takes its defaults
                 # (automatic pick-up of potions, other items and gold among them).
                 (682, {"boNewHuman": True, "nSize": 53})]
        sends += self._hud_codes()
        # The home map's NPCs stand on the home map only.
        for spec in self.cfg["npcs"] if self.here == self.cfg["map"] else []:
            sends.append(self._sight(self._spawn(spec, 2)))
        for spec in self.cfg["monsters"]:
            sends.append(self._sight(self._spawn(spec, 3)))
        sends.extend(self.quest.on_enter())
        sends.extend(self.repeatables.on_enter())
        sends.extend(self.activities.on_stage())
        sends.extend(self.periphery.on_enter())
        sends.extend(self.events.on_stage())
        sends.extend(self.guilds.on_enter())
        sends.extend(self.periphery.after_guild())
        sends.extend(self.battle.on_enter())
        sends.extend(self.chat.on_enter())
        if self.cfg.get("trader"):
            sends.extend(self.trader.on_enter(self.player))
        if self.cfg.get("social"):
            sends.extend(self.social.on_enter(self.player))
        self.send(sends)

    def _hud_codes(self):
        """The icon records and the unlock list, as the HUD's script codes."""
        def command(text):
            return (2329, {"text": text})
        records = "".join("+" + r for r in self.cfg["icons"])
        unlocked = "".join("+%d" % i for i in self.cfg["unlocked"])
        return [command("opendialog`control`192+90&-8&410&100&630&209&539+3+5" + records),
                command("opendialog`control`19" + unlocked)] + [command(t) for t in self.hubs.on_enter() + self.eventhubs.on_enter() + self.hall.on_enter() + self.activities.on_enter() + self.offline.on_enter() + self.furnace.on_enter()
                                                                  + self.calendar.on_enter()]

    def _free(self, x, y, ignore=None):
        if (x, y) not in self.cells or (x, y) == tuple(self.player):
            return False
        return not any(c.alive and c is not ignore and (c.x, c.y) == (x, y) for c in self.creatures.values())

    async def _wander(self):
        while True:
            await asyncio.sleep(self.cfg["move_ms"] / 1000.0)
            sends = []
            for c in list(self.creatures.values()):
                if c.kind != 3 or not c.alive or not c.spec.get("wander", True) or self.rng.random() < 0.35:
                    continue
                d = self.rng.randrange(8)
                nx, ny = c.x + DIRS[d][0], c.y + DIRS[d][1]
                if not self._free(nx, ny, c):
                    continue
                c.x, c.y, c.dir = nx, ny, d
                if getattr(c, "dropped", False):
                    # Out of the client's sight it is shown again once it steps near.
                    sends.extend(sight.appear(self, c))
                    continue
                sends.append((543, {"location": {"mapid": self.cfg["map"], "ncurx": nx, "ncury": ny},
                                    "dwTmpId": c.id, "dir": d, "moveerrorcode": 0, "btmovesetp": 1,
                                    "btMoveType": 0}))
                if max(abs(nx - self.player[0]), abs(ny - self.player[1])) >= sight.LEAVE:
                    c.dropped = True  # the client drops it by itself
            if sends:
                self.send(sends)

    # ---- the player's requests --------------------------------------

    def _attack(self, fields):
        target = self.creatures.get(fields.get("dwTargetId") & 0xFFFFFFFF if fields.get("dwTargetId") else 0)
        if target is None or target.kind != 3 or not target.alive:
            return
        if max(abs(target.x - self.player[0]), abs(target.y - self.player[1])) > 2:
            return
        pid = self.cfg["player"]
        damage = self.rng.randint(6, 14)
        target.hp = max(0, target.hp - damage)
        target.dir = _dir_to(target.x, target.y, *self.player)
        sends = [
            (663, {"dwTmpId": target.id, "dwAcTmpID": pid, "npower": damage, "nDamageType": 0,
                   "nHp": target.hp, "nMaxhp": target.max_hp, "wdMagicID": fields.get("nMagicId", 0)}),
            (564, {"dwtempid": target.id, "nNowHP": target.hp, "nMaxHP": target.max_hp,
                   "btIsInFight": 2, "nChangeHP": -damage}),
        ]
        if target.hp > 0:
            # It strikes back.
            sends.append((563, {"dwTempId": target.id, "nX": self.player[0], "nY": self.player[1],
                                "btDirect": target.dir, "nMagicId": 1000, "btMagicLvl": 1}))
            self.send(sends)
            return
        target.alive = False
        self.kills += 1
        sends.append((582, {"dwTempID": target.id, "change_type": 0, "curLifeState": 1}))
        sends.extend(self.quest.on_kill())
        sends.extend(self.repeatables.on_kill(target.type_id))
        self.exp += self.cfg["exp"]
        sends.append((567, {"i64Exp": self.exp, "dwAdd": self.cfg["exp"]}))
        if self.exp >= self.cfg["max_exp"]:
            self.exp -= self.cfg["max_exp"]
            self.level += 1
            sends.append((568, {"dwTempId": pid, "i64LeftExp": self.exp, "i64MaxExp": self.cfg["max_exp"],
                                "dwLevel": self.level}))
            sends.extend(self.activities.on_level(self.level))
        base, count = self.cfg["drops"][(self.kills - 1) % len(self.cfg["drops"])]
        item = "%016x" % (0x7000000000000000 + self.next_item)
        self.next_item += 1
        self.items[item] = (target.x, target.y, base, count)
        sends.append((696, {"wX": target.x, "wY": target.y, "i64ItemID": item, "dwBaseID": base,
                            "dwCount": count, "dwEffId": 0, "btQuality": 0,
                            "i64OwnerId": self._drop_owner()}))
        self.send(sends)
        asyncio.get_running_loop().call_later(self.cfg["remove_ms"] / 1000.0, self._gone, target)

    def _drop_owner(self):
        book = getattr(self.server, "roles", None)
        playing = book.entered_id() if book is not None else None
        return playing or self.cfg["owner"]

    def _gone(self, c):
        self.creatures.pop(c.id, None)
        self.send([(515, {"dwTmpId": c.id, "removetype": 0, "btCretType": c.kind})])
        asyncio.get_running_loop().call_later(self.cfg["respawn_ms"] / 1000.0, self._respawn, c.spec)

    def _respawn(self, spec):
        free = sorted(c for c in self.cells if self._free(*c))
        if not free:
            return
        if spec.get("wander", True):
            x, y = self.rng.choice(free)
        else:
            # A monster that stands still comes back where it stood, or on the
            # free cell nearest to it (the player may stand there).
            hx, hy = spec.get("home", (spec["x"], spec["y"]))
            x, y = min(free, key=lambda c: (max(abs(c[0] - hx), abs(c[1] - hy)), c))
            spec = dict(spec, home=(hx, hy))
        c = self._spawn(dict(spec, x=x, y=y), 3)
        self.send(sight.appear(self, c))

    def _pick(self, fields):
        item = fields.get("i64Id", "")
        at = self.items.pop(item, None)
        if at is None:
            self.send([(672, {"btErrorCode": 2, "i64Id": item, "wX": fields.get("wX", 0),
                              "wY": fields.get("wY", 0)})])
            return
        x, y, base, count = at
        self.send([(672, {"btErrorCode": 0, "i64Id": item, "wX": x, "wY": y}),
                   (669, {"i64Id": item, "wX": x, "wY": y})] + self.into_bag(item, base, count))

    def into_bag(self, item, base, count):
        """The item kept in the next free bag cell, and its message (771)."""
        used = {cell for _, _, cell in self.bag.values()}
        cell = self.cfg["bag_first"]
        while cell in used:
            cell += 1
        self.bag[item] = [base, count, cell]
        return [(771, {"btType": 1, "btPosition": 3, "items": [
            {"i64ItemID": item, "dwBaseID": base, "dwCount": count,
             "Location": {"btLocation": 3, "btIndex": cell}}]})]

    def _wear(self, fields):
        item = fields.get("i64ItemId", "")
        held = self.bag.get(item)
        dest = fields.get("destLocation") or {}
        if held is None or dest.get("btLocation") != 1:
            return
        del self.bag[item]
        sends = [(775, {"nErrorCode": 0, "i64ItemId": item,
                        "srcLocation": {"btLocation": 3, "btIndex": held[2]},
                        "destLocation": {"btLocation": 1, "btIndex": dest.get("btIndex", 0)}})]
        if held[0] in self.cfg["equipment"]:
            lo, hi = self.cfg["wear_gain"]
            kmin, kmax = self.attack_keys()
            self.ability[kmin] = self.ability.get(kmin, 0) + lo
            self.ability[kmax] = self.ability.get(kmax, 0) + hi
            sends.append((571, {"dwTempId": self.cfg["player"], "ability": dict(self.ability),
                                "Fightability": dict(self.ability)}))
        self.send(sends)

    def _use(self, fields):
        item = fields.get("i64id", "")
        held = self.bag.get(item)
        if held is None:
            return
        held[1] -= 1
        if held[1] > 0:
            self.send([(789, {"btErrorCode": 0, "i64id": item}),
                       (778, {"btPosition": 3, "itemid": item, "dwcount": held[1]})])
        else:
            del self.bag[item]
            self.send([(789, {"btErrorCode": 1, "i64id": item})])

    # ---- events from the server ------------------------------------

    def on_message(self, conn, number, fields):
        fields = fields or {}
        if number == 261:
            # A game login enters the home map.
            self.here = self.cfg["map"]
        elif number == 521:
            self.conn = conn
            self.player = list(getattr(self, "arrival", None) or self.cfg["start"])
            self.arrival = None
            self.populate()
            if self.task is None or self.task.done():
                self.task = asyncio.ensure_future(self._wander())
        elif number == 542 and conn is self.conn:
            self.player = [fields.get("ncurx", 0), fields.get("ncury", 0)]
            again = sight.resight(self)
            if again:
                self.send(again)
        elif number == 562 and conn is self.conn:
            self._attack(fields)
        elif number == 672 and conn is self.conn:
            self._pick(fields)
        elif number == 775 and conn is self.conn:
            self._wear(fields)
        elif number == 620 and conn is self.conn:
            self._use(fields)
        elif number == 1064 and conn is self.conn:
            npc = self.creatures.get(fields.get("dwtmpid", 0) & 0xFFFFFFFF)
            moved = self.activities.on_visit(npc.type_id) if npc is not None else None
            if moved is not None:
                self.send(moved)
            elif npc is not None and npc.kind == 2:
                self.send([(2309, {"dwtmpid": npc.id, "dwscript": 0, "document": self.quest.talk(npc.type_id)})])
        elif number == 2305 and conn is self.conn:
            self.send(self.quest.on_select(str(fields.get("funcname", "")).rstrip("\0")))
        elif number == ranking.NUMBER and conn is self.conn:
            self.send([ranking.reply(fields)])
        elif number in (569, 10241) and conn is self.conn:
            if number == 569:
                self.periphery.on_chat(str(fields.get("str", "")).rstrip("\0"))
            self.send(self.chat.answer(number, fields))
        elif number >> 8 in (8, 10, 40) and conn is self.conn and self.cfg.get("social"):
            self.send(self.social.answer(number, fields))
        elif number >> 8 in (42, 43) and conn is self.conn:
            self.send(self.guilds.answer(number, fields))
        elif number == 1087 and (self.conn is None or self.conn.closed):
            # The catalogue is asked for as the map loads, before the stage-ready
            # message names the game connection.
            self.conn = conn
            self.send(trade.shop(number, fields))
        elif number >> 8 == 44 and conn is self.conn:
            self.send(self.battle.answer(number, fields))
        elif number >> 8 == 4 and conn is self.conn:
            bought = self.market.shop(number, fields, trade.CATALOGUE)
            self.send(self.trader.answer(number, fields) + (bought if bought is not None else trade.shop(number, fields)))
        elif number >> 8 == 31 and conn is self.conn:
            self.send(self.market.answer(number, fields))
        elif number == 2330 and conn is self.conn and str(fields.get("str", "")).startswith("chongzhitubiao_jilu"):
            self.send([(2329, {"text": "opendialog`ChongZhiDialog`" + TOP_UP_PACKS})])
        elif number == 2330 and conn is self.conn:
            call = str(fields.get("str", "")).rstrip("\0")
            own = self.repeatables.on_call(call)
            if own is None:
                own = self.activities.on_call(call)
            if own is None:
                own = self.events.on_call(call)
            if own is None:
                mine = self.periphery.answer(call)
                own = None if mine is None else [(2329, {"text": t}) for t in mine]
            answers = [] if own is not None else (self.furnace.answer(call) or self.achievements.answer(call) or self.hubs.answer(call) or self.eventhubs.answer(call)
                                                  or self.calendar.answer(call)
                                                  or self.hall.answer(call) or self.battle.script(call)
                                                  or self.guilds.script(call) or self.market.call(call)
                                                  or self.activities.answer(call) or self.offline.answer(call) or [])
            self.send(own if own is not None else [(2329, {"text": t}) for t in answers])

    def stop(self):
        self.activities.stop()
        if self.task is not None:
            self.task.cancel()

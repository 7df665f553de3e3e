"""The guild's warehouse and event pages for a player who leads a guild
(command group 43 and the script calls of the guild window's boss,
red-packet and bonfire pages).

The warehouse holds equipment of several jobs and prices in guild points and
is sent in chunks of CHUNK items (0 first, 1 middle, 2 last; a small one as 3).
A donation takes a piece of wear level 60 to 89 from the player's bag
(769), credits its price (603) and logs it; an exchange spends the points and
puts the piece in the bag (771). Refusals answer by code: 1 not donatable or
not held, 2 warehouse full, 3 too few points, 4 gone from the warehouse.

The boss can be summoned once (then it is up), the red packets are kept per
sender with their times, a send adds the player's packet and a grab takes
every packet not yet taken (each writes a HUD log line, code 17), and the
double bonfire can be lit once.
"""

import time

# Base id -> (wear level, guild points), as the sample item table has them.
PIECES = {10201: (60, 50), 10202: (65, 30), 10203: (65, 35), 10204: (70, 40),
          10402: (62, 20), 10503: (66, 45), 10602: (68, 25)}
STOCK = [10202, 10203, 10204, 10402, 10503, 10602, 10202, 10402, 10602, 10201, 10203, 10204, 10503, 10202]
GIFTS = [10202, 10402, 10602]   # donatable pieces put in the bag at entry
CHUNK = 6
FULL = 40
START_POINTS = 60
LEADERS = ["[3区]赵逍遥", "钱无双"]
AMOUNTS = [1000, 2000, 5000]   # the amount choices of "guildredbag" 0, in yuanbao


def _hex(n):
    return n.to_bytes(8, "little").hex()


def _item(item, base):
    return {"i64ItemID": item, "dwBaseID": base, "dwCount": 1, "Location": {"btLocation": 3, "btIndex": 0}}


class GuildBag:
    def __init__(self, world, guilds):
        self.world = world
        self.guilds = guilds
        self.next_id = 0x20000000000000A0
        self.store = []
        for base in STOCK:
            self.store.append((self._new_id(), base))
        self.points = START_POINTS
        now = int(time.time())
        self.log = [{"szName": LEADERS[i % 2], "btAction": i % 2, "item": _item(_hex(0x77 + i), STOCK[i]),
                     "dwTime": now - 86400 * (3 - i)} for i in range(3)]
        self.boss_up = False
        self.double = 0
        self.packets = {"2": [now - 1800, now - 600], "5": [now - 300]}
        self.grabbed = {"2=%d" % (now - 1800)}

    def _new_id(self):
        self.next_id += 1
        return _hex(self.next_id)

    # ---- entry -------------------------------------------------------

    def on_enter(self):
        gifts = []
        used = {cell for _, _, cell in self.world.bag.values()}
        cell = self.world.cfg["bag_first"]
        for base in GIFTS:
            while cell in used:
                cell += 1
            item = self._new_id()
            self.world.bag[item] = [base, 1, cell]
            used.add(cell)
            gifts.append({"i64ItemID": item, "dwBaseID": base, "dwCount": 1,
                          "Location": {"btLocation": 3, "btIndex": cell}})
        return [(771, {"btType": 1, "btPosition": 3, "items": gifts}), self._points(0)]

    def _points(self, changed):
        return (603, {"dwJiFen": self.points, "nChanged": changed})

    # ---- group 43 ------------------------------------------------------

    def answer(self, number, f):
        if number == 11011:
            return self._chunks()
        if number == 11009:
            return self._donate(f.get("i64ItemId", ""))
        if number == 11013:
            return self._exchange(f.get("i64ItemId", ""))
        if number == 11018:
            return [(11019, {"btError": 0, "logs": self.log[-25:]})]
        return []

    def _chunks(self):
        items = [_item(i, b) for i, b in self.store]
        if len(items) <= CHUNK:
            return [(11012, {"dwStoretype": 3, "dwStoreId": 0, "items": items})]
        parts = [items[k:k + CHUNK] for k in range(0, len(items), CHUNK)]
        out = []
        for k, part in enumerate(parts):
            kind = 0 if k == 0 else 2 if k == len(parts) - 1 else 1
            out.append((11012, {"dwStoretype": kind, "dwStoreId": 0, "items": part}))
        return out

    def _logged(self, action, item, base):
        self.log.append({"szName": self.guilds.me, "btAction": action, "item": _item(item, base),
                         "dwTime": int(time.time())})

    def _donate(self, item):
        held = self.world.bag.get(item)
        if held is None or held[0] not in PIECES or not 60 <= PIECES[held[0]][0] <= 89:
            return [(11010, {"btError": 1, "dwStoreId": 0})]
        if len(self.store) >= FULL:
            return [(11010, {"btError": 2, "dwStoreId": 0})]
        base = held[0]
        del self.world.bag[item]
        self.store.append((item, base))
        gain = PIECES[base][1]
        self.points += gain
        self._logged(0, item, base)
        return [(769, {"btPosition": 3, "i64Id": item}), self._points(gain),
                (11010, {"btError": 0, "item": _item(item, base), "dwStoreId": 0})]

    def _exchange(self, item):
        at = next((k for k, (i, _) in enumerate(self.store) if i == item), None)
        if at is None:
            return [(11015, {"btError": 4})]
        base = self.store[at][1]
        cost = PIECES.get(base, (0, 0))[1]
        if cost > self.points:
            return [(11015, {"btError": 3})]
        del self.store[at]
        self.points -= cost
        used = {cell for _, _, cell in self.world.bag.values()}
        cell = self.world.cfg["bag_first"]
        while cell in used:
            cell += 1
        self.world.bag[item] = [base, 1, cell]
        self._logged(1, item, base)
        return [(771, {"btType": 1, "btPosition": 3, "items": [
                    {"i64ItemID": item, "dwBaseID": base, "dwCount": 1,
                     "Location": {"btLocation": 3, "btIndex": cell}}]}),
                self._points(-cost), (11015, {"btError": 0, "item": _item(item, base)})]

    # ---- script calls ------------------------------------------------

    def _state(self):
        packets = ":".join("%s=%s" % (k, "|".join("%d+x" % t for t in times)) for k, times in self.packets.items())
        return "opendialog`guildDialog`1&%s&%s" % ("+".join(sorted(self.grabbed)), packets)

    def call(self, call):
        """The answers (script command texts) to a script call of the guild window."""
        name, _, args = call.partition("(")
        args = args.rstrip(")")
        if name == "huanghuiboss_mianbandakai":
            return ["opendialog`guildDialog`8&0&0&1&%d" % (1 if self.boss_up else 0)]
        if name == "hanghuiboss_zhaohuan":
            self.boss_up = True
            return ["opendialog`guildDialog`8&0&0&1&1"]
        if name == "hanghuihongbao_dakai":
            return [self._state()]
        if name == "HangHuiGuanLi_QiFu":
            try:
                amount, count = (int(v) for v in args.split(","))
            except ValueError:
                return []
            if not 1 <= amount <= len(AMOUNTS):
                return []
            self.packets.setdefault("9", []).append(int(time.time()))
            return ["opendialog`control`17+1+%s+0+%d" % (self.guilds.me, AMOUNTS[amount - 1]),
                    "opendialog`guildDialog`3"]
        if name == "hongbao_lingqu":
            fresh = ["%s=%d" % (k, t) for k, times in self.packets.items() for t in times
                     if "%s=%d" % (k, t) not in self.grabbed]
            self.grabbed.update(fresh)
            lines = ["opendialog`control`17+2+%s+%d+0" % (self.guilds.me, 188 * len(fresh))] if fresh else []
            return lines + ["opendialog`guildDialog`4"]
        if name == "hanghui_drinkwine":
            if args.endswith("6,2"):
                self.double = 2
                return ["opendialog`guildDialog`6"]
            return ["opendialog`guildDialog`5&1&%d" % self.double]
        return []

"""The god furnace (attribute-system tracks 1 to 4) and the god wing (track 9)
on the demo world, answered to the dialogs' script calls (2330) as dialog
script messages (2329).

Each furnace track climbs three items; a track page tells the fragments
received, the current and next item, the main cost (and for tracks 1 and 2
the extra cost) and the fragment list's length; an upgrade that the held
amount covers raises the track by one item and two fragments. The upgradable
list names the tracks whose held amount covers the next step, for the dialog
(sub-command 5) and the HUD (code 13). The wing climbs three wings by
experience: each upgrade request adds 40, an automatic request keeps the run
going (continue flag 1) and a full bar levels the wing up. With the scenario
key "furnace" the furnace shop's mall entries join the catalogue and the
wing's unlock splash opens at entry.
"""

import trade

FURNACE = "godfurnaceDialog"
WING = "shenyiDialog"
# track -> its three items
ITEMS = {t: [2000 + t * 100 + s for s in (1, 2, 3)] for t in (1, 2, 3, 4)}
LENGTHS = {1: 8, 2: 8, 3: 3, 4: 2}
# the fragment shop's mall entries: (item, tab, cost type, price)
SHOP = [(53, 9, 2, 60), (54, 9, 3, 60), (55, 9, 2, 90), (55, 9, 1, 5000), (56, 9, 2, 120), (57, 9, 3, 150)]
WINGS = [8001, 8002, 8003]
WING_NEED = 200
WING_STEP = 40


class Furnace:
    def __init__(self, enabled=False):
        self.level = {t: 0 for t in ITEMS}
        self.received = {1: 2, 2: 1, 3: 1, 4: 0}
        self.have = {1: 30, 2: 80, 3: 5, 4: 2}
        self.wing = 0
        self.exp = 0
        self.upgrades = []
        self.enabled = bool(enabled)
        if enabled:
            for entry in SHOP:
                if entry not in trade.CATALOGUE:
                    trade.CATALOGUE.append(entry)

    def on_enter(self):
        """The wing's unlock splash, which opens the wing dialog when full."""
        return ["opendialog`specialshenyidialog"] if self.enabled else []

    # ---- the furnace

    def _need(self, t):
        return 20 + 20 * self.level[t]

    def _page(self, t):
        items = ITEMS[t]
        cur = items[self.level[t]]
        nxt = items[self.level[t] + 1] if self.level[t] + 1 < len(items) else 0
        need = self._need(t) if nxt else 0
        fields = [t, self.received[t], cur, nxt, need, self.have[t]]
        if t <= 2:
            fields += [5000 * (self.level[t] + 1) if nxt else 0, 12000]
        fields.append(LENGTHS[t])
        return "opendialog`%s`%s" % (FURNACE, "+".join(str(f) for f in fields))

    def _upgradable(self):
        return [t for t in ITEMS if self.level[t] + 1 < len(ITEMS[t]) and self.have[t] >= self._need(t)]

    def _track(self, args):
        """The track of "godfurnaceDialog`t,t", or None."""
        if not args.startswith(FURNACE + "`"):
            return None
        parts = args[len(FURNACE) + 1:].split(",")
        if len(parts) != 2 or parts[0] != parts[1] or not parts[0].isdigit() or int(parts[0]) not in ITEMS:
            return None
        return int(parts[0])

    # ---- the wing

    def _wing_cost(self):
        return "%d-%d" % (10000 * (self.wing + 1), 5)

    def _wing_page(self, code):
        cur = WINGS[self.wing]
        nxt = WINGS[self.wing + 1] if self.wing + 1 < len(WINGS) else 0
        head = "1+9" if code == 1 else "2+1"
        return "opendialog`%s`%s+%d+%d+%d+%d+%s" % (WING, head, cur, nxt, self.exp, WING_NEED, self._wing_cost())

    def _wing_upgrade(self, args):
        parts = args[len(WING) + 1:].split(",")
        if len(parts) != 4 or parts[:2] != ["2", "9"] or WINGS[self.wing] == WINGS[-1]:
            return []
        automatic = parts[3] == "1"
        self.upgrades.append(args)
        self.exp += WING_STEP
        if self.exp >= WING_NEED:
            self.wing += 1
            self.exp = 0
            return [self._wing_page(2)]
        progress = "opendialog`%s`2+0+%d+%d" % (WING, self.exp, WING_NEED)
        return [progress + ("+1" if automatic else "")]

    # ---- the calls

    def answer(self, call):
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        if name == "shuxingxitong_huoqukeshengji":
            tracks = "".join("+%d" % t for t in self._upgradable())
            if args == FURNACE + "`5":
                return ["opendialog`%s`5%s" % (FURNACE, tracks)]
            if args == "control`13":
                return ["opendialog`control`13%s" % tracks]
            return []
        if name == "shuxingxitong_minabandakai":
            if args == WING + "`1,9":
                return [self._wing_page(1)]
            t = self._track(args)
            return [self._page(t)] if t else []
        if name == "shuxingxitong_shengji":
            if args.startswith(WING + "`"):
                return self._wing_upgrade(args)
            t = self._track(args)
            if not t:
                return []
            if t in self._upgradable():
                self.have[t] -= self._need(t)
                self.level[t] += 1
                self.received[t] += 2
                self.upgrades.append(t)
            return [self._page(t)]
        return []

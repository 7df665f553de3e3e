"""The ornament window's and the body-training window's script calls (2330),
as the demo's server answers them. Answers are script commands (2329) to the
calling dialog ("opendialog`<dialog>`<payload>"), item changes go first:

- compose "MoShiZhuangBeiHeCheng(Moshi`1,<result>,<recipe>,<ids>)": the
  recipe's first two materials are taken by count (778, or 769 when a stack
  runs out), the named pieces removed (769), the result added to the bag
  (771), then "1+1"; a recipe it does not know, or too few materials, "1+0";
- identify "MoShiZhuangBeiJianDing(Moshi`2,<id>,0|1)": the costs (gold and
  identification seals, "id-cost-owned"), the piece's attributes and the
  preview; "1" makes the preview the piece's own and answers with the
  effect flag "+1";
- body training "LianTiSystem(PracticeBodyDialog`1,0,<part>,0)": the state
  of that point (levels of all points, level, order level, attributes,
  experience, cost "172=3", the maximum flag at level 40);
  "LianTiSystem(PracticeBodyDialog`2,1,<part>,<buy>)": 40 experience a try
  ("2+1+<now>"), a stage at 200 ("2+2" and the new state), "2+0" at the top;
- the tooltip's "LianTiSetEquipTips(itemshowpanel`1,<slot>)": "1+<level>".
"""

import re

CALL = re.compile(r"^(\w+)\((.*)\)$")
# recipe id -> the materials taken by count (the rest are named pieces)
RECIPES = {60001: [(181, 20), (182, 10)], 60002: [(181, 40), (182, 20)], 60011: [(181, 10), (182, 5)],
           60021: [(181, 10), (182, 5)], 60031: [(181, 10), (182, 5)], 60041: [(181, 8), (182, 4)],
           60051: [(181, 6), (182, 3)]}
PARTS = (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19)
TOP, NEEDED, GAIN = 40, 200, 40


def attributes(level):
    """A point's bonus: attack and defence ranges and crit for its level."""
    if level <= 0:
        return ""
    return "3=%d-4=%d-9=%d-10=%d-22=%d-24=%d" % (10 * level, 5 * level, 6 * level, 3 * level, 25 * level, 2 * level)


class Body:
    def __init__(self, inventory, spec=None):
        spec = spec if isinstance(spec, dict) else {}
        self.inv = inventory
        self.levels = {p: 0 for p in PARTS}
        self.levels.update({int(k): v for k, v in spec.get("levels", {"0": 9, "1": 8, "3": 17, "8": 39}).items()})
        self.exp = {p: 0 for p in PARTS}
        self.gold = spec.get("gold", 90000)
        self.seals = spec.get("seals", 5)
        # piece script id -> (its attributes, the identification preview)
        self.ornaments = {}

    def _say(self, dialog, payload, updates=()):
        self.inv.send(list(updates) + [(2329, {"text": "opendialog`%s`%s" % (dialog, payload)})])

    # ---- ornaments ----------------------------------------------------

    def _pieces(self, base):
        from inventory import script_id
        return [(item, held, script_id(item)) for bag in self.inv._bags() for item, held in bag.items() if held[0] == base]

    def _take(self, base, count, updates):
        for item, held, _ in self._pieces(base):
            if count <= 0:
                break
            used = min(count, held[1])
            held[1] -= used
            count -= used
            if held[1] > 0:
                updates.append((778, {"btPosition": 3, "itemid": item, "dwcount": held[1]}))
            else:
                for bag in self.inv._bags():
                    bag.pop(item, None)
                updates.append((769, {"btPosition": 3, "i64Id": item}))

    def _compose(self, args):
        parts = args.split(",")
        if len(parts) != 4 or not parts[1].isdigit() or not parts[2].isdigit():
            return
        result, recipe = int(parts[1]), int(parts[2])
        cost = RECIPES.get(recipe)
        if cost is None or any(sum(h[1] for _, h, _ in self._pieces(b)) < n for b, n in cost):
            self._say("Moshi", "1+0")
            return
        updates = []
        for base, n in cost:
            self._take(base, n, updates)
        from inventory import script_id
        for sid in filter(None, parts[3].split("+")):
            for bag in self.inv._bags():
                for item in [i for i in bag if script_id(i) == sid]:
                    del bag[item]
                    updates.append((769, {"btPosition": 3, "i64Id": item}))
        self.inv._buy("%d,1" % result)  # the new piece arrives as an added item
        self._say("Moshi", "1+1", updates)

    def _identify(self, args):
        parts = args.split(",")
        if len(parts) != 3 or parts[2] not in ("0", "1"):
            return
        sid = parts[1]
        have, preview = self.ornaments.get(sid, ("3=20-4=10-22=150", "3=30-4=12-22=180-38=1"))
        effect = "0"
        if parts[2] == "1":
            if self.seals < 1 or self.gold < 500:
                effect = "0"
            else:
                self.seals -= 1
                self.gold -= 500
                have, preview, effect = preview, "3=36-4=15-22=210-38=2", "1"
        self.ornaments[sid] = (have, preview)
        self._say("Moshi", "2+20015-500-%d+183-1-%d+%s+%s+%s" % (self.gold, self.seals, have, preview, effect))

    # ---- body training -------------------------------------------------

    def _order(self):
        """The order level: the lowest point's."""
        return min(self.levels.values())

    def _state(self, part):
        level = self.levels.get(part, 0)
        listed = "-".join("%d=%d" % (p, self.levels[p]) for p in PARTS)
        top = "1" if level >= TOP else "0"
        return "1+%s+%d+%d+%s+%d+%d+172=3+%s+%s" % (listed, level, self._order(), attributes(level),
                                                     self.exp.get(part, 0), NEEDED, top, attributes(self._order()))

    def _train(self, part):
        if part not in self.levels:
            return
        if self.levels[part] >= TOP:
            self._say("PracticeBodyDialog", "2+0")
            return
        self.exp[part] += GAIN
        if self.exp[part] < NEEDED:
            self._say("PracticeBodyDialog", "2+1+%d" % self.exp[part])
            return
        self.exp[part] = 0
        self.levels[part] += 1
        self._say("PracticeBodyDialog", "2+2")
        self._say("PracticeBodyDialog", self._state(part))

    def on_call(self, text):
        """True when the call was one of these windows'."""
        m = CALL.match(text)
        if not m:
            return False
        name, args = m.group(1), m.group(2)
        if name == "MoShiZhuangBeiHeCheng" and args.startswith("Moshi`1,"):
            self._compose(args)
        elif name == "MoShiZhuangBeiJianDing" and args.startswith("Moshi`2,"):
            self._identify(args)
        elif name == "LianTiSystem" and args.startswith("PracticeBodyDialog`"):
            f = args.split("`", 1)[1].split(",")
            if len(f) == 4 and f[2].isdigit():
                if f[0] == "1":
                    self._say("PracticeBodyDialog", self._state(int(f[2])))
                elif f[0] == "2":
                    self._train(int(f[2]))
        elif name == "LianTiSetEquipTips" and args.startswith("itemshowpanel`1,"):
            slot = args.split(",", 1)[1]
            if slot.isdigit():
                self._say("itemshowpanel", "1+%d" % self.levels.get(int(slot), 0))
        else:
            return False
        return True

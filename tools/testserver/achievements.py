"""The demo world's achievements: the states of the entries of the client's
achievement categories (its "achievement" text: categories 3, 5 and 8), the
claimable counts for the red dots and a medal panel, answered to the
achievement dialog's and the HUD's script calls (2330) as dialog script
messages (2329).

Entry states: "1" claimable, "3" not yet reached, "2" reached (claimed). A
claim of a claimable entry makes it reached.
"""

CATEGORIES = {"3": [1, 2, 3, 4], "5": [5, 6, 7], "8": [8, 9]}
START = {1: "1", 8: "1"}
# Level, current medal item, next medal item, points needed, points held, top level.
MEDAL = [1, 40001, 40002, 100, 40, 3]


class Achievements:
    def __init__(self):
        self.states = {e: START.get(e, "3") for entries in CATEGORIES.values() for e in entries}

    def counts(self):
        return "".join("+%s=%d" % (c, sum(1 for e in entries if self.states[e] == "1"))
                       for c, entries in sorted(CATEGORIES.items(), key=lambda kv: int(kv[0])))

    def answer(self, call):
        """The dialog script commands that answer one script call text, or []."""
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        if name == "chengjiu_huoqusuoyou" and args == "achievementdialog`4":
            return ["opendialog`achievementdialog`4" + self.counts()]
        if name == "chengjiu_huoqusuoyou" and args == "control`10":
            return ["opendialog`control`10" + self.counts()]
        if name == "chengjiu_mianban" and args.startswith("achievementdialog`1,"):
            parts = args[len("achievementdialog`1,"):].split(",")
            entries = CATEGORIES.get(parts[0], []) if parts else []
            if not entries:
                return []
            claim = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0
            if claim in entries and self.states[claim] == "1":
                self.states[claim] = "2"
            return ["opendialog`achievementdialog`1" + "".join("+%d=%s" % (e, self.states[e]) for e in entries)]
        if name == "shuxingxitong_minabandakai" and args == "achievementdialog`2,7":
            return ["opendialog`achievementdialog`2" + "".join("+%d" % v for v in MEDAL)]
        if name == "shuxingxitong_huoqukeshengji" and args == "achievementdialog`5":
            return ["opendialog`achievementdialog`5"]
        return []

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
"""

REFINE = "yunexplvlDialog"
MERCHANT = "YunMerchantDialog"
CANDIDATES = ["10512=1=0", "10711=1=0"]


class Activities:
    def __init__(self, http_port=0):
        self.http_port = http_port
        self.refinings = 3
        self.claimed = []
        self.gifts = 0

    def on_enter(self):
        return []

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

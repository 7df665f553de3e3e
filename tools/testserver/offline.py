"""Offline idling on the demo world: the view, the start, the stop, the claim,
the experience items and the VIP double, answered to the offline dialog's
script calls (2330) as dialog script messages (2329).

The view starts "not idling" with the VIP double claimable; a start is
confirmed ("2") and followed by two progress reports (the first names no
monster on the client, the second does); a stop ("3") or a claim ("4") brings
the view back to "not idling". The items are the two experience charms at
their usual prices; using or buying one answers "5". With the scenario key
"offline" the dialog is opened at entry, for the play road's pictures.
"""

DIALOG = "offlinedialog"
ITEMS = "32,420000+33,800000"
REPORT = "99+获得经验 %d+<i id='40001' co='%d'/>-<i id='30001' co='5'/>"


class Offline:
    def __init__(self, open_at_entry=False):
        self.open_at_entry = bool(open_at_entry)
        self.state = 0
        self.vip = 0
        self.started = []
        self.reports = 0

    def on_enter(self):
        return ["opendialog`%s" % DIALOG] if self.open_at_entry else []

    def _view(self):
        return "opendialog`%s`1+%d+%d+%s" % (DIALOG, self.state, self.vip, ITEMS)

    def answer(self, call):
        name, _, rest = call.partition("(")
        args = rest[:-1] if rest.endswith(")") else rest
        if name == "OpenOfflineGuaJiView" and args == DIALOG + "`1":
            return [self._view()]
        if name == "StartGuaJi" and args.startswith(DIALOG + "`2,"):
            key = args.split(",", 1)[1]
            if not key.isdigit():
                return []
            self.started.append(int(key))
            self.state = 1
            out = ["opendialog`%s`2" % DIALOG]
            for _ in range(2):
                self.reports += 1
                out.append("opendialog`%s`" % DIALOG + REPORT % (12000 * self.reports, self.reports))
            return out
        if name == "StopOfflineGuaJi":
            self.state = 0
            return ["opendialog`%s`3" % DIALOG] if args == DIALOG + "`3" else []
        if name == "GetOfflineExpItem":
            self.state = 0
            return ["opendialog`%s`4" % DIALOG] if args == DIALOG + "`4" else []
        if name == "BuyDoubleExp" and args.startswith(DIALOG + "`5,"):
            return ["opendialog`%s`5" % DIALOG]
        if name == "vip_shuangbeilingqu":
            self.vip = 1
            return []
        return []

"""The synthesis window's compose call (2330), as the demo's server answers it.

"zhuangbeihecheng_sys(equipSynDialog`1,<sid>,<ftype>,<ids>)": the ids are
script ids joined by "+" (an empty field is a pick slot left empty). Every
named item must be in the bag, or the call is refused with no answer, as the
real server refuses it. The pieces are used up in the order named: a
category's "consume" count of units (the scenario's "synthesis" key, one unit
per named id when it has none), each item losing its units (778) or leaving
the bag (769); the result, base id sid, arrives as an added item (771, type
1) with a new id in the first free cell, and then "opendialog`equipSynDialog`1".

The value is an object; every key is optional:
  {"consume": {"31": 3, "32": 2}, "ids": "0000000000000030"}
"""

import re

CALL = re.compile(r"^zhuangbeihecheng_sys\(equipSynDialog`1,(\d+),(\w+),([\w+]*)\)$")


class Synthesis:
    def __init__(self, inventory, spec=None):
        spec = spec if isinstance(spec, dict) else {}
        self.inv = inventory
        self.consume = {str(k): int(v) for k, v in (spec.get("consume") or {}).items()}
        self.next_id = int.from_bytes(bytes.fromhex(spec.get("ids", "0000000000000030")), "little")
        self.composed = []

    def _find(self, sid):
        from inventory import script_id
        for bag in self.inv._bags():
            for item in bag:
                if script_id(item) == sid:
                    return bag, item
        return None

    def on_call(self, text):
        m = CALL.match(text)
        if not m:
            return False
        result, ftype, ids = int(m.group(1)), m.group(2), [i for i in m.group(3).split("+") if i]
        found = [self._find(i) for i in ids]
        if not ids or any(f is None for f in found) or len({f[1] for f in found}) != len(found):
            return True  # refused: no answer
        left = self.consume.get(ftype, len(found))
        messages = []
        for bag, item in found:
            if left <= 0:
                break
            held = bag[item]
            take = min(left, held[1])
            left -= take
            held[1] -= take
            if held[1] > 0:
                messages.append((778, {"btPosition": 3, "itemid": item, "dwcount": held[1]}))
            else:
                del bag[item]
                messages.append((769, {"btPosition": 3, "i64Id": item}))
        used = {cell for bag in self.inv._bags() for _, _, cell in bag.values()}
        cell = 0
        while cell in used:
            cell += 1
        item = self.next_id.to_bytes(8, "little").hex()
        self.next_id += 1
        self.inv.bag[item] = [result, 1, cell]
        messages.append((771, {"btType": 1, "btPosition": 3, "items": [
            {"i64ItemID": item, "dwBaseID": result, "dwCount": 1, "Location": {"btLocation": 3, "btIndex": cell}}]}))
        self.composed.append((result, ftype, ids))
        self.inv.send(messages + [(2329, {"text": "opendialog`equipSynDialog`1"})])
        return True

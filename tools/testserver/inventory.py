"""The player's bag as the demo's server keeps it (the scenario's "inventory" key).

On entering the game (261) it sends the worn list and the bag list (771), and
from then on it answers what the client asks of the items it gave:

- using one (620): the use result (789 code 0) and the new count (778), or the
  use result with code 1 (the client removes the item) for the last one;
- a batch use, the script call "LoopUseItem(base,count,scriptid)" (2330): the
  item named by its script id ("3_10000000", the two little-endian halves of
  the id in hexadecimal) loses up to count pieces: the new count (778), or the
  item's removal (769) when none is left; a call naming no held item, or
  another base, is answered with nothing;
- wearing one (775 to a worn slot) takes it out of the bag here; the
  scenario's replies answer the move;
- the portable shop's purchase, "SuiShengShangDian_BuyItem(base,1)" (2330):
  the bought piece arrives as an added item (771, type 1) in the first free
  cell from "shop_first" on, with a new id. With "shop_gold" (the player's
  gold) the purchase is charged first: the piece's "shop_prices" entry (base
  id to a price, 0 when missing) times the count comes off in the gold
  message (566); too little gold buys nothing.

Items the living world (world.py) put into the bag are found there too, so a
batch use of a picked-up potion is answered the same way.

The value is an object; every key is optional:
  {"worn": [["0100000000000010", 10101, 1, 2]],
   "bag": [["0300000000000010", 30001, 20, 1]],
   "shop_first": 30, "shop_ids": "0900000000000000",
   "shop_gold": 500, "shop_prices": {"30001": 20}}
A row is the item id (16 hexadecimal digits), base id, count, cell.
"""

import asyncio
import re

import body
import forging
import refine
import packets
import synthesis

CALL = re.compile(r"^(\w+)\((.*)\)$")


def script_id(hex_id):
    """The script form of an item id: its two 32-bit halves, low byte first, in hexadecimal."""
    raw = bytes.fromhex(hex_id)
    lo = int.from_bytes(raw[0:4], "little")
    hi = int.from_bytes(raw[4:8], "little")
    return "%x_%x" % (lo, hi)


def _record(item, base, count, position, cell):
    return {"i64ItemID": item, "dwBaseID": base, "dwCount": count,
            "Location": {"btLocation": position, "btIndex": cell}}


class Inventory:
    def __init__(self, server, spec):
        spec = spec if isinstance(spec, dict) else {}
        self.server = server
        self.conn = None
        self.worn = [list(r) for r in spec.get("worn", [])]
        # item id hex -> [base id, count, bag cell]
        self.bag = {r[0]: [r[1], r[2], r[3]] for r in spec.get("bag", [])}
        self.shop_first = spec.get("shop_first", 30)
        # New ids of bought items count up from here (the low byte first).
        self.next_bought = int.from_bytes(bytes.fromhex(spec.get("shop_ids", "0000000000000009")), "little")
        self.shop_gold = spec.get("shop_gold")
        self.shop_prices = {int(k): int(v) for k, v in (spec.get("shop_prices") or {}).items()}
        # The forging window's and the dungeon road's calls (forging.py).
        self.forging = forging.Forging(self, spec.get("forging"))
        # The refine window, boss list, treasure and tower calls (refine.py).
        self.refine = refine.Refine(self, spec.get("refine"))
        # The ornament and body-training windows' calls (body.py).
        self.body = body.Body(self, spec.get("body"))
        # The synthesis window's compose call (synthesis.py).
        self.synthesis = synthesis.Synthesis(self, spec.get("synthesis"))

    # ---- sending -----------------------------------------------------

    def send(self, items):
        """Messages [(number, fields), ...] to the client, in one write."""
        if self.server is None or self.conn is None or self.conn.closed:
            return
        reg = self.server.registry
        out = [packets.Outgoing(packets.encode_plain(reg.encode_body(n, f)), n, reg.lookup(n).name) for n, f in items]
        asyncio.ensure_future(self._write(out))

    async def _write(self, out):
        try:
            await self.server._write(self.conn, out, "inventory")
        except Exception as e:  # the client went away
            self.server.recorder.write({"event": "inventory", "note": "send failed: %s" % e})

    # ---- the bag -----------------------------------------------------

    def _bags(self):
        """The bags to look in: this one, then the living world's."""
        bags = [self.bag]
        world = self.server.world if self.server is not None else None
        if world is not None:
            bags.append(world.bag)
        return bags

    def _held(self, item):
        for bag in self._bags():
            if item in bag:
                return bag
        return None

    def _enter(self):
        self.send([(771, {"btType": 0, "btPosition": 1, "items": [
                       _record(i, b, c, 1, cell) for i, b, c, cell in self.worn]}),
                   (771, {"btType": 3, "btPosition": 3, "items": [
                       _record(i, b, c, 3, cell) for i, (b, c, cell) in self.bag.items()]})])

    def _use(self, fields):
        item = fields.get("i64id", "")
        bag = self._held(item)
        if bag is None or bag is not self.bag:
            return  # the world answers for its own items
        held = bag[item]
        held[1] -= 1
        if held[1] > 0:
            self.send([(789, {"btErrorCode": 0, "i64id": item}),
                       (778, {"btPosition": 3, "itemid": item, "dwcount": held[1]})])
        else:
            del bag[item]
            self.send([(789, {"btErrorCode": 1, "i64id": item})])

    def _loop_use(self, args):
        try:
            base, count, sid = args.split(",")
            base, count = int(base), int(count)
        except ValueError:
            return
        for bag in self._bags():
            for item, held in bag.items():
                if script_id(item) == sid and held[0] == base and count > 0:
                    held[1] -= min(count, held[1])
                    if held[1] > 0:
                        self.send([(778, {"btPosition": 3, "itemid": item, "dwcount": held[1]})])
                    else:
                        del bag[item]
                        self.send([(769, {"btPosition": 3, "i64Id": item})])
                    return

    def _buy(self, args):
        try:
            base, count = (int(v) for v in args.split(","))
        except ValueError:
            return
        if base <= 0 or count <= 0:
            return
        charge = []
        if self.shop_gold is not None:
            cost = self.shop_prices.get(base, 0) * count
            if cost > self.shop_gold:
                return
            self.shop_gold -= cost
            charge = [(566, {"nGold": self.shop_gold, "nChanged": -cost, "boMax": False})]
        used = {cell for bag in self._bags() for _, _, cell in bag.values()}
        cell = self.shop_first
        while cell in used:
            cell += 1
        item = self.next_bought.to_bytes(8, "little").hex()
        self.next_bought += 1
        self.bag[item] = [base, count, cell]
        self.send(charge + [(771, {"btType": 1, "btPosition": 3, "items": [_record(item, base, count, 3, cell)]})])

    # ---- events from the client ---------------------------------------

    def on_message(self, conn, number, fields):
        fields = fields or {}
        if number == 261:
            self.conn = conn
            self._enter()
        elif conn is not self.conn:
            return
        elif number == 620:
            self._use(fields)
        elif number == 775:
            # Worn from the bag (the scenario's replies answer the move).
            if (fields.get("destLocation") or {}).get("btLocation") == 1:
                self.bag.pop(fields.get("i64ItemId", ""), None)
        elif number == 2330:
            m = CALL.match(str(fields.get("str", "")).rstrip("\0"))
            if not m:
                return
            if m.group(1) == "LoopUseItem":
                self._loop_use(m.group(2))
            elif m.group(1) == "SuiShengShangDian_BuyItem":
                self._buy(m.group(2))
            elif not self.body.on_call(m.group(0)) and not self.refine.on_call(m.group(0)) \
                    and not self.synthesis.on_call(m.group(0)):
                self.forging.on_call(m.group(0))

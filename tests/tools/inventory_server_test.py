"""The test server's bag (tools/testserver/inventory.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import inventory  # noqa: E402
import world  # noqa: E402


class FakeServer:
    def __init__(self, world_bag=None):
        self.world = None
        if world_bag is not None:
            self.world = world.World(None, {})
            self.world.bag = world_bag


def bag_with(spec, world_bag=None):
    inv = inventory.Inventory(FakeServer(world_bag), spec)
    sent = []
    inv.send = lambda items: sent.extend(items)
    conn = object()
    inv.on_message(conn, 261, {})
    return inv, sent, conn


class InventoryTest(unittest.TestCase):
    def test_entering_sends_the_worn_and_the_bag_list(self):
        _, sent, _ = bag_with({"worn": [["0100000000000010", 10101, 1, 2]],
                               "bag": [["0300000000000010", 30001, 20, 1]]})
        self.assertEqual([(n, f["btType"], f["btPosition"]) for n, f in sent], [(771, 0, 1), (771, 3, 3)])
        self.assertEqual(sent[1][1]["items"][0],
                         {"i64ItemID": "0300000000000010", "dwBaseID": 30001, "dwCount": 20,
                          "Location": {"btLocation": 3, "btIndex": 1}})

    def test_batch_use_takes_up_to_the_count_by_the_script_id(self):
        self.assertEqual(inventory.script_id("0300000000000010"), "3_10000000")
        inv, sent, conn = bag_with({"bag": [["0300000000000010", 30001, 20, 1]]},
                                   world_bag={"0a00000000000000": [30002, 2, 7]})
        cases = [
            ("LoopUseItem(30001,5,3_10000000)", [(778, 15)]),
            ("LoopUseItem(30002,5,3_10000000)", []),     # another base
            ("LoopUseItem(30001,5,9_0)", []),            # no such item
            ("LoopUseItem(30001,x,3_10000000)", []),     # not a count
            ("LoopUseItem(30001,0,3_10000000)", []),
            ("LoopUseItem(30001,20,3_10000000)", [(769, None)]),  # the 15 left, then gone
            ("LoopUseItem(30001,1,3_10000000)", []),
            ("LoopUseItem(30002,1,a_0)", [(778, 1)]),    # the world's picked-up potion
        ]
        for call, want in cases:
            del sent[:]
            inv.on_message(conn, 2330, {"str": call})
            self.assertEqual([(n, f.get("dwcount")) for n, f in sent], want, call)
        self.assertNotIn("0300000000000010", inv.bag)
        self.assertEqual(sent and sent[0][1]["itemid"], "0a00000000000000")

    def test_a_purchase_arrives_as_an_added_item_in_a_free_cell(self):
        inv, sent, conn = bag_with({"bag": [["0300000000000010", 30001, 20, 30]], "shop_first": 30})
        del sent[:]
        for call in ("SuiShengShangDian_BuyItem(30002,1)", "SuiShengShangDian_BuyItem(30003,1)",
                     "SuiShengShangDian_BuyItem(abc,1)", "SuiShengShangDian_BuyItem(0,1)", "SuiShengShangDian()"):
            inv.on_message(conn, 2330, {"str": call})
        self.assertEqual([(n, f["btType"], f["btPosition"]) for n, f in sent], [(771, 1, 3), (771, 1, 3)])
        got = [f["items"][0] for _, f in sent]
        self.assertEqual([(g["dwBaseID"], g["dwCount"], g["Location"]["btIndex"]) for g in got],
                         [(30002, 1, 31), (30003, 1, 32)], "cell 30 is taken")
        self.assertNotEqual(got[0]["i64ItemID"], got[1]["i64ItemID"])
        # A bought piece is used like any other.
        del sent[:]
        inv.on_message(conn, 620, {"i64id": got[0]["i64ItemID"]})
        self.assertEqual([(n, f.get("btErrorCode")) for n, f in sent], [(789, 1)])

    def test_a_priced_purchase_is_charged_in_gold_before_the_piece_comes(self):
        inv, sent, conn = bag_with({"shop_gold": 50, "shop_prices": {"30001": 20}})
        del sent[:]
        for call in ("SuiShengShangDian_BuyItem(30001,1)", "SuiShengShangDian_BuyItem(30001,2)",
                     "SuiShengShangDian_BuyItem(30001,1)", "SuiShengShangDian_BuyItem(30009,1)"):
            inv.on_message(conn, 2330, {"str": call})
        self.assertEqual([(n, f.get("nGold"), f.get("nChanged")) for n, f in sent],
                         [(566, 30, -20), (771, None, None), (566, 10, -20), (771, None, None),
                          (566, 10, 0), (771, None, None)], "two pieces cost 40: too much")

    def test_decomposed_pieces_leave_the_bag(self):
        # The decompose answer sent only its result text: the pieces stayed listed.
        inv, sent, conn = bag_with({"bag": [["0300000000000010", 10101, 1, 1], ["0400000000000010", 10102, 1, 2],
                                            ["0500000000000010", 10103, 1, 3]]})
        del sent[:]
        inv.on_message(conn, 2330, {"str": "ZhuangbeiFenjie(XilianDialog`2,3_10000000+4_10000000+9_0)"})
        self.assertEqual([(n, f.get("i64Id", f.get("text"))) for n, f in sent],
                         [(769, "0300000000000010"), (769, "0400000000000010"),
                          (2329, "opendialog`XilianDialog`2+30001-4+40001-1")], "the unknown piece is left out")
        self.assertEqual(list(inv.bag), ["0500000000000010"])

    def test_single_use_and_wearing(self):
        inv, sent, conn = bag_with({"bag": [["0300000000000010", 30001, 2, 1], ["0200000000000010", 10001, 1, 0]]},
                                   world_bag={"0a00000000000000": [30002, 2, 7]})
        del sent[:]
        for item in ("0300000000000010", "0300000000000010", "0300000000000010", "0a00000000000000"):
            inv.on_message(conn, 620, {"i64id": item})
        self.assertEqual([(n, f.get("btErrorCode", f.get("dwcount"))) for n, f in sent],
                         [(789, 0), (778, 1), (789, 1)], "the world answers for its own items")
        inv.on_message(conn, 775, {"i64ItemId": "0200000000000010", "destLocation": {"btLocation": 1, "btIndex": 3}})
        self.assertEqual(list(inv.bag), [])
        del sent[:]
        inv.on_message(object(), 620, {"i64id": "0200000000000010"})
        self.assertEqual(sent, [], "another connection is not the player's")


if __name__ == "__main__":
    unittest.main()

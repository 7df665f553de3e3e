"""The test server's ornament and body-training answers
(tools/testserver/body.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import body  # noqa: E402
from inventory import script_id  # noqa: E402


class Inventory:
    def __init__(self, bag):
        self.sent = []
        self.bag = bag
        self.bought = []

    def send(self, messages):
        self.sent.extend(messages)

    def _bags(self):
        return [self.bag]

    def _buy(self, args):
        self.bought.append(args)


class BodyServerTest(unittest.TestCase):
    def setUp(self):
        self.bag = {"0100000000000010": [181, 25, 0], "0200000000000010": [182, 10, 1],
                    "0300000000000010": [60011, 1, 2]}
        self.inv = Inventory(self.bag)
        self.b = body.Body(self.inv, {"levels": {"0": 39}})

    def texts(self):
        out = [m[1]["text"] for m in self.inv.sent if m[0] == 2329]
        self.inv.sent.clear()
        return out

    def test_compose_takes_the_materials_and_adds_the_result(self):
        sid = script_id("0300000000000010")
        self.assertTrue(self.b.on_call("MoShiZhuangBeiHeCheng(Moshi`1,60001,60001,%s)" % sid))
        numbers = [m[0] for m in self.inv.sent]
        self.assertEqual(self.texts(), ["opendialog`Moshi`1+1"])
        self.assertEqual(self.bag["0100000000000010"][1], 5)
        self.assertNotIn("0200000000000010", self.bag, "the crystals ran out")
        self.assertNotIn("0300000000000010", self.bag, "the named piece is gone")
        self.assertEqual(numbers.count(769), 2)
        self.assertEqual(self.inv.bought, ["60001,1"])
        # Too few now: refused, nothing taken.
        self.b.on_call("MoShiZhuangBeiHeCheng(Moshi`1,60001,60001,)")
        self.assertEqual(self.texts(), ["opendialog`Moshi`1+0"])
        self.assertEqual(self.bag["0100000000000010"][1], 5)
        self.assertTrue(self.b.on_call("MoShiZhuangBeiHeCheng(Moshi`1,x,y)"))
        self.assertEqual(self.texts(), [])

    def test_identify_previews_then_applies(self):
        self.b.on_call("MoShiZhuangBeiJianDing(Moshi`2,3_10000000,0)")
        self.assertEqual(self.texts(), ["opendialog`Moshi`2+20015-500-90000+183-1-5+3=20-4=10-22=150"
                                        "+3=30-4=12-22=180-38=1+0"])
        self.b.on_call("MoShiZhuangBeiJianDing(Moshi`2,3_10000000,1)")
        self.assertEqual(self.texts(), ["opendialog`Moshi`2+20015-500-89500+183-1-4+3=30-4=12-22=180-38=1"
                                        "+3=36-4=15-22=210-38=2+1"])

    def test_training_gains_a_stage_and_stops_at_the_top(self):
        self.b.on_call("LianTiSystem(PracticeBodyDialog`1,0,0,0)")
        state = self.texts()[0].split("`")[2].split("+")
        self.assertEqual(state[2], "39")
        self.assertEqual(state[7], "172=3")
        self.assertEqual(state[8], "0")
        for _ in range(4):
            self.b.on_call("LianTiSystem(PracticeBodyDialog`2,1,0,0)")
        self.assertEqual(self.texts()[-1], "opendialog`PracticeBodyDialog`2+1+160")
        self.b.on_call("LianTiSystem(PracticeBodyDialog`2,1,0,1)")
        texts = self.texts()
        self.assertEqual(texts[0], "opendialog`PracticeBodyDialog`2+2")
        self.assertEqual(texts[1].split("+")[8], "1", "at the top")
        self.b.on_call("LianTiSystem(PracticeBodyDialog`2,1,0,0)")
        self.assertEqual(self.texts(), ["opendialog`PracticeBodyDialog`2+0"])
        self.b.on_call("LianTiSetEquipTips(itemshowpanel`1,0)")
        self.assertEqual(self.texts(), ["opendialog`itemshowpanel`1+40"])
        self.assertFalse(self.b.on_call("LianTiSystemX(1)"))


if __name__ == "__main__":
    unittest.main()

"""The test server's synthesis answers (tools/testserver/synthesis.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import synthesis  # noqa: E402
from inventory import script_id  # noqa: E402


class Inventory:
    def __init__(self, bag):
        self.sent = []
        self.bag = bag

    def send(self, messages):
        self.sent.extend(messages)

    def _bags(self):
        return [self.bag]


A, B, C = "0100000000000010", "0200000000000010", "0300000000000010"


class SynthesisServerTest(unittest.TestCase):
    def setUp(self):
        self.inv = Inventory({A: [10201, 3, 0], B: [10202, 1, 1], C: [10302, 9, 4]})
        self.s = synthesis.Synthesis(self.inv, {"consume": {"31": 3, "33": 5}})

    def call(self, sid, ftype, ids):
        return self.s.on_call("zhuangbeihecheng_sys(equipSynDialog`1,%d,%s,%s)" % (sid, ftype, "+".join(ids)))

    def test_a_stack_named_once_is_used_up_and_the_result_added(self):
        self.assertTrue(self.call(10206, "31", [script_id(A)]))
        numbers = [m[0] for m in self.inv.sent]
        self.assertEqual(numbers, [769, 771, 2329])
        self.assertNotIn(A, self.inv.bag)
        added = self.inv.sent[1][1]["items"][0]
        self.assertEqual(added["dwBaseID"], 10206)
        self.assertEqual(added["Location"]["btIndex"], 0, "the freed cell")
        self.assertEqual(self.inv.sent[2][1]["text"], "opendialog`equipSynDialog`1")

    def test_part_of_a_stack_and_picks_with_an_empty_slot(self):
        self.call(10301, "33", [script_id(C)])
        self.assertEqual(self.inv.sent[0], (778, {"btPosition": 3, "itemid": C, "dwcount": 4}))
        self.inv.sent.clear()
        self.call(10206, "32", ["", script_id(B)])
        self.assertEqual([m[0] for m in self.inv.sent], [769, 771, 2329])

    def test_unknown_repeated_or_no_ids_are_refused(self):
        for ids in ([], ["ff_ff"], [script_id(B), script_id(B)], [script_id(A), "x"]):
            self.assertTrue(self.call(10206, "31", ids))
        self.assertTrue(self.s.on_call("zhuangbeihecheng_sys(equipSynDialog`1,x,31,1_2)") is False)
        self.assertEqual(self.inv.sent, [])
        self.assertEqual(len(self.inv.bag), 3)


if __name__ == "__main__":
    unittest.main()

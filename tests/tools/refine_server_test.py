"""The test server's tower run (tools/testserver/refine.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import refine  # noqa: E402


class Inventory:
    def __init__(self):
        self.sent = []

    def send(self, messages):
        self.sent.extend(messages)


class TowerServerTest(unittest.TestCase):
    def run_to(self, floor, per_floor=60000):
        inv = Inventory()
        r = refine.Refine(inv, {"tower_exp": per_floor})
        r.on_call("wujingchiyan_jinru()")
        for _ in range(floor - 1):
            r.on_call("wujingchiyan_jinruxiayiceng()")
        info = [m[1]["text"] for m in inv.sent if m[1]["text"].startswith("opendialog`control`18+")][-1]
        inv.sent.clear()
        r.on_call("wujingchiyan_huoqujiangli(tongtianinfoDailog`1)")
        (_, reward), = inv.sent
        return info.split("+"), reward["text"]

    def test_the_experience_grows_with_the_floors_cleared(self):
        # Leaving the first floor untouched offered 600000000 for no floor.
        for floor, cleared in ((1, 0), (2, 1), (5, 4), (10, 10)):
            with self.subTest(floor=floor):
                info, reward = self.run_to(floor)
                # The floors cleared as the reward dialog counts them from the last info.
                left, at = info[3], int(info[5])
                self.assertEqual(at - (1 if left != "0" else 0), cleared)
                self.assertEqual(reward, "opendialog`tongtianinfoDailog`1+%d" % (60000 * cleared))

    def test_the_eightfold_reward_of_a_whole_run_fits_the_clients_number(self):
        info, reward = self.run_to(10, refine.Refine(Inventory()).tower_exp)
        self.assertLess(8 * int(reward.rsplit("+", 1)[1]), 2 ** 32)


if __name__ == "__main__":
    unittest.main()

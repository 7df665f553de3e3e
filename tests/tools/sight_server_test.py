"""The test server's sight range (tools/testserver/sight.py): a creature the
client dropped when the player went 10 cells away is shown again when the
player comes back near it, once."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import sight  # noqa: E402
from world import Creature  # noqa: E402


class World:
    def __init__(self):
        self.player = [10, 10]
        self.creatures = {1: Creature(1, {"type": 120, "x": 12, "y": 10}, 2),
                          2: Creature(2, {"type": 1001, "x": 40, "y": 40, "hp": 5}, 3)}

    def _sight(self, c):
        return (572, {"dwTmpId": c.id})


class SightTest(unittest.TestCase):
    def test_dropped_creatures_come_back_near(self):
        w = World()
        self.assertEqual(sight.resight(w), [], "nothing dropped yet")
        w.player = [22, 10]  # 10 cells from the NPC: the client drops it
        self.assertEqual(sight.resight(w), [])
        w.player = [21, 10]  # 9 cells: still as the client left it
        self.assertEqual(sight.resight(w), [(572, {"dwTmpId": 1})])
        self.assertEqual(sight.resight(w), [], "shown once")
        w.player = [38, 38]  # the monster was dropped from the start; dead, it stays away
        w.creatures[2].alive = False
        self.assertEqual(sight.resight(w), [])


if __name__ == "__main__":
    unittest.main()

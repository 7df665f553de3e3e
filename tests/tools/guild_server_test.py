"""The test server's guild warehouse and guild pages (tools/testserver/guildbag.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import guild  # noqa: E402
import tables  # noqa: E402


class World:
    def __init__(self):
        self.cfg = {"guild_member": True, "player": 5, "bag_first": 20}
        self.bag = {}
        self.server = None


class GuildServerTest(unittest.TestCase):
    def setUp(self):
        self.reg = tables.load()
        self.world = World()
        self.g = guild.Guilds(self.world)
        self.entry = self.g.on_enter()

    def encoded(self, replies):
        for number, fields in replies:
            self.reg.encode_body(number, fields)
        return replies

    def test_a_leader_gets_the_guild_and_donatable_pieces_at_entry(self):
        numbers = [n for n, _ in self.encoded(self.entry)]
        self.assertIn(552, numbers)
        self.assertIn(603, numbers)
        self.assertEqual(len(self.world.bag), 3)
        self.assertEqual(guild.Guilds(World()).script("hongbao_lingqu()"), [], "no answers before a guild")

    def test_the_player_in_sight_at_entry_has_a_look_the_client_draws(self):
        # The client draws faces for jobs 1 to 3 and sexes 1 (male) and 2
        # (female): the guild leader standing nearby once came with sex 0 and
        # showed no portrait in the team window's nearby players.
        sights = [f["feature"] for n, f in self.encoded(self.entry) if n == 573]
        self.assertTrue(sights)
        for feature in sights:
            self.assertIn(feature["job"], (1, 2, 3))
            self.assertIn(feature["sex"], (1, 2))

    def test_the_warehouse_comes_in_chunks(self):
        kinds = [f["dwStoretype"] for _, f in self.encoded(self.g.answer(11011, {}))]
        self.assertEqual(kinds, [0, 1, 2])
        self.g.bag.store = self.g.bag.store[:4]
        self.assertEqual([f["dwStoretype"] for _, f in self.g.answer(11011, {})], [3])

    def test_donation_and_exchange_move_items_and_points(self):
        item = next(iter(self.world.bag))
        points = self.g.bag.points
        replies = self.encoded(self.g.answer(11009, {"i64ItemId": item}))
        self.assertEqual([n for n, _ in replies], [769, 603, 11010])
        self.assertEqual(replies[2][1]["btError"], 0)
        self.assertGreater(self.g.bag.points, points)
        self.assertEqual(self.g.answer(11009, {"i64ItemId": item})[0][1]["btError"], 1, "no longer held")
        self.assertEqual(self.g.answer(11013, {"i64ItemId": "00" * 8})[0][1]["btError"], 4)
        self.g.bag.points = 0
        wanted = self.g.bag.store[0][0]
        self.assertEqual(self.g.answer(11013, {"i64ItemId": wanted})[0][1]["btError"], 3, "too few points")
        self.g.bag.points = 1000
        replies = self.encoded(self.g.answer(11013, {"i64ItemId": wanted}))
        self.assertEqual(replies[-1][1]["btError"], 0)
        self.assertIn(wanted, self.world.bag)
        logs = self.encoded(self.g.answer(11018, {}))[0][1]["logs"]
        self.assertEqual([l["btAction"] for l in logs[-2:]], [0, 1])

    def test_page_calls(self):
        self.assertEqual(self.g.script("huanghuiboss_mianbandakai()"), ["opendialog`guildDialog`8&0&0&1&0"])
        self.g.script("hanghuiboss_zhaohuan()")
        self.assertTrue(self.g.script("huanghuiboss_mianbandakai()")[0].endswith("&1"))
        self.assertEqual(self.g.script("HangHuiGuanLi_QiFu(3,2)")[0].split("+")[-1], "5000")
        self.assertEqual(self.g.script("HangHuiGuanLi_QiFu(9,2)"), [])
        self.assertEqual(self.g.script("hanghui_drinkwine(guildDialog`6,2)"), ["opendialog`guildDialog`6"])
        self.assertEqual(self.g.script("hanghui_drinkwine(guildDialog`5,0)"), ["opendialog`guildDialog`5&1&2"])


if __name__ == "__main__":
    unittest.main()

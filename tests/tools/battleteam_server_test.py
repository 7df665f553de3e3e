"""The test server's battle teams and war answers (tools/testserver/battleteam.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import battleteam  # noqa: E402
import tables  # noqa: E402


class World:
    """What the module asks of the world: its settings, sends and timers (run at once)."""

    def __init__(self):
        self.cfg = {}
        self.server = None
        self.sent = []
        self.timers = []

    def send(self, items):
        self.sent.extend(items)

    def role_name(self, default="测试战士"):
        return default

    def later(self, seconds, fn):
        self.timers.append((seconds, fn))

    def run_timers(self):
        for _, fn in sorted(self.timers, key=lambda t: t[0]):
            fn()
        self.timers = []


class BattleTeamServerTest(unittest.TestCase):
    def setUp(self):
        self.world = World()
        self.b = battleteam.BattleTeams(self.world)
        self.reg = tables.load()

    def encoded(self, replies):
        """Every reply encodes with the group-44 tables."""
        return [(n, self.reg.encode_body(n, f)) for n, f in replies]

    def test_pages_found_team_and_applicants_encode(self):
        page = self.encoded(self.b.answer(11267, {"dwPageNum": 3}))
        self.assertEqual(len(page[0][1]), 2 + 13 + 198)  # the last page holds one team
        self.assertEqual(self.b.answer(11265, {"szGuildName": "龙吟"})[0][1]["errorcode"], 1)
        self.assertEqual(self.b.answer(11265, {"szGuildName": "猛虎"})[0][1]["dwGuildId"], battleteam.OWN_ID)
        info = self.encoded(self.b.answer(11273, {}))
        self.assertEqual(len(info[0][1]), 2 + 203 + 3 * 116)
        acks = [self.b.answer(11272, {"szJoinName": a["szName"], "btIndex": i + 1})[0][1]["btIndex"]
                for i, a in enumerate(list(self.b.applicants))]
        self.assertEqual(acks, [1, 2, 3])
        self.assertEqual(self.b.answer(11279, {"nPage": 1})[0][1]["players"], [])

    def test_matching_reports_and_a_short_fight(self):
        self.assertEqual(self.b.script("FiveVSFive_Match_Personal(0)"), ["opendialog`control`63+0+2"])
        self.world.run_timers()
        self.assertEqual(self.world.sent[-1][1]["text"], "opendialog`control`63+2+77+2")
        self.b.script("FiveVSFive_Match_PERSON_Ret(0,77)")
        self.world.run_timers()
        codes = [t[1]["text"].split("`")[2].split("+")[0] for t in self.world.sent]
        self.assertEqual(codes[-1], "67")
        self.assertTrue({"64", "65", "66"} <= set(codes))
        self.assertEqual(self.b.script("KuaFuFIVE_ZHANLING(kfyzFlag,4401,1)"), ["opendialog`control`64+1=220+2=85+200"])

    def test_the_battle_tab_shows_todays_honour_of_each_kind_of_matching(self):
        # The two "今日荣誉" lines showed the honour points over 10 and the
        # points themselves (120 and 1200): sub-command 3 carries today's
        # honour of personal matching, then of team matching.
        info = "KuaFu_GetInfo(kf_zqhdialog`3)"
        self.assertEqual(self.b.script(info), ["opendialog`kf_zqhdialog`3+80+40"])
        self.b.script("FiveVSFive_Match_PERSON_Ret(0,77)")
        self.world.run_timers()
        self.assertEqual(self.b.script(info), ["opendialog`kf_zqhdialog`3+100+40"], "a won personal fight")
        self.b.script("FiveVSFive_Match_Ret(0,78)")
        self.world.run_timers()
        self.assertEqual(self.b.script(info), ["opendialog`kf_zqhdialog`3+100+60"], "a won team fight")

    def test_honour_rank_up_and_purchases(self):
        self.assertEqual(self.b.script("shuxingxitong_minabandakai(kf_zqhdialog`12,12)"),
                         ["opendialog`kf_zqhdialog`12+1+0+0+1000+1200"])
        self.assertEqual(self.b.script("shuxingxitong_shengji(kf_zqhdialog`12,12)"),
                         ["opendialog`kf_zqhdialog`12+2+0+0+5000+200"])
        self.b.script("goumai_sys,s5()")
        self.assertEqual(self.b.script("KuaFu_PlaysRongYu(kf_zqhdialog`4)"), ["opendialog`kf_zqhdialog`4+0"])
        self.assertEqual(self.b.script("isCanCreateClan(KfyzTeamDialog`2,1)"), ["opendialog`KfyzTeamDialog`2+1"])
        self.assertEqual(self.b.script("unknown_call(1)"), [])


if __name__ == "__main__":
    unittest.main()

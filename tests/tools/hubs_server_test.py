"""The test server's event hubs (tools/testserver/hubs.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import hubs  # noqa: E402


class Clock:
    def __init__(self):
        self.t = 1000.0

    def __call__(self):
        return self.t


class HubsServerTest(unittest.TestCase):
    def setUp(self):
        self.clock = Clock()
        self.h = hubs.Hubs(self.clock)

    def test_lists_times_and_red_dots(self):
        self.assertEqual(self.h.answer("hefuhuodong_tubiao(YunMergeSerDialog`0)"),
                         ["opendialog`YunMergeSerDialog`0+3+4+5+6+2"])
        self.clock.t += 25
        self.assertEqual(self.h.answer("jierihuodong_shijian(YunFestivalDialog`98,9)"),
                         ["opendialog`YunFestivalDialog`98+3700"])
        self.assertEqual(self.h.answer("hefuqingdian_kelingqujiangli()"), ["opendialog`control`42+3=1+4=0+5=1+6=0"])
        self.assertEqual(self.h.on_enter()[1], "opendialog`control`45+9=1+3=0+10=1+17=1+27=0")

    def test_claims_and_buys_change_the_states(self):
        self.h.answer("hefuhuodong_gongchengzhan(YunMergeSerDialog`3,1)")
        self.assertTrue(self.h.answer("hefuhuodong_gongchengzhan(YunMergeSerDialog`3,0)")[0].startswith(
            "opendialog`YunMergeSerDialog`3+2+"))
        shop = self.h.answer("hefuhuodong_shengmishangdian(YunMergeSerDialog`4,8)")[0]
        fields = shop.split("`", 2)[2].split("+")
        self.assertEqual(fields[:7], ["4", "0", "600", "7=0", "8=2", "9=0", "10=0"])
        self.assertEqual(len(fields) - 7, 2 * 4 + 1, "goods, prices and the description")
        self.h.answer("shenmishangdian_shuaxin(YunMergeSerDialog`4,0)")
        self.assertEqual(self.h.shop["8"], 0)
        self.assertEqual(self.h.answer("hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,3)"),
                         ["opendialog`YunMergeSerDialog`5+1=0+2=2+3=2+4=0"])
        self.assertTrue(self.h.answer("hequhuodong_meirichongzhi(YunMergeSerDialog`6,1)")[0].startswith(
            "opendialog`YunMergeSerDialog`6+2+"), "not charged yet: nothing to claim")

    def test_the_wheel_takes_five_bets(self):
        state = self.h.answer("JieRi_zhuanpan_sys(YunFestivalDialog`28,0)")[0]
        self.assertEqual(state.split("`", 2)[2].split("+")[2], "剩余次数：5")
        sectors = [self.h.answer("JieRi_zhuanpan_sys(YunFestivalDialog`29,1)")[0].split("+")[4] for _ in range(5)]
        self.assertEqual(sectors, ["3", "6", "1", "8", "4"])
        self.assertEqual(self.h.answer("JieRi_zhuanpan_sys(YunFestivalDialog`29,1)"), [])

    def test_festival_lists_and_shop(self):
        def fields(answer):
            return answer[0].split("`", 2)[2].split("+")
        online = fields(self.h.answer("zaixianhaoli(YunFestivalDialog`5,1)"))
        self.assertEqual(online[2:5], ["2", "1", "1"], "the claimed row")
        self.assertEqual(len(online) - 5, 3 + 2, "three rows, a title and a content")
        rush = fields(self.h.answer("xianshiqianggou(YunFestivalDialog`7,2)"))
        self.assertEqual(rush[1:4], ["0", "2", "0"])
        gift = fields(self.h.answer("jieirhaoli_dakai(YunFestivalDialog`17,1)"))
        self.assertEqual(gift[1:4], ["2", "0", "1"])
        self.assertTrue(gift[4].startswith("1-30001=5-"))
        shop = fields(self.h.answer("JieRi_huodong_shengmishangdian(YunFestivalDialog`27,8)"))
        self.assertEqual(shop[:7], ["27", "0", "600", "7=0", "8=2", "9=0", "10=0"])
        self.h.answer("JieRi_shenmishangdian_shuaxin(YunFestivalDialog`27,0)")
        self.assertEqual(self.h.fshop["8"], 0)
        self.assertEqual(fields(self.h.answer("JieRi_huodong_shengmishangdian(YunFestivalDialog`27,x)"))[3:7],
                         ["7=0", "8=0", "9=0", "10=0"], "the refresh made every row buyable")

    def test_other_calls_are_not_answered(self):
        for call in ("hefushuaguai_enter(2)", "chengjiu_mianban(achievementdialog`1,3)", "nonsense", ""):
            self.assertEqual(self.h.answer(call), [], call)


if __name__ == "__main__":
    unittest.main()

"""The test server's welfare hall (tools/testserver/hall.py), without sockets:
every call the hall sends is answered, on an injected clock and date."""

import datetime
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import hall  # noqa: E402

HALL = "opendialog`YunRewardHallDialog`"


class Clock:
    def __init__(self):
        self.t = 1000.0

    def __call__(self):
        return self.t


def fields(answer):
    return answer.split("`", 2)[2].split("+")


class HallServerTest(unittest.TestCase):
    def setUp(self):
        self.clock = Clock()
        self.h = hall.Hall(self.clock, lambda: datetime.date(2024, 9, 15))

    def test_list_dots_and_entry_codes(self):
        self.assertEqual(self.h.answer("huodong_mianban()"), [HALL + "11+1+2+3+4+5+6"])
        self.assertEqual(self.h.answer("shifouyoujianglingqu(YunRewardHallDialog`12,1)"),
                         [HALL + "12+1=1+2=1+8=1+11=1+12=1+13=0"])
        self.assertTrue(self.h.answer("shifouyoujianglingqu(control`21,1)")[0].startswith("opendialog`control`21+1="))
        self.assertEqual(self.h.on_enter()[0], "opendialog`control`27+3725+52000+0")

    def test_sign_in_month_and_claims(self):
        self.assertEqual(self.h.answer("QianDao_QianDaoData()"), [HALL + "1+1+2+3"])
        month = fields(self.h.answer("QianDao_DaKai()")[0])
        self.assertEqual(month[:6], ["2", "2024", "9", "15", "3", "0"])
        self.assertEqual(month[6:11], ["2=1", "5=0", "10=0", "17=0", "26=0"])
        self.assertEqual(month[11], "2=30001=5=1-10301=1")
        signed = self.h.answer("QianDao_ZengJia()")
        self.assertEqual(signed[0], HALL + "1+1+2+3+15")
        self.assertEqual(fields(signed[1])[4:6], ["4", "1"])
        claimed = fields(self.h.answer("qiandaolingqu,2()")[0])
        self.assertEqual(claimed[6], "2=2")

    def test_online_login_supreme_offline_and_redeem(self):
        # Today's and the week's claims agree with the award states: the
        # first claimed earlier today (75 s online then), the week at four.
        online = fields(self.h.answer("zaixiangjiangli_minbandakai,0()")[0])
        self.assertEqual(online[1:8], ["1-0", "4", "75", "2", "1", "1", "1"])
        self.clock.t += 300
        online = fields(self.h.answer("zaixiangjiangli_minbandakai,0()")[0])
        self.assertEqual(online[3:6], ["375", "2", "0"], "the second reached")
        online = fields(self.h.answer("zaixiangjiangli_minbandakai,2()")[0])
        self.assertEqual(online[1:6], ["2-0", "5", "375", "2", "2"])
        self.assertEqual(fields(self.h.answer("zaixiangjiangli_minbandakai,5()")[0])[1], "2-2", "the week award")
        login = fields(self.h.answer("leijidenglu_minbandakai,2()")[0])
        self.assertEqual(login[1:9], ["3", "2", "2", "0", "1", "1", "1", "1"])
        self.assertEqual(self.h.answer("kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,1)"), [HALL + "5+0+1=2+2=0+1=1+2=0"])
        self.assertEqual(self.h.answer("lixianjingyanlingqu()"), ["opendialog`control`27+0+0+1"])
        self.assertIn("兑换成功", self.h.answer("xinshouka_other_shiyong(WELFARE2024)")[0])
        self.assertIn("无效", self.h.answer("xinshouka_other_shiyong(WELFARE2024)")[0], "once only")

    def test_other_calls_are_not_answered(self):
        for call in ("hefuhuodong_tubiao(YunMergeSerDialog`0)", "qiandaolingqu,x()", "nonsense", ""):
            self.assertEqual(self.h.answer(call), [], call)


if __name__ == "__main__":
    unittest.main()

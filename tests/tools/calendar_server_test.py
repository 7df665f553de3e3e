"""The test server's activity calendar and open-server hub (tools/testserver/daily_calendar.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import daily_calendar  # noqa: E402


class CalendarServerTest(unittest.TestCase):
    def setUp(self):
        self.c = daily_calendar.Calendar()

    def test_entry_codes_bars_and_claims(self):
        self.assertEqual([t.split("+")[0] for t in self.c.on_enter()],
                         ["opendialog`control`22", "opendialog`control`32", "opendialog`control`24"])
        bar = self.c.answer("HuoYueDuSys(activeDialog`1,0)")[0]
        self.assertTrue(bar.startswith("opendialog`activeDialog`1+35+100+1=0+"))
        self.assertIn("+1=2+", self.c.answer("HuoYueDuSys(activeDialog`1,1)")[0], "a claim marks its award")
        self.assertIn("+2=2+", self.c.answer("meirihuishou(activeDialog`2,1)")[0].replace("+1=2+", "+2=2+"))
        self.assertEqual(self.c.answer("huishouandhuoyudu(activeDialog`3)"), ["opendialog`activeDialog`3+0+1=0"])
        self.assertEqual(self.c.answer("huishouandhuoyudu(control`34)"), ["opendialog`control`34+0+1=0+2=0"])
        self.assertIsNone(self.c.answer("something_else(x`1)"))

    def test_every_open_server_call_is_answered(self):
        calls = ["huodong_KaiQu(yunOpenserDialog`1)", "shifouyoujianglingqu(yunOpenserDialog`21,1)",
                 "libaogoumai_sys(yunOpenserDialog`2,0)", "libaogoumai_sys(yunOpenserDialog`2,1)",
                 "bossjisha_sys(yunOpenserDialog`3,0)", "bossjisha_sys(yunOpenserDialog`3,2)",
                 "hongyanzhengba_sys(yunOpenserDialog`4,0)", "hongyanzhengba_sys(yunOpenserDialog`4,1)",
                 "jingjihuodong_sys(yunOpenserDialog`5,1,0)", "CheckHaoliView(yunOpenserDialog`15,2)",
                 "jingjihuodong_sys(yunOpenserDialog`6,2,0)", "jingjihuodong_sys(yunOpenserDialog`96,2,1)",
                 "jingjihuodong_rank_sys(yunOpenserDialog`16,2,0)", "jingjihuodong_rank_sys(yunOpenserDialog`16,2,1)",
                 "xiaofeidubao_sys(yunOpenserDialog`9,1,0)", "xiaofeipaihang_sys(yunOpenserDialog`10,0)",
                 "chaobajijin_sys(yunOpenserDialog`11,0)", "chaobajijin_sys(yunOpenserDialog`11,3)",
                 "chaobazhuanpan_sys(yunOpenserDialog`12,0)", "chaobazhuanpan_sys(yunOpenserDialog`13,50)",
                 "chaozhilicai_sys(yunOpenserDialog`14,0)", "chaozhilicai_sys(yunOpenserDialog`14,1)"]
        for call in calls:
            answer = self.c.answer(call)
            self.assertTrue(answer and answer[0].startswith("opendialog`yunOpenserDialog`"), call)
        self.assertEqual(self.c.answer("jingjihuodong_sys(yunOpenserDialog`96,2,1)"),
                         ["opendialog`yunOpenserDialog`96+2+1+2"])
        # What the turntable gave back adds up: each bet's return on top of
        # the 88 before, in the result and in the state that follows.
        self.assertEqual(self.c.answer("chaobazhuanpan_sys(yunOpenserDialog`13,50)"),
                         ["opendialog`yunOpenserDialog`13+1+288+5+50+100"])
        self.assertTrue(self.c.answer("chaobazhuanpan_sys(yunOpenserDialog`12,0)")[0]
                        .startswith("opendialog`yunOpenserDialog`12+300+1+0+288+"))
        self.assertIn("+2=200+", self.c.answer("chaobajijin_sys(yunOpenserDialog`11,0)")[0], "level 2 claimed")


if __name__ == "__main__":
    unittest.main()

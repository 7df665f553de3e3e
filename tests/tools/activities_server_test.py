"""The test server's welfare dialogs and activity panels (tools/testserver/activities.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import activities  # noqa: E402


class ActivitiesServerTest(unittest.TestCase):
    def setUp(self):
        self.a = activities.Activities(http_port=8123)

    def test_refining_counts_down_its_refinings(self):
        self.assertEqual(self.a.answer("jingyanlianzhi_sys(yunexplvlDialog`1,0)"),
                         ["opendialog`yunexplvlDialog`1+3+1500+300+3725"])
        self.assertEqual(self.a.answer("jingyanlianzhi_sys(yunexplvlDialog`2,1)"), ["opendialog`yunexplvlDialog`2"])
        self.assertEqual(self.a.answer("jingyanlianzhi_sys(yunexplvlDialog`1,0)"),
                         ["opendialog`yunexplvlDialog`1+2+1500+300+3725"])

    def test_merchant_records_preview_and_result(self):
        self.assertTrue(self.a.answer("JieRishengmishangrenChange(YunMerchantDialog`0,0,0)")[0].startswith(
            "opendialog`YunMerchantDialog`0+"))
        self.assertEqual(self.a.answer("JieRishengmishangrenChange(YunMerchantDialog`1,1,4294967297)"),
                         ["opendialog`YunMerchantDialog`1+300+10512=1=0+10711=1=0"])
        self.assertEqual(self.a.answer("JieRishengmishangrenChange(YunMerchantDialog`2,2,4294967297)"),
                         ["opendialog`YunMerchantDialog`2+10512=1=0"])
        self.assertEqual(self.a.answer("JieRishengmishangrenChange(YunMerchantDialog`1,1,x)"), [])

    def test_entry_tip_carnival_and_claims(self):
        self.assertEqual(self.a.on_enter(), [])
        self.assertEqual(self.a.tip(),
                         ["opendialog`control`51+0+http://127.0.0.1:8123/full.apk+<i id='30001' co='5'/>-<i id='10301' co='2'/>"])
        self.assertEqual(self.a.answer("yuanbaojianianhua_time(active_jianianhuainfo`1)"),
                         ["opendialog`active_jianianhuainfo`1+25"])
        self.assertEqual(self.a.answer("download_gift()"), ["opendialog`control`51+1"])
        self.assertEqual(self.a.answer("quest_plvgetitem(30)"), [])
        self.assertEqual(self.a.claimed, ["30"])
        self.assertEqual(self.a.answer("unknown_call()"), [])


if __name__ == "__main__":
    unittest.main()

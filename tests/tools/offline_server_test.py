"""The test server's offline idling (tools/testserver/offline.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import offline  # noqa: E402


class OfflineServerTest(unittest.TestCase):
    def test_a_run_from_view_to_stop(self):
        o = offline.Offline()
        self.assertEqual(o.on_enter(), [])
        view = "opendialog`offlinedialog`1+0+0+32,420000+33,800000"
        self.assertEqual(o.answer("OpenOfflineGuaJiView(offlinedialog`1)"), [view])
        started = o.answer("StartGuaJi(offlinedialog`2,2)")
        self.assertEqual(started[0], "opendialog`offlinedialog`2")
        self.assertEqual(len(started), 3)
        self.assertTrue(all(s.startswith("opendialog`offlinedialog`99+") for s in started[1:]))
        self.assertEqual(o.started, [2])
        self.assertEqual(o.answer("OpenOfflineGuaJiView(offlinedialog`1)"),
                         ["opendialog`offlinedialog`1+1+0+32,420000+33,800000"])
        self.assertEqual(o.answer("StopOfflineGuaJi(offlinedialog`3)"), ["opendialog`offlinedialog`3"])
        self.assertEqual(o.answer("OpenOfflineGuaJiView(offlinedialog`1)"), [view])

    def test_closing_calls_items_and_bad_calls(self):
        o = offline.Offline(open_at_entry=True)
        self.assertEqual(o.on_enter(), ["opendialog`offlinedialog"])
        o.answer("StartGuaJi(offlinedialog`2,1)")
        # The closing calls name targets no dialog bears: no answer.
        self.assertEqual(o.answer("StopOfflineGuaJi(offlinedialog1`3)"), [])
        self.assertEqual(o.state, 0)
        self.assertEqual(o.answer("GetOfflineExpItem(offlinedialog12`4)"), [])
        self.assertEqual(o.answer("BuyDoubleExp(offlinedialog`5,32,2)"), ["opendialog`offlinedialog`5"])
        self.assertEqual(o.answer("vip_shuangbeilingqu()"), [])
        self.assertEqual(o.answer("OpenOfflineGuaJiView(offlinedialog`1)"),
                         ["opendialog`offlinedialog`1+0+1+32,420000+33,800000"])
        self.assertEqual(o.answer("StartGuaJi(offlinedialog`2,x)"), [])
        self.assertEqual(o.answer("mianbanOpenOrClose(0)"), [])


if __name__ == "__main__":
    unittest.main()

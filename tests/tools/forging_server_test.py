"""The test server's boss hub and daily confirmation answers
(tools/testserver/forging.py), without sockets."""

import base64
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import forging  # noqa: E402


class Inventory:
    def __init__(self):
        self.sent = []
        self.worn = []

    def send(self, messages):
        self.sent.extend(messages)

    def _bags(self):
        return []


class Clock:
    def __init__(self):
        self.t = 50.0

    def __call__(self):
        return self.t


class ForgingServerTest(unittest.TestCase):
    def setUp(self):
        self.inv = Inventory()
        self.clock = Clock()
        self.f = forging.Forging(self.inv, clock=self.clock)

    def texts(self):
        out = [m[1]["text"] for m in self.inv.sent if m[0] == 2329]
        self.inv.sent.clear()
        return out

    def test_boss_list_counts_down_and_personal_state(self):
        self.assertTrue(self.f.on_call("guaiwusiwang_huoqu(bossChallengeDialog`3,1)"))
        self.assertEqual(self.texts(), ["opendialog`bossChallengeDialog`3+2002=0=1002+2001=0=1001+2002=1200=1109"
                                        "+2003=600=1003+2004=0=3001"])
        self.clock.t += 700
        self.f.on_call("guaiwusiwang_huoqu(bossChallengeDialog`3,1)")
        self.assertIn("+2003=0=1003+", self.texts()[0], "respawned by now")
        self.f.on_call("ruchangfuben_shuju(bossChallengeDialog`2,2,1)")
        self.assertEqual(self.texts(), ["opendialog`bossChallengeDialog`2+0+1+3+3"])
        self.f.on_call("ruchangfuben_shuju(bossChallengeDialog`2,x,1)")
        self.assertEqual(self.texts(), ["opendialog`bossChallengeDialog`2+0+0+3+0"])

    def test_daily_claim_opens_the_confirmation(self):
        self.f.on_call("richangfuben_tongguanjianglilingqu(0,1,FBInfoDialog`1)")
        texts = self.texts()
        self.assertEqual(texts[0], "opendialog`FBInfoDialog`1")
        self.assertTrue(texts[1].startswith("runAS3`dotring`"))
        self.assertIn("Dailydecision.getme().setMsg", base64.b64decode(texts[1].split("`")[2]).decode())
        self.f.on_call("shengjifuben_tongguanjianglilingqu(FBInfoDialog`1)")
        self.assertEqual(self.texts(), ["opendialog`FBInfoDialog`1"], "other kinds claim only")


if __name__ == "__main__":
    unittest.main()

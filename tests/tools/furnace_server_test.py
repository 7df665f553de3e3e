"""The test server's god furnace and wing (tools/testserver/furnace.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import furnace  # noqa: E402
import trade  # noqa: E402


class FurnaceServerTest(unittest.TestCase):
    def test_furnace_pages_upgrades_and_dots(self):
        f = furnace.Furnace()
        page1 = f.answer("shuxingxitong_minabandakai(godfurnaceDialog`1,1)")
        self.assertEqual(page1, ["opendialog`godfurnaceDialog`1+2+2101+2102+20+30+5000+12000+8"])
        self.assertEqual(f.answer("shuxingxitong_minabandakai(godfurnaceDialog`3,3)"),
                         ["opendialog`godfurnaceDialog`3+1+2301+2302+20+5+3"])
        self.assertEqual(f.answer("shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"),
                         ["opendialog`godfurnaceDialog`5+1+2"])
        self.assertEqual(f.answer("shuxingxitong_huoqukeshengji(control`13)"), ["opendialog`control`13+1+2"])
        up = f.answer("shuxingxitong_shengji(godfurnaceDialog`1,1)")
        self.assertEqual(up, ["opendialog`godfurnaceDialog`1+4+2102+2103+40+10+10000+12000+8"])
        # Not enough held: the same page again.
        self.assertEqual(f.answer("shuxingxitong_shengji(godfurnaceDialog`3,3)"),
                         f.answer("shuxingxitong_minabandakai(godfurnaceDialog`3,3)"))
        for bad in ("shuxingxitong_minabandakai(godfurnaceDialog`1,2)", "shuxingxitong_shengji(godfurnaceDialog`9,9)",
                    "shuxingxitong_minabandakai(godfurnaceDialog`x,x)", "shuxingxitong_huoqukeshengji(other`5)"):
            self.assertEqual(f.answer(bad), [], bad)

    def test_wing_progress_auto_and_level_up(self):
        f = furnace.Furnace()
        self.assertEqual(f.answer("shuxingxitong_minabandakai(shenyiDialog`1,9)"),
                         ["opendialog`shenyiDialog`1+9+8001+8002+0+200+10000-5"])
        self.assertEqual(f.answer("shuxingxitong_shengji(shenyiDialog`2,9,0,0)"), ["opendialog`shenyiDialog`2+0+40+200"])
        self.assertEqual(f.answer("shuxingxitong_shengji(shenyiDialog`2,9,1,1)"),
                         ["opendialog`shenyiDialog`2+0+80+200+1"])
        for _ in range(2):
            f.answer("shuxingxitong_shengji(shenyiDialog`2,9,0,1)")
        self.assertEqual(f.answer("shuxingxitong_shengji(shenyiDialog`2,9,0,1)"),
                         ["opendialog`shenyiDialog`2+1+8002+8003+0+200+20000-5"])
        self.assertEqual(f.answer("shuxingxitong_shengji(shenyiDialog`2,8,0,1)"), [])

    def test_the_shop_joins_the_catalogue_only_when_asked(self):
        before = list(trade.CATALOGUE)
        self.assertEqual(furnace.Furnace().on_enter(), [])
        self.assertEqual(trade.CATALOGUE, before)
        try:
            self.assertEqual(furnace.Furnace(enabled=True).on_enter(), ["opendialog`specialshenyidialog"])
            furnace.Furnace(enabled=True)
            self.assertEqual(len(trade.CATALOGUE), len(before) + len(furnace.SHOP))
        finally:
            trade.CATALOGUE[:] = before


if __name__ == "__main__":
    unittest.main()

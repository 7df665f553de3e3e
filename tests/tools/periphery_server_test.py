"""The test server's periphery world (tools/testserver/periphery.py), without
sockets: the hero, alliance and exchange calls, and the "@" lines it logs."""

import io
import os
import sys
import unittest
from contextlib import redirect_stderr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import periphery  # noqa: E402


class World:
    cfg = {"map": 1000}


def fields(command):
    return command.split("`", 2)[2].split("+")


class PeripheryServerTest(unittest.TestCase):
    def setUp(self):
        self.p = periphery.Periphery(World(), {})

    def test_hero_info_summon_recall_and_buy(self):
        info = fields(self.p.answer("yingxiong_qianduan(herosummondialog`1,1)")[0])
        self.assertEqual(info[:4], ["1", "英雄助阵", "12", "0"])
        self.assertEqual(info[4:], ["60011-1", "60012-1", "60013-0", "60014-0", "60015-0"])
        self.assertEqual(self.p.answer("yingxiong_qianduan(herosummondialog`2,2,60013)"), [], "not summonable")
        self.assertEqual(self.p.answer("yingxiong_qianduan(herosummondialog`2,2,60012)"), ["opendialog`herosummondialog`2"])
        self.assertEqual(fields(self.p.answer("yingxiong_qianduan(herosummondialog`1,1)")[0])[3], "60012")
        self.assertEqual(self.p.answer("yingxiong_qianduan(herosummondialog`4,4)"), ["opendialog`herosummondialog`4+1"])
        self.p.answer("yingxiong_qianduan(herosummondialog`5,3,60015)")
        self.assertIn("60015-1", fields(self.p.answer("yingxiong_qianduan(herosummondialog`1,1)")[0]))

    def test_alliance_lists_agree_and_release(self):
        guilds = fields(self.p.answer("KuaFuBoss_getGuildtab(allianceDialog`1,1)")[0])
        self.assertEqual(guilds[0], "1")
        self.assertEqual(len(guilds[2:]), 6, "six guilds: two pages")
        self.assertEqual(fields(self.p.answer("KuaFuBoss_getGuildtab(allianceDialog`2,2)")[0]), ["2", "无"])
        requests = fields(self.p.answer("KuaFuBoss_applyList(allianceDialog`3)")[0])[1:]
        master = requests[0].split("-")[1]
        self.assertEqual(self.p.answer("KuaFuBoss_Response_jiemeng(allianceDialog`5,%s,申请帮1,1)" % master),
                         ["opendialog`allianceDialog`5+1"])
        ally = fields(self.p.answer("KuaFuBoss_getGuildtab(allianceDialog`2,2)")[0])
        self.assertEqual(len(ally), 3)
        self.assertEqual(ally[2].split("-")[1], master)
        self.assertEqual(self.p.answer("KuaFuBoss_release_jiemeng(allianceDialog`4)"), ["opendialog`allianceDialog`4"])
        self.assertEqual(self.p.answer("KuaFuBoss_Response_jiemeng(allianceDialog`5,x,y,2)"),
                         ["opendialog`allianceDialog`5+2"])

    def test_exchange_and_logged_lines(self):
        reply = fields(self.p.answer("LianYuMoGongDuihuan_openView(lymg_npcDialog`2,2,0)")[0])
        self.assertEqual(reply[0], "2")
        # The offered items are items of the sample table: the panel names them.
        table = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "src", "config", "tables", "mydb_item_base_tbl.tsv")
        with open(table, encoding="utf-8") as f:
            ids = {line.split("\t")[0] for line in f}
        self.assertIn(reply[2], ids)
        self.assertIn(reply[7], ids)
        self.assertIsNone(self.p.answer("unknown_call(1)"))
        err = io.StringIO()
        with redirect_stderr(err):
            self.p.on_chat("@ms rate=50")
            self.p.on_chat("hello")
        self.assertEqual(self.p.logged, ["@ms rate=50"])
        self.assertIn("testserver: @ @ms rate=50", err.getvalue())
        off = periphery.Periphery(World(), None)
        self.assertIsNone(off.answer("yingxiong_qianduan(herosummondialog`1,1)"), "off without the world's key")


if __name__ == "__main__":
    unittest.main()

"""The test server's market, shop purchases and yuanbao pages (market.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import market  # noqa: E402
import tables  # noqa: E402
import trade  # noqa: E402
import world  # noqa: E402


class FakeServer:
    inventory = None


def make_market(bag=None):
    w = world.World(FakeServer(), {"market": True})
    w.sent = []
    w.send = lambda items: w.sent.extend(items)
    w.bag.update(bag or {})
    return w, w.market


class MarketServerTest(unittest.TestCase):
    def test_sale_purchase_and_take_off(self):
        w, m = make_market({"0700000000000010": [10301, 8, 5]})
        m.gold = 10000
        out = m.answer(7940, {"i64Id": "0700000000000010", "dwCount": 8, "Minute": 12 * 60, "dwPrice": 40})
        self.assertEqual([n for n, _ in out], [769, 566])
        self.assertEqual(m.gold, 9000, "the 12-hour fee")
        self.assertNotIn("0700000000000010", w.bag)
        shelf = m.answer(7938, {"nPage": 0, "btType": 1})[0][1]
        self.assertEqual((shelf["nTotalSize"], shelf["btType"]), (1, 1))
        mine = shelf["consignItems"][0]["dwIndex"]
        self.assertEqual(m.answer(7942, {"dwIndex": mine}), [], "one's own listing is not bought")
        back = m.answer(7946, {"dwIndex": mine, "btType": 1})
        self.assertEqual(back[0][0], 771)
        self.assertEqual(back[0][1]["items"][0]["dwCount"], 8)
        self.assertEqual(m.answer(7946, {"dwIndex": mine, "btType": 1}), [], "taken off once")

        page = m.answer(7937, {"wType": 0})[0][1]
        self.assertEqual((page["nTotalSize"], page["nCount"]), (7, 5))
        first = page["consignItems"][0]
        bought = m.answer(7942, {"dwIndex": first["dwIndex"]})
        self.assertEqual([n for n, _ in bought], [566, 771])
        self.assertEqual(m.gold, 9000 - first["dwConsignPrice"] - first["dwCommission"])
        self.assertEqual(m.answer(7942, {"dwIndex": first["dwIndex"]}), [], "sold once")
        self.assertEqual(m.answer(7938, {"nPage": 1, "btType": 0})[0][1]["nCount"], 1)

    def test_refused_sales_change_nothing(self):
        w, m = make_market({"0700000000000010": [10301, 8, 5]})
        for f in ({"dwCount": 9, "Minute": 720, "dwPrice": 1}, {"dwCount": 1, "Minute": 60, "dwPrice": 1},
                  {"dwCount": 1, "Minute": 2880, "dwPrice": 1}, {"dwCount": 1, "Minute": 720, "dwPrice": 0}):
            self.assertEqual(m.answer(7940, dict(f, i64Id="0700000000000010")), [], f)
        self.assertEqual(w.bag["0700000000000010"][1], 8)
        self.assertEqual(m.gold, 1000)

    def test_the_results_encode_as_the_client_reads_them(self):
        w, m = make_market()
        reg = tables.load()
        body = reg.encode_body(7939, m.answer(7937, {"wType": 0})[0][1])
        self.assertEqual(len(body), 2 + 21 - 8 + 5 * 1090)

    def test_shop_purchases_are_charged_or_refused_with_a_reason(self):
        w, m = make_market()
        m.gold = 20000
        gold_entry = next(e for e in trade.CATALOGUE if e[2] == 1)
        out = m.shop(1086, {"dwBaseID": gold_entry[0], "btType": gold_entry[1], "nCount": 2}, trade.CATALOGUE)
        self.assertEqual([n for n, _ in out], [566, 771, 1065])
        self.assertEqual(out[-1][1]["btCancelType"], 0)
        self.assertEqual(m.shop(1086, {"dwBaseID": 1, "btType": 1, "nCount": 1}, trade.CATALOGUE)[0][1]["btCancelType"], 4)
        dear = next(e for e in trade.CATALOGUE if e[2] == 2 and e[3] > 50)
        self.assertEqual(m.shop(1086, {"dwBaseID": dear[0], "btType": dear[1], "nCount": 1}, trade.CATALOGUE)[0][1]
                         ["btCancelType"], 2)

    def test_lottery_draws_are_charged_by_their_count(self):
        # Ten draws (900 yuanbao) left the 50 yuanbao the player had.
        w, m = make_market()
        m.yuanbao = 1500
        for count, cost, left in ((10, 900, 600), (5, 480, 120), (1, 100, 20)):
            with self.subTest(count=count):
                w.sent.clear()
                draw = m.call("cangbaoge_choujiang(%d,treasuredialog`4)" % count)
                self.assertTrue(draw[0].startswith("opendialog`treasuredialog`4+"), draw)
                self.assertEqual(len(draw[0].split("+")) - 2, count, "one prize a draw")
                self.assertEqual(w.sent, [(600, {"dwZhuGold": left, "nChanged": -cost})])
        before = list(m.warehouse)
        for call in ("cangbaoge_choujiang(1,treasuredialog`4)", "cangbaoge_choujiang(3,treasuredialog`4)"):
            with self.subTest(refused=call):
                w.sent.clear()
                self.assertEqual(m.call(call), [], "too few yuanbao, or no such draw")
                self.assertEqual((w.sent, m.warehouse, m.yuanbao), ([], before, 20))
        tables.load().encode_body(600, {"dwZhuGold": 20, "nChanged": -100})

    def test_the_entrys_balance_is_the_markets(self):
        import asyncio
        w, m = make_market()
        m.yuanbao = 777

        async def enter():
            w.populate()
        asyncio.run(enter())
        self.assertEqual([f["dwZhuGold"] for n, f in w.sent if n == 576], [777])

    def test_the_yuanbao_pages_calls_are_answered(self):
        w, m = make_market()
        m.yuanbao = 480
        draw = m.call("cangbaoge_choujiang(5,treasuredialog`4)")
        self.assertTrue(draw[0].startswith("opendialog`treasuredialog`4+170+"))
        self.assertEqual(len(m.warehouse), 8)
        claim = m.call("cangbaoge_lingqu(1,2+5+5+99,treasuredialog`5)")
        self.assertEqual(claim, ["opendialog`treasuredialog`5+2+5"])
        self.assertEqual(len(m.warehouse), 6)
        self.assertTrue(m.call("cbg_jifen(0,0,treasure2dialog`3)")[0].startswith("opendialog`treasure2dialog`3+"))
        self.assertEqual(m.call("cbg_jifen(101,1,treasure2dialog`4,control`16)")[0], "opendialog`treasure2dialog`4+140")
        self.assertEqual(m.call("vip_dengjijianglilingqu(vipDialog`2,1)"), ["opendialog`vipDialog`2"])
        self.assertEqual(m.call("vip_dengjijianglilingqu(vipDialog`2,1)"), [], "claimed once")
        self.assertEqual(m.call("shouchong_sys(FirstTopUpDialog`2,1)"), ["opendialog`FirstTopUpDialog`2+99"])
        daily = m.call("meirichongzhi_sys(DailyTopUpDialog`2,2)")[0]
        self.assertTrue(daily.startswith("opendialog`DailyTopUpDialog`2+250+1+1+2+2+2+1-"))
        self.assertIsNone(m.call("huodong_mianban()"))


if __name__ == "__main__":
    unittest.main()

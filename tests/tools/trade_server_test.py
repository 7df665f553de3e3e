"""The test server's trader and payment service (trade.py, payment.py), without sockets."""

import base64
import json
import os
import sys
import unittest
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import payment  # noqa: E402
import trade  # noqa: E402
import world  # noqa: E402


def make_world(spec=None):
    w = world.World(None, spec or {})
    w.sent = []
    w.later_calls = []
    w.send = lambda items: w.sent.extend(items)
    w.from_thread = lambda items: w.sent.extend(items)
    w.later = lambda s, fn: w.later_calls.append(fn)
    return w


def form(**fields):
    return urllib.parse.urlencode(fields).encode()


class TradeServerTest(unittest.TestCase):
    def test_an_accepted_trade_offers_locks_and_completes_after_both_confirm(self):
        w = make_world()
        t = trade.Trader(w)
        t.on_enter((47, 22))
        w.later_calls.pop()()
        self.assertEqual(w.sent[-1][0], 1025)
        start = t.answer(1026, {"boAgree": True})
        self.assertEqual([n for n, _ in start], [1027, 1028, 1028, 1032])
        self.assertEqual(t.answer(1029, {"dwTmpId": 5001}), [], "no confirmation before the player's lock")
        self.assertEqual(t.answer(1032, {}), [(1032, {"dwTmpID": 5001, "boLock": True})])
        self.assertEqual([n for n, _ in t.answer(1029, {"dwTmpId": 5001})], [1029, 1029, 1031])
        self.assertEqual(t.answer(1028, {"dwAddPlayerId": 5001}), [], "the trade is over")

    def test_a_refusal_starts_nothing(self):
        self.assertEqual(trade.Trader(make_world()).answer(1026, {"boAgree": False}), [])


class PaymentServerTest(unittest.TestCase):
    def test_each_order_is_credited_once_to_the_role(self):
        w = make_world()
        p = payment.Payment(w, {"balance": 50})
        status, _, body = p.answer("POST", "/InitOrder.php", "", b"{}")
        self.assertEqual((status, body), (200, b"ORD1"))
        notice = form(callbackInfo=json.dumps({"order": "ORD1"}), amount=600)
        self.assertEqual(p.answer("POST", "/pay.php", "", notice)[2], b"success")
        self.assertEqual(p.answer("POST", "/pay.php", "", notice)[2], b"already")
        unknown = form(callbackInfo=json.dumps({"order": "ORD9"}), amount=600)
        self.assertEqual(p.answer("POST", "/pay.php", "", unknown)[2], b"already")
        self.assertEqual(w.sent, [(600, {"dwZhuGold": 650, "nChanged": 600})])

    def test_a_receipt_delivered_twice_is_credited_once(self):
        w = make_world()
        p = payment.Payment(w, {})
        receipt = form(description=base64.b64encode(b"\xff\x80receipt-T1").decode())
        self.assertEqual(json.loads(p.answer("POST", "/applepay.php", "", receipt)[2]), {"status": 0})
        self.assertEqual(json.loads(p.answer("POST", "/applepay.php", "", receipt)[2]), {"status": 0})
        self.assertEqual(len(w.sent), 1)

    def test_order_faults_as_configured(self):
        for kind, want in (("error", 500), ("empty", 200)):
            status, _, body = payment.Payment(make_world(), {"order": kind}).answer("GET", "/InitOrder.php", "", b"")
            self.assertEqual(status, want)
            self.assertNotRegex(body.decode(), r"^ORD")


if __name__ == "__main__":
    unittest.main()

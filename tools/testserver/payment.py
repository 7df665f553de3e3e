"""The operator's payment service of the demo world (the world's "payment" key).

- "/InitOrder.php" makes an order: "ORD1", "ORD2", ... as plain text, or as
  "order" says: "error" (a 500 with an HTML page), "empty" (200, no body);
  "order_delay_ms" holds the answer back.
- "/pay.php" is the channel's notification (form "callbackInfo" with the
  order, "amount" in fen): each order the service made is credited once, the
  amount in yuanbao, to the role that is playing (the balance message 600).
- "/applepay.php" checks a store receipt (form "description", Base64): each
  receipt is credited once ("receipt_credit" yuanbao), answering
  {"status": "receipt_status"} (0 unless set); a receipt seen before answers
  0 and credits nothing.
Every value can be set in the object: {"order": "ids", "order_delay_ms": 0,
"receipt_status": 0, "receipt_credit": 600, "balance": 50}.
"""

import json
import threading
import time
import urllib.parse

DEFAULT = {"order": "ids", "order_delay_ms": 0, "receipt_status": 0, "receipt_credit": 600, "balance": 50}
PATHS = ("/InitOrder.php", "/pay.php", "/applepay.php")


class Payment:
    def __init__(self, world, spec):
        self.world = world
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.lock = threading.Lock()
        self.orders = 0
        self.made = set()
        self.credited = set()
        self.receipts = set()
        self.balance = self.cfg["balance"]

    def handles(self, path):
        return path in PATHS

    def _credit(self, amount):
        with self.lock:
            self.balance += amount
            total = self.balance
        self.world.from_thread([(600, {"dwZhuGold": total, "nChanged": amount})])

    def answer(self, method, path, query, body):
        """(status, content type, body bytes) of one request; runs on an HTTP thread."""
        text = "text/plain; charset=utf-8"
        if path == "/InitOrder.php":
            if self.cfg["order_delay_ms"]:
                time.sleep(self.cfg["order_delay_ms"] / 1000.0)
            if self.cfg["order"] == "error":
                return 500, "text/html", b"<html><body>internal error</body></html>"
            if self.cfg["order"] == "empty":
                return 200, text, b""
            with self.lock:
                self.orders += 1
                order = "ORD%d" % self.orders
                self.made.add(order)
            return 200, text, order.encode()
        form = urllib.parse.parse_qs(body.decode("utf-8", errors="replace"), keep_blank_values=True)
        if path == "/pay.php":
            try:
                info = json.loads(form.get("callbackInfo", [""])[0])
                order, amount = str(info.get("order", "")), int(form.get("amount", ["0"])[0])
            except (ValueError, AttributeError):
                return 400, text, b"bad notification"
            with self.lock:
                fresh = order in self.made and order not in self.credited
                if fresh:
                    self.credited.add(order)
            if fresh and amount > 0:
                self._credit(amount)
            return 200, text, b"success" if fresh else b"already"
        receipt = form.get("description", [""])[0]
        with self.lock:
            seen = receipt in self.receipts
            status = 0 if seen else self.cfg["receipt_status"]
            if status == 0:
                self.receipts.add(receipt)
        if not receipt:
            return 200, "application/json", b'{"status": 21002}'
        if status == 0 and not seen:
            self._credit(self.cfg["receipt_credit"])
        return 200, "application/json", json.dumps({"status": status}).encode()

"""The second player of the demo world, who trades, and the shop (command group 4).

The trader stands beside the player's arrival cell. A few seconds after entry
it asks the player to trade (1025). When the player accepts (1026) the trade
starts (1027); the trader offers one item and 300 gold (1028) and locks
(1032). The player's offers are echoed as a real server does (1028, 1033),
its lock is answered with its new state (1032), its confirmation is echoed
(1029) and, the trader confirming too, the trade completes (1031). The
player's cancellation ends the trade. The shop catalogue request (1087) is
answered with the demo catalogue (1084), a purchase (1086) with its result
(1065, action 16).
"""

TRADER_ID = 9601
TRADER_NAME = "商人阿福"
ASK_AFTER_S = 3.0
TOP_UP_AFTER_S = 2.0
OFFER = {"id": "0f27000000000000", "base": 10004}
CATALOGUE = [(30001, 1, 2, 20), (10004, 1, 2, 880), (30001, 2, 3, 15), (26, 3, 1, 5000), (29, 4, 2, 88),
             (18, 5, 2, 100), (19, 5, 3, 200), (27, 5, 1, 5000)]


def _item(item_hex, base, count=1):
    return {"i64ItemID": item_hex, "dwBaseID": base, "dwCount": count, "Location": {"btLocation": 3}}


class Trader:
    def __init__(self, world):
        self.world = world
        self.trading = False
        self.player_locked = False
        self.trader_confirmed = False

    def on_enter(self, player_cell):
        x, y = player_cell
        sight = {"dwTmpId": TRADER_ID, "ncurx": x + 1, "ncury": y + 1, "nNowHp": 100, "nMaxHp": 100, "nNowMp": 50,
                 "nMaxMp": 50, "btDir": 4,
                 "feature": {"CretType": {"btCretType": 1, "dwCretTypeId": 0}, "dwClanId": 0, "btClanMaster": 0,
                             "job": 2, "sex": 1, "dress": 0, "szShowName": TRADER_NAME, "nLevel": 72,
                             "lifestate": 0}}
        self.trading = False
        self.world.later(ASK_AFTER_S, lambda: self.world.send([(1025, {"dwMeID": TRADER_ID,
                                                                         "dwTargetID": self.world.cfg["player"],
                                                                         "btType": 0})]))
        return [(573, sight)]

    def answer(self, number, f):
        me = self.world.cfg["player"]
        if number == 1026:
            if not f.get("boAgree"):
                return []
            self.trading, self.player_locked, self.trader_confirmed = True, False, False
            return [(1027, {"dwAskerID": TRADER_ID, "dwAskerLevel": 72, "dwAnswerID": me, "dwAnswerLevel": 80}),
                    (1028, {"dwAddPlayerId": TRADER_ID, "dwGold": 0xFFFFFFFF, "dwRmbGold": 0,
                            "Item": _item(OFFER["id"], OFFER["base"]), "nNum": 1}),
                    (1028, {"dwAddPlayerId": TRADER_ID, "dwGold": 300, "dwRmbGold": 0, "Item": {}, "nNum": 0}),
                    (1032, {"dwTmpID": TRADER_ID, "boLock": True})]
        if not self.trading:
            return []
        if number == 1028:
            return [(1028, dict(f, dwAddPlayerId=me))]
        if number == 1033:
            return [(1033, dict(f, dwAddPlayerId=me))]
        if number == 1032:
            self.player_locked = True
            return [(1032, {"dwTmpID": me, "boLock": True})]
        if number == 1029 and self.player_locked:
            self.trading = False
            # The server's script then offers the top-up dialog (as its recharge prompts do).
            self.world.later(TOP_UP_AFTER_S, lambda: self.world.send([(2329, {"text": "opendialog`ChongZhiDialog"})]))
            return [(1029, {"dwTmpId": me, "szName": ""}),
                    (1029, {"dwTmpId": TRADER_ID, "szName": TRADER_NAME}),
                    (1031, {"dwGold": 300, "itemid2count": 1, "items": [{"szItemName": "屠龙刀", "nCount": 1}]})]
        if number == 1030:
            self.trading = False
        return []


def shop(number, f):
    if number == 1087:
        return [(1084, {"nCount": len(CATALOGUE), "items": [
            {"dwItemid": i, "btType": tab, "btCostType": cost, "dwPrices": price, "nMinBuyCount": 1}
            for i, tab, cost, price in CATALOGUE]})]
    if number == 1086:
        known = any(i == f.get("dwBaseID") for i, _, _, _ in CATALOGUE)
        return [(1065, {"btActionType": 16, "btCancelType": 0 if known else 4})]
    return []

"""The test server's sea, temple and fire events (tools/testserver/events.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import events  # noqa: E402
import world  # noqa: E402


class FakeWorld:
    def __init__(self):
        self.cfg = {"map": 1000, "player": 5001}
        self.player = [0, 0]
        self.here = self.cfg["map"]
        self.server = None
        self.later_calls = []
        self.sent = []
        self.next = 1

    def _spawn(self, spec, kind):
        self.next += 1
        return (self.next, spec["type"], kind)

    def _sight(self, c):
        return (572, {"dwTmpId": c[0], "type": c[1]})

    def later(self, seconds, fn):
        self.later_calls.append((seconds, fn))

    def send(self, items):
        self.sent.extend(items)

    def role_name(self, default=""):
        return "测试法师"

    map_change = world.World.map_change
    map_file = world.World.map_file
    create_time = world.World.create_time


def texts(messages):
    return [m[1]["text"] for m in messages if m[0] == 2329]


def maps(messages):
    return [m[1]["location"]["mapid"] for m in messages if m[0] == 513]


class EventsServerTest(unittest.TestCase):
    def test_off_without_the_key(self):
        e = events.Events(FakeWorld())
        self.assertEqual(e.on_stage(), [])
        self.assertIsNone(e.on_call("CangHaiHuanJingEnter(SeafantasyDialog`1,1)"))

    def test_sea_entry_claim_and_leave(self):
        w = FakeWorld()
        e = events.Events(w, {})
        self.assertEqual([m[1]["type"] for m in e.on_stage()], [158, 161, 160])
        self.assertTrue(texts(e.on_call("CangHaiHuanJingEnter(SeafantasyDialog`7,0)"))[0].startswith(
            "opendialog`SeafantasyDialog`7+"))
        self.assertEqual(maps(e.on_call("CangHaiHuanJingEnter(SeafantasyDialog`2,2)")), [events.SEA])
        self.assertEqual(texts(e.on_stage()), ["opendialog`control`52+3+10+600+1+40002=1=0"])
        seconds, push = w.later_calls[0]
        push()
        self.assertEqual(texts(w.sent), ["opendialog`control`54+10+10+0"])
        self.assertEqual(texts(e.on_call("CangHaiHuanJing_GetJiangli()")), ["opendialog`control`53+2"])
        self.assertEqual(e.on_call("CangHaiHuanJing_FuBen_goumai(10512)"), [])
        self.assertEqual(e.bought, ["10512"])
        self.assertEqual(maps(e.on_call("CangHaiHuanJingleave()")), [1000])
        self.assertEqual(e.on_call("CangHaiHuanJingleave()"), [], "already home")
        self.assertEqual(maps(e.on_call("CangHaiHuanJingEnter(SeafantasyDialog`5,5)")), [events.SEA_DUNGEON])
        self.assertEqual(e.on_call("CangHaiHuanJingEnter(SeafantasyDialog`9,9)"), [])

    def test_temple_and_fire(self):
        e = events.Events(FakeWorld(), {"points": 12})
        self.assertEqual(texts(e.on_call("JiaLanshengdian_Duihuan(jlsdDialog`4,0)")),
                         ["opendialog`jlsdDialog`4+12+x+2+x+0+0+x+5"])
        self.assertEqual(texts(e.on_call("JiaLanshengdian_Duihuan(jlsdDialog`2,2)")), ["opendialog`jlsdDialog`2+2"])
        self.assertEqual(texts(e.on_call("JiaLanshengdian_Duihuan(jlsdDialog`4,0)")),
                         ["opendialog`jlsdDialog`4+2+x+2+x+1+0+x+5"], "the token's exchange counted in field 5")
        third = e.on_call("JiaLanshengdian_Duihuan(jlsdDialog`3,3)")
        self.assertEqual(maps(third), [events.TEMPLE])
        self.assertEqual(texts(e.on_stage()), ["opendialog`control`55+300+当前神殿积分：2"])
        self.assertEqual(maps(e.on_call("JiaLanshengdian_Leave()")), [1000])
        self.assertEqual(texts(e.on_call("YanMoYuSystem_Enter(ymyNpc`1,1)")), ["opendialog`ymyNpc`1+6+20"])
        self.assertEqual(e.on_call("YanMoYu_GetJiangli()"), [], "not on a fire map")
        self.assertEqual(maps(e.on_call("YanMoYuSystem_Enter(ymyNpc`2,2)")), [events.FIRE_FIRST])
        self.assertTrue(texts(e.on_stage())[0].endswith("+0+40001=2+8"))
        self.assertEqual(texts(e.on_call("YanMoYu_GetJiangli()")), ["opendialog`control`62+2"])
        self.assertEqual(maps(e.on_call("YanMoYuSystem_chuansong()")), [events.FIRE_LAST])
        self.assertTrue(texts(e.on_stage())[0].endswith("+2+40002=1+3069"))
        self.assertEqual(maps(e.on_call("YanMoYuleave()")), [1000])
        self.assertIsNone(e.on_call("not a call"))


if __name__ == "__main__":
    unittest.main()

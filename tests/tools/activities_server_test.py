"""The test server's welfare dialogs and activity panels (tools/testserver/activities.py), without sockets."""

import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import activities  # noqa: E402
import world  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class FakeWorld:
    def __init__(self):
        self.cfg = {"map": 1003, "player": 5001}
        self.player = [0, 0]
        self.here = self.cfg["map"]
        self.server = None
        self.sent = []
        self.next = 1

    def _spawn(self, spec, kind):
        self.next += 1
        return (self.next, spec, kind)

    def _sight(self, c):
        return (572, {"dwTmpId": c[0], "spec": c[1]})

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


# The HUD mode flags whose panels stand at the screen's left edge: treasure,
# contest, carnival and the rank panel (flags 6 and 7 show the same one).
SIDE_PANELS = {"param3": "treasure", "param4": "contest", "param5": "carnival", "param6": "rank", "param7": "rank"}


def mapui_rows():
    with open(os.path.join(ROOT, "assets", "src", "config", "tables", "clientdb_mapui_config.tsv"), encoding="utf-8") as f:
        lines = [l.rstrip("\n").split("\t") for l in f if l.strip()]
    head = [c.split(":")[0] for c in lines[0]]
    return [dict(zip(head, l)) for l in lines[1:]]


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



class ActivityMapsTest(unittest.TestCase):
    def test_every_event_map_shows_one_side_panel(self):
        # The contest ground's row showed the treasure, contest, carnival and
        # rank panels at once, each over the others at the left edge.
        rows = {int(r["mapid"]): r for r in mapui_rows()}
        for m in activities.NAMES:
            with self.subTest(map=m):
                self.assertTrue(m in rows, "no HUD mode row")
                shown = {p for k, p in SIDE_PANELS.items() if rows[m][k] == "1"}
                self.assertEqual(len(shown), 1, rows[m])
        for r in mapui_rows():
            with self.subTest(row=r["mapid"]):
                self.assertLessEqual(len({p for k, p in SIDE_PANELS.items() if r[k] == "1"}), 1, r)

    def test_each_envoy_leads_to_its_own_event_and_every_exit_home(self):
        # map, what its stage-ready echo sends, whether a push follows
        cases = {activities.CONTEST: ([], True),
                 activities.TREASURE: (["opendialog`control`201+2"], False),
                 activities.CARNIVAL: ([], False),
                 activities.INVASION: (["guildwar`16+300+5+[3区]铁血,1500+[12区]青云,1100+风行者,900+龙吟,640"], True)}
        for npc in activities.DEFAULT["npcs"]:
            with self.subTest(envoy=npc["name"]):
                w = FakeWorld()
                a = activities.Activities(world=w, spec={})
                a.pushes = None
                self.assertEqual(len(a.on_stage()), len(activities.DEFAULT["npcs"]), "the envoys at home")
                self.assertIsNone(a.on_call("xfxmove(0,1001~50~35~)"), "no teleport of this world at home")
                self.assertEqual(maps(a.on_visit(npc["type"])), [npc["to"]])
                self.assertIsNone(a.on_visit(npc["type"]), "no envoy on an event map")
                stage, pushed = cases[npc["to"]]
                with mock.patch.object(activities.asyncio, "ensure_future", side_effect=lambda c: c.close()) as started:
                    self.assertEqual(texts(a.on_stage()), stage)
                self.assertEqual(started.called, pushed)
                a.pushes = None
                self.assertIsNone(a.on_call("unknown_call()"))
                exit_call = "mozuruqin_exit()" if npc["to"] == activities.INVASION else "xfxmove(0,1001~50~35~)"
                self.assertEqual(maps(a.on_call(exit_call)), [1003])
                self.assertEqual(a.world.here, 1003)


if __name__ == "__main__":
    unittest.main()

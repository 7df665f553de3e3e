"""What the server sends the dialogs no road reaches, so that the dialog
tests see them filled (tools/testserver/road_messages.py puts these into
tests/ui/road_messages.json as the road "fills").

fills(world) gives {dialog: [(number, fields), ...]}: for each dialog, what
this server answers to the calls the dialog makes as it opens (asked of the
server's own modules, as a road would ask them), and, for the dialogs it has
no module for, messages of the shapes their handlers read, in the order the
server would send them.

The dialogs left out read no message of their own (a form the player fills,
a web page, a sample table or the player's settings that every screen
shares): tests/ui/every_dialog_layout_test.cpp lists each with its reason.
"""

import achievements
import forging
import ranking


def script(text):
    return (2329, {"text": text})


class _Capture:
    """An inventory for a module asked outside a connection: it keeps what
    the module sends."""

    def __init__(self):
        self.sent = []

    def send(self, items):
        self.sent.extend(items)


def _forging(calls):
    inv = _Capture()
    f = forging.Forging(inv)
    for c in calls:
        f.on_call(c)
    return [m for m in inv.sent if m[0] == 2329]


def _answers(module, calls):
    return [script(t) for c in calls for t in module.answer(c)]


def fills(world):
    a = achievements.Achievements()
    activities = world.activities
    return {
        # The medal page and the first category's entries, then the counts.
        "achievementdialog": _answers(a, ["chengjiu_huoqusuoyou(achievementdialog`4)",
                                          "chengjiu_mianban(achievementdialog`1,3,0)",
                                          "shuxingxitong_minabandakai(achievementdialog`2,7)"]),
        "yunexplvlDialog": _answers(activities, ["jingyanlianzhi_sys(yunexplvlDialog`1,0)"]),
        "YunMerchantDialog": _answers(activities, ["JieRishengmishangrenChange(YunMerchantDialog`0)",
                                                   "JieRishengmishangrenChange(YunMerchantDialog`1,1,10512)"]),
        "bossChallengeDialog": _forging(["guaiwusiwang_huoqu(bossChallengeDialog`3,1)",
                                         "ruchangfuben_shuju(bossChallengeDialog`2,1,1)"]),
        "expFbDialog": _forging(["jingyanfuben_mianbandakai()"]),
        # The dungeon's result: the time left, the kills and the awards.
        "FBInfoDialog": [script("opendialog`FBInfoDialog`1")],
        # The recycling NPC's panel: the experience the picked items give.
        "EquipRecoveryDialog": [script("opendialog`EquipRecoveryDialog`2+1500")],
        # The warehouse's cells: 24 open of 48, none locked.
        "warehouseDialog": [script("opendialog`warehouseDialog`0+24+48+0")],
        # Killed by a monster: its name, the seconds to the free revive, the
        # cost in gold and the revive kinds offered.
        "reviveDialog": [script("opendialog`reviveDialog`1+稻草人+10+500+2")],
        # The team members on the minimap: number, cell x and y.
        "minimapDialog": [script("opendialog`minimapDialog`2+1-45-20+2-50-24")],
        # The newcomer's welcome.
        "welcomedialog": [script("opendialog`welcomedialog`1")],
        # The ranking board's first page of levels (what its first tab asks).
        "rankCenterDialog": [ranking.reply({"btType": 0, "nPage": 1})],
        # The full-package tip's gifts and download page.
        "downloadfullpackage": [script(t) for t in activities.tip()],
        # The merit ranks: rank 3 held, its grants and the next rank's
        # (attribute=value pairs), the points needed and held.
        "exploitDialog": [script("opendialog`exploitDialog`1+3+3=20-4=10+3=30-4=15+800+260")],
        # The player's settings (a new character's defaults): the chat
        # settings' switches.
        "chatSetDialog": [(682, {"boNewHuman": True, "nSize": 53})],
    }

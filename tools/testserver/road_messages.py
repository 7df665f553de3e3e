#!/usr/bin/env python3
"""Collects what the test server sent each screen on the roads.

    road_messages.py [--out tests/ui/road_messages.json] RECORD...

Each RECORD is the --record file of a road's run (scripts/play writes
PLAY_OUT/play-record.jsonl; the server puts the body of every message it
sends into its "out" lines, "body_hex"). The road is named by the record's
folder (PLAY_OUT=/tmp/roads/social gives "social").

    road_messages.py --fills [--out tests/ui/road_messages.json]

rewrites only the fills of an existing output (below), keeping its roads'
messages (their receivers worked out again).

The output, tests/ui/road_messages.json, is read by the dialog tests
(tests/ui/EveryDialogFixture.h), which feed each dialog the messages that
fill it through the client's socket and message pump, as on the road. It is
one JSON object:

    {"about": "...",
     "messages": [
      {"road": "social", "number": 10249, "name": "TeamInfomationDecoder",
       "to": ["TeammDialog"], "body": "2809..."},
      {"road": "trade", "number": 2329, "name": "stQuestScriptDataDecoder",
       "to": ["ChongZhiDialog"], "text": "opendialog`ChongZhiDialog`1+...",
       "body": "0919..."},
      ...]}

one message a line, in the order the roads sent them (the roads in the
order given), each body once. The web service's answers that fill a screen
come as lines {"road": ..., "http": PATH, "to": [...], "answer": TEXT}
(HTTP_SCREENS below). "body" is the message as the client's decoders
read it past the packet head: the message number's two bytes and the fields.
"to" names the dialogs the message fills: a script message (2329) by the
dialog its "opendialog`NAME" names, or by the dialog behind its HUD code
("opendialog`control`CODE") or its command verb; other messages by their
feature's group (FEATURES below); "*" is the player's own state (the bag,
money) that every dialog may show; "control" is the HUD (its codes, the
quest tracker, the chat strip, the player's level and money). Messages that
fill no screen (the map, creatures, login) are left out.

The fills (road "fills") are what the server sends a screen the roads do
not reach, made by the test server's own code: the HUD's messages as a
player entering the world of HUD_WORLD gets them (the world's entry), and
for each dialog fills.py names its messages, of the shapes its handlers
read (fills.py).
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

EVERY = "*"
HUD = "control"

# Messages by number (a group's first byte times 256 plus the sub-command)
# or by group: the dialogs they fill.
NUMBERS = {
    566: [EVERY], 600: [EVERY], 601: [EVERY], 694: [EVERY],  # money
    260: ["selectrole"], 304: ["selectrole"],  # the account's roles
    569: ["chatDialog", HUD],
    1084: ["malldialog"],
    2309: ["npcdialog"],
    # A ring or travel quest's record: the client gives it to the panel its
    # quest type names.
    2331: ["randomStarDialog", "youlitaskdialog"],
    # The level, the combat values and the quests: the HUD's frames and
    # tracker.
    576: [HUD], 571: [HUD],
    2306: [HUD], 2307: [HUD], 2308: [HUD], 2311: [HUD],
}
for n in range(1025, 1036):
    NUMBERS[n] = ["businessDialog"]
FEATURES = {
    3: [EVERY],  # the bag and the worn items
    8: ["mailDialog"],
    10: ["newfriendsDialog", "addfriendsDialog", "friendsBeAddDialog"],
    31: ["ConsignSalesDialog"],
    32: ["rankCenterDialog"],
    40: ["TeammDialog", "asktointvGroup"],
    42: ["guildDialog", "guild2Dialog", "guildalertDialog", "GuildEditDialog", "GuildFireTipDialog"],
    43: ["guildDialog"],
    44: ["kf_zqhdialog", "KfyzTeamDialog", "KfyzApplyListDialog", "KfyzTeamTip"],
}
# The HUD's codes ("opendialog`control`CODE+...") that it hands on to a dialog.
HUD_CODES = {
    2: ["FBInfoDialog"], 3: ["FBInfoDialog"], 4: ["randomStarDialog"], 6: ["levelUpDialog"],
    7: ["treasuredialog", "treasure2dialog"], 8: ["treasuredialog", "treasure2dialog"],
    16: ["treasuredialog", "treasure2dialog"], 17: ["guildDialog"], 18: ["tongtianinfoDailog"],
    20: ["active_zhengfenginfo"], 201: ["active_duobaoinfo"],
    21: ["yunOpenserDialog", "YunRewardHallDialog"],
    22: ["activeDialog"], 23: ["activeDialog"], 24: ["activeDialog"], 32: ["activeDialog"], 34: ["activeDialog"],
    25: ["FirstTopUpDialog"], 26: ["DailyTopUpDialog"], 27: ["YunRewardHallDialog"],
    31: ["YunCelebrationDialog"], 42: ["YunMergeSerDialog"], 45: ["YunFestivalDialog"],
    46: ["YunWonderfulDailog"], 47: ["YunHundredSerDialog"], 33: ["miningExpDialog"],
    35: ["BossTreasureDialog"], 51: ["downloadfullpackage"],
    52: ["CanghaiDialog"], 53: ["CanghaiDialog"], 54: ["CanghaiDialog"], 55: ["jialanshendianPanel"],
    60: ["YanmoYu"], 61: ["YanmoYu"], 62: ["YanmoYu"], 63: ["KfyzMatching"],
    64: ["KfyzFighting"], 65: ["KfyzFighting"], 66: ["KfyzFighting"], 67: ["KfyzFighting"],
    68: ["allianceDialog"],
}
# The web service's answers that fill a screen before the map.
HTTP_SCREENS = {
    "/getServerList.php": ["NewselectserverDialog"],
    "/getNotice.php": ["noticedialog"],
}
# Dialogs a script message to another dialog shows and fills (a result).
RESULTS = {
    "BossTreasureDialog": ["BossTGotDialog"],
    "tongtianinfoDailog": ["TongGetDialog"],
}
# Script command verbs ("VERB`...") that fill a dialog.
VERBS = {
    "guildwar": ["ActRankInfoDialog"],
}


def leading_number(text):
    digits = ""
    for c in text:
        if not c.isdigit():
            break
        digits += c
    return int(digits) if digits else None


def receivers(number, text):
    """The dialogs a message fills (empty: none)."""
    if number == 2329:
        if not text:
            return []
        fields = text.split("`")
        if fields[0] == "opendialog" and len(fields) >= 2 and fields[1]:
            if fields[1] != "control":
                return [fields[1]] + RESULTS.get(fields[1], [])
            code = leading_number(fields[2]) if len(fields) > 2 else None
            return [HUD] + HUD_CODES.get(code, [])
        return VERBS.get(fields[0], [])
    if number in NUMBERS:
        return NUMBERS[number]
    return FEATURES.get(number >> 8, [])


def collect(paths):
    messages = []
    seen = set()
    for path in paths:
        road = os.path.basename(os.path.dirname(os.path.abspath(path)))
        with open(path, encoding="utf-8") as f:
            for line in f:
                try:
                    entry = json.loads(line)
                except ValueError:
                    continue
                if entry.get("http") and entry.get("path") in HTTP_SCREENS and entry.get("answer") \
                        and entry.get("answer") != "nochange" and ("http", entry["answer"]) not in seen:
                    seen.add(("http", entry["answer"]))
                    messages.append({"road": road, "http": entry["path"], "to": HTTP_SCREENS[entry["path"]],
                                     "answer": entry["answer"]})
                    continue
                body = entry.get("body_hex")
                number = entry.get("number")
                if entry.get("dir") != "out" or not body or number is None or body in seen:
                    continue
                to = receivers(number, entry.get("text"))
                if not to:
                    continue
                seen.add(body)
                m = {"road": road, "number": number, "name": entry.get("name"), "to": to}
                if entry.get("text") is not None:
                    m["text"] = entry["text"]
                m["body"] = body
                messages.append(m)
    return messages


# The world whose entry fills the HUD: the repeatables road's (tracker rows
# of the tasks in hand, the top icons, the chat strip).
HUD_WORLD = os.path.join(HERE, "scenarios", "repeatables.json")


def _entry(registry, road, number, fields):
    body = registry.encode_body(number, fields)
    m = {"road": road, "number": number, "name": registry.lookup(number).name}
    if number == 2329:
        m["text"] = fields.get("text", "")
    m["to"] = receivers(number, m.get("text"))
    m["body"] = body.hex()
    return m


def fill_messages():
    """The fills: the HUD's world entry, then fills.FILLS."""
    import fills
    import tables
    import world

    registry = tables.load()

    class Quiet:
        """A server for a world that is only asked what it would send."""
        http_port = 0
        roles = None

    server = Quiet()
    server.registry = registry
    with open(HUD_WORLD, encoding="utf-8") as f:
        w = world.World(server, json.load(f).get("world"))
    sent = []
    w.send = sent.extend
    w.populate()
    # A new character's first main quest (2311), then its hand-in: the next
    # one comes (2306), the HUD's second main quest, at which the guide
    # selects its steps (it passes over the first one after login).
    import quests
    first = quests.MainQuest(None)
    sent += first.on_enter()
    first.completed = True
    sent += first.on_select(first.function())
    out = []
    for number, fields in sent:
        m = _entry(registry, "fills", number, fields)
        if HUD in m["to"]:
            m["to"] = [HUD]
            out.append(m)
    for dialog, messages in fills.fills(w).items():
        for number, fields in messages:
            m = _entry(registry, "fills", number, fields)
            m["to"] = [dialog]
            out.append(m)
    return out


def refill(path):
    """The output at path with its fills made again and its roads' receivers
    worked out again."""
    with open(path, encoding="utf-8") as f:
        old = json.load(f)["messages"]
    messages = []
    for m in old:
        if m.get("road") == "fills":
            continue
        if not m.get("http"):
            m["to"] = receivers(m["number"], m.get("text"))
        messages.append(m)
    seen = {m.get("body") for m in messages}
    messages += [m for m in fill_messages() if m["body"] not in seen]
    return messages


def write(out, messages):
    with open(out, "w", encoding="utf-8") as f:
        f.write('{"about": "what the test server sent the client\'s dialogs on the roads; '
                'written by tools/testserver/road_messages.py, which describes it",\n "messages": [\n')
        f.write(",\n".join("  " + json.dumps(m, ensure_ascii=False) for m in messages))
        f.write("\n ]}\n")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--out", default=os.path.join(ROOT, "tests/ui/road_messages.json"))
    p.add_argument("--fills", action="store_true", help="make the fills of the output again, keeping its roads")
    p.add_argument("records", nargs="*")
    args = p.parse_args()
    if args.fills:
        messages = refill(args.out)
    elif args.records:
        messages = collect(args.records) + fill_messages()
    else:
        p.error("give the roads' records, or --fills")
    write(args.out, messages)
    dialogs = {d for m in messages for d in m["to"]}
    print("%d messages for %d dialogs" % (len(messages), len(dialogs)), file=sys.stderr)


if __name__ == "__main__":
    main()

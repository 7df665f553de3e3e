#!/usr/bin/env python3
"""Writes the seed corpora of the live-client fuzz targets from the test
server's own tables and messages:
- game_handlers_fuzz: for every message of the world, item, mission,
  ranking and trade groups that the tables know, the road byte, the sub number and a
  valid received buffer; the demo world's own messages with their fields;
  and a reconnection road with the re-login answer.
- script_commands_fuzz: the script commands (2329) the test server sends
  (the HUD's codes, the bag's shop list, the achievement answers) and the
  walk-to commands, each with the prefix byte 0."""

import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))

import achievements  # noqa: E402
import packets  # noqa: E402
import tables  # noqa: E402
import world  # noqa: E402

# In the order of kGroups in game_handlers_fuzz.cpp; the reconnection road comes after them.
GROUPS = [2, 3, 9, 32, 4]
RECONNECT = len(GROUPS)


def write(out_dir, name, data):
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(data)


def handler_seeds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    reg = tables.load()
    count = 0
    for number in sorted(reg.by_number):
        group = number >> 8
        if group not in GROUPS:
            continue
        try:
            body = reg.encode_body(number, {})
        except Exception:  # a table that needs its fields given
            continue
        write(out_dir, "%d_%s" % (number, reg.by_number[number].name),
              struct.pack("BB", GROUPS.index(group), number & 0xFF) + packets.encode_plain(body))
        count += 1
    # The demo world's own sends on entering the map, fields and all.
    w = world.World(None, {})
    sent = []
    w.send = lambda sends: sent.extend(sends)
    w.populate()
    for i, (number, fields) in enumerate(sent):
        group = number >> 8
        if group not in GROUPS:
            continue
        try:
            body = reg.encode_body(number, fields)
        except Exception:
            continue
        write(out_dir, "world_%02d_%d" % (i, number), struct.pack("BB", GROUPS.index(group), number & 0xFF) + packets.encode_plain(body))
        count += 1
    # The inner-power bounds at their ends: a difference of two 32-bit fields
    # that overflows unless it is taken wider (the main player, 5001).
    for number, fields in ((576, {"nNeigongMax": -2**31, "nNeigongnum": 1}),
                           (655, {"dwTmpId": 5001, "nNeigongmax": -2**31, "nNeigongnum": 1})):
        body = reg.encode_body(number, fields)
        write(out_dir, "%d_inner_power_ends" % number,
              struct.pack("BB", GROUPS.index(number >> 8), number & 0xFF) + packets.encode_plain(body))
        count += 1
    for number in (265, 262):
        if number in reg.by_number:
            body = packets.encode_plain(reg.encode_body(number, {}))
            write(out_dir, "reconnect_%d" % number, struct.pack("BBBB", RECONNECT, 1, 20, number & 0xFF) + body)
            count += 1
    print("%d seeds in %s" % (count, out_dir))


def command_seeds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    w = world.World(None, {})
    texts = [fields["text"] for number, fields in w._hud_codes()]
    texts.append("opendialog`bag`1+30001,30002,30003,30201,30101")
    a = achievements.Achievements()
    for call in ("chengjiu_huoqusuoyou()", "chengjiu_mianban()", "shuxingxitong_minabandakai()"):
        try:
            texts.extend(a.answer(call))
        except Exception:
            pass
    texts += ["findnpc`4`22`22", "findpoint`1000`40`41", "opendialog`reviveDialog`1+暗夜刺客+10+500+1",
              "opendialog`control`99+1+公告", "luaOpenStaticDialog`shop`99+3$1$0$神秘商人`", "returnstr`done",
              "runAS3`dotring`dmFyIHMgPSAxOw=="]
    for i, t in enumerate(texts):
        write(out_dir, "cmd_%02d" % i, b"\0" + t.encode("utf-8"))
    print("%d seeds in %s" % (len(texts), out_dir))


def http_seeds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(ROOT, "tools", "testserver", "scenarios", "demo.json"), encoding="utf-8") as f:
        routes = json.load(f)["http"]["routes"]
    def answer(path):
        r = routes[path]
        text = json.dumps(r["json"], ensure_ascii=False) if "json" in r else r.get("text", "")
        return text.replace("$host", "127.0.0.1").replace("${http_port}", "8080").replace("${game_port}", "8001").encode("utf-8")
    seeds = [(0, answer("/getNotice.php")), (1, answer("/getServerList.php")), (2, answer("/getUpdate.php")),
             (3, answer("/getUpdate.php")), (2, b"nochange"), (3, b"nochange"),
             (3, b'{"Ver": "3", "content": "https://c.test/"}'), (3, b'{"appstoreurl": "https://store.test/app"}')]
    for i, (road, body) in enumerate(seeds):
        write(out_dir, "answer_%02d" % i, bytes([road]) + body)
    print("%d seeds in %s" % (len(seeds), out_dir))


def content_seeds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    assets = os.path.join(ROOT, "assets")
    files = [(0, os.path.join(assets, "config", "mapinfo.xml")), (1, os.path.join(assets, "config", "magicinfo.xml")),
             (2, os.path.join(assets, "config", "mapinfo.xml")), (3, os.path.join(assets, "fonts", "num_white.fnt.json")),
             (4, os.path.join(assets, "launcher", "char_loding_1_1.png")), (5, os.path.join(assets, "launcher", "char_loding_1_1.png"))]
    count = 0
    for road, path in files:
        with open(path, "rb") as f:
            data = f.read()
        if len(data) > 60000:
            continue
        write(out_dir, "%d_%s" % (road, os.path.basename(path)), bytes([road]) + data)
        count += 1
    print("%d seeds in %s" % (count, out_dir))


def native_seeds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    voice = json.dumps({"text": "你好", "url": "http://voice.test/a.amr", "voicetime": 3200}, ensure_ascii=False)
    seeds = [(0, 1, "大家好"), (0, 3, json.dumps({"text": "你好", "soundaddr": "aHR0cDovL3ZvaWNlLnRlc3QvYS5hbXI=", "time": "3200"},
                                                  ensure_ascii=False)),
             (1, 3, voice), (1, 0, ""), (1, 4, ""), (2, 0, "voice_message\0" + voice), (3, 0, "init_success\0"),
             (3, 0, "login_success\0{\"uid\":\"1\",\"token\":\"t\"}"), (4, 0, '{"a": "secret", "b": "x"}')]
    for i, (road, sub, text) in enumerate(seeds):
        write(out_dir, "text_%02d" % i, bytes([road, sub]) + text.encode("utf-8"))
    print("%d seeds in %s" % (len(seeds), out_dir))


if __name__ == "__main__":
    corpus = os.path.join(ROOT, "fuzz", "corpus")
    handler_seeds(os.path.join(corpus, "game_handlers_fuzz"))
    command_seeds(os.path.join(corpus, "script_commands_fuzz"))
    http_seeds(os.path.join(corpus, "http_answers_fuzz"))
    content_seeds(os.path.join(corpus, "content_files_fuzz"))
    native_seeds(os.path.join(corpus, "native_texts_fuzz"))

"""Self-tests of the test server: field tables, packet cutting and scenarios.

The client side of these tests frames its packets by hand with struct and zlib,
so that the server's own packet code is checked against the description and
not against itself.
"""

import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER_DIR = os.path.join(ROOT, "tools", "testserver")
sys.path.insert(0, SERVER_DIR)

import packets  # noqa: E402
import tables  # noqa: E402
from fields import FieldError, Registry  # noqa: E402


def client_packet(body, flag=128, declared=None, pad_byte=0):
    z = zlib.compress(body)
    p = struct.pack("<iBBi", len(z), 0, flag, len(body) if declared is None else declared) + z
    return p + bytes([pad_byte]) * ((-len(p)) % 8)


def read_server_packets(sock, count, deadline_s=5.0):
    """Cuts what the server sends, by the description: returns (kind, body) pairs."""
    data = b""
    out = []
    end = time.monotonic() + deadline_s
    sock.settimeout(0.2)
    while len(out) < count and time.monotonic() < end:
        try:
            chunk = sock.recv(65536)
            if not chunk:
                break
            data += chunk
        except socket.timeout:
            continue
        while len(data) >= 6:
            n, _, flag = struct.unpack_from("<iBB", data)
            total = (n + (10 if flag else 6) + 7) // 8 * 8
            if len(data) < total:
                break
            if flag:
                declared = struct.unpack_from("<i", data, 6)[0]
                body = zlib.decompress(data[10:10 + n])
                assert len(body) == declared, (len(body), declared)
                out.append(("compressed", body))
            else:
                out.append(("plain", data[6:6 + n]))
            data = data[total:]
    return out


class FieldTablesTest(unittest.TestCase):
    def setUp(self):
        self.reg = Registry()
        self.reg.record("role", [("szName", "text", 8), ("nlevel", "i32")])
        self.reg.message(0x0104, "roles", [("code", "i32"), ("count", "i32"),
                                           ("list", "records", "role", "count")])
        self.reg.message(0x02F7, "report", [("title", "text", 4), ("nSize", "u32"),
                                            ("str", "tailtext", "nSize")])

    def test_values_round_trip_and_wire_bytes(self):
        cases = [
            ("i16", None, -1, "ffff"),
            ("u16", None, 65535, "ffff"),
            ("u32", None, 4294967295, "ffffffff"),
            ("i32", None, -2, "feffffff"),
            ("bool", None, True, "01"),
            ("f32", None, 1.0, "0000803f"),
            ("text", 6, "你好", "c4e3bac30000"),
            ("bytes", 4, "0102", "01020000"),
        ]
        for i, (type_, size, value, wire) in enumerate(cases):
            with self.subTest(type=type_):
                spec = ("v", type_) if size is None else ("v", type_, size)
                self.reg.message(0x7000 + i, "m%d" % i, [spec])
                body = self.reg.encode_body(0x7000 + i, {"v": value})
                self.assertEqual(body[2:].hex(), wire)
                decoded = self.reg.decode_body(body)["v"]
                self.assertEqual(decoded, value if type_ != "bytes" else "01020000")

    def test_values_that_do_not_fit_are_refused(self):
        self.reg.message(0x7100, "small", [("t", "text", 4), ("b", "bytes", 2), ("u", "u8")])
        for values in ({"t": "abcd"}, {"t": "你好"}, {"b": "010203"}, {"u": 256}, {"u": -1},
                       {"nofield": 1}, {"u": "7"}):
            with self.subTest(values=values):
                with self.assertRaises(FieldError):
                    self.reg.encode_body("small", values)

    def test_counted_records_and_text_tail(self):
        body = self.reg.encode_body("roles", {"list": [{"szName": "a", "nlevel": 3},
                                                       {"szName": "b", "nlevel": 4}]})
        self.assertEqual(len(body), 2 + 8 + 2 * 12)
        decoded = self.reg.decode_body(body)
        self.assertEqual(decoded["count"], 2)
        self.assertEqual(decoded["list"][1], {"szName": "b", "nlevel": 4})
        # Ten GB2312 bytes: nSize 11, the text and one zero.
        body = self.reg.encode_body("report", {"title": "t", "str": "中文abcdef"})
        self.assertEqual(struct.unpack_from("<I", body, 6)[0], 11)
        self.assertEqual(len(body), 2 + 4 + 4 + 11)
        self.assertEqual(self.reg.decode_body(body)["str"], "中文abcdef")

    def test_truncated_or_overlong_bodies_are_errors(self):
        body = self.reg.encode_body("roles", {"list": [{"szName": "a"}]})
        for bad in (body[:-1], body + b"\0", body[:6]):
            with self.subTest(length=len(bad)):
                with self.assertRaises(FieldError):
                    self.reg.decode_body(bad)

    def test_bad_tables_are_refused(self):
        for fields in ([("a", "i32"), ("a", "i8")], [("t", "text", 0)], [("x", "int")],
                       [("s", "tailtext", "n"), ("n", "u32")]):
            with self.subTest(fields=fields):
                with self.assertRaises(FieldError):
                    Registry().message(1, "bad", fields)
        reg = tables.load()
        with self.assertRaises(FieldError):
            reg.message(65534, "again", [])


class CutterTest(unittest.TestCase):
    def test_split_and_joined_packets(self):
        a = client_packet(b"\x01\x01" + b"x" * 30)
        b = client_packet(b"\x02\x03")
        cutter = packets.Cutter()
        got = []
        stream = a + b + b
        for i in range(0, len(stream), 5):
            got += cutter.feed(stream[i:i + 5])
        self.assertEqual([p.number for p in got], [257, 515, 515])
        self.assertTrue(all(not p.problems for p in got))
        self.assertEqual(len(cutter.feed(a + b)), 2)

    def test_faults_of_the_client_are_named(self):
        plain = struct.pack("<iBB", 2, 0, 0) + b"\x01\x02"
        cases = [
            ("plain", plain, "plain packet"),
            ("declared", client_packet(b"\x01\x02abc", declared=100), "inflates to 5"),
            ("flag", client_packet(b"\x01\x02", flag=1), "flag byte"),
            ("padding", client_packet(b"\x01\x02", pad_byte=7), "padding"),
        ]
        for name, data, text in cases:
            with self.subTest(name):
                got = packets.Cutter().feed(data + client_packet(b"\x09\x09"))
                self.assertEqual(len(got), 2)
                self.assertTrue(any(text in p for p in got[0].problems), got[0].problems)
                self.assertEqual((got[1].number, got[1].problems), (0x0909, []))
        with self.assertRaises(packets.StreamError):
            packets.Cutter().feed(struct.pack("<iBB", -4, 0, 128))


class ServerRun:
    def __init__(self, scenario, extra=()):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "scenario.json")
        self.record = os.path.join(self.dir.name, "record.jsonl")
        with open(self.path, "w", encoding="utf-8") as f:
            json.dump(scenario, f, ensure_ascii=False)
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(SERVER_DIR, "server.py"), "--scenario", self.path,
             "--record", self.record, *extra],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        self.ports = json.loads(line) if line else None

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.ports["game"]), timeout=5)

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self.ports["http"], path)

    def finish(self, timeout=10):
        try:
            rc = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise
        self.stderr = self.proc.stderr.read()
        self.proc.stdout.close()
        self.proc.stderr.close()
        with open(self.record, encoding="utf-8") as f:
            self.lines = [json.loads(line) for line in f]
        self.dir.cleanup()
        return rc


ECHO_TABLE = {"messages": [{"number": 4660, "name": "Echo",
                            "fields": [["a", "u32"], ["t", "text", 16]]}]}


def echo_body(a, t):
    return b"\x12\x34" + struct.pack("<I", a) + t.encode("gb2312").ljust(16, b"\0")


class ScenarioTest(unittest.TestCase):
    def test_answers_plain_and_compressed_and_records_what_came(self):
        run = ServerRun({
            "tables": ECHO_TABLE,
            "replies": [{"on": {"message": 286}, "send": [{"message": 286}]}],
            "steps": [
                {"on": "connect", "timeout_ms": 3000},
                {"on": {"message": "Echo"}, "expect": {"fields": {"a": 7, "t": "你好"}},
                 "send": [{"message": "Echo", "fields": {"a": 8, "t": "plain"}},
                          {"message": "Echo", "fields": {"a": 9}, "compressed": True}]},
                {"on": {"message": 65534}, "timeout_ms": 3000,
                 "expect": {"fields": {"isneedACK": 1, "checknum": 7}}},
            ]})
        with run.connect() as s:
            s.sendall(client_packet(echo_body(7, "你好")))
            got = read_server_packets(s, 2)
            self.assertEqual(got, [("plain", echo_body(8, "plain")),
                                   ("compressed", echo_body(9, ""))])
            s.sendall(client_packet(b"\x01\x1e\x00"))
            self.assertEqual(read_server_packets(s, 1), [("plain", b"\x01\x1e\x00")])
            s.sendall(client_packet(b"\xff\xfe\x01\x07"))
            self.assertEqual(run.finish(), 0, run.stderr)
        received = [line for line in run.lines if line.get("dir") == "in"]
        self.assertEqual([line["number"] for line in received], [4660, 286, 65534])
        self.assertEqual(received[0]["fields"], {"a": 7, "t": "你好"})
        self.assertEqual(received[2]["body_hex"], "fffe0107")

    def test_the_record_keeps_what_was_sent_for_the_client_tests_to_replay(self):
        # The client's dialog tests replay the bodies the roads were sent
        # (road_messages.py): each sent message's body as the client reads it
        # (a compressed one inflated), a script message's text, a web
        # answer's text.
        script = "opendialog`guildDialog`3"
        run = ServerRun({
            "tables": ECHO_TABLE,
            "steps": [
                {"on": "connect", "timeout_ms": 3000,
                 "send": [{"message": "Echo", "fields": {"a": 8, "t": "plain"}},
                          {"message": "Echo", "fields": {"a": 9}, "compressed": True},
                          {"message": 2329, "fields": {"nCount": len(script) + 1, "text": script}},
                          {"raw": "0102"}]},
                {"on": {"http": "/getNotice.php"}, "timeout_ms": 5000}],
            "http": {"routes": {"/getNotice.php": {"json": {"content": "公告"}}}}})
        with run.connect() as s:
            self.assertEqual(len(read_server_packets(s, 3)), 3)
            with urllib.request.urlopen(run.url("/getNotice.php")) as r:
                self.assertEqual(json.loads(r.read()), {"content": "公告"})
            self.assertEqual(run.finish(), 0, run.stderr)
        sent = [line for line in run.lines if line.get("dir") == "out"]
        self.assertEqual([line.get("body_hex") for line in sent[:2]],
                         [echo_body(8, "plain").hex(), echo_body(9, "").hex()])
        self.assertEqual((sent[2]["number"], sent[2]["text"]), (2329, script))
        self.assertEqual(bytes.fromhex(sent[2]["body_hex"])[:2], b"\x09\x19")
        self.assertNotIn("body_hex", sent[3], "raw bytes are no whole packet")
        answers = [line for line in run.lines if line.get("path") == "/getNotice.php"]
        self.assertEqual([json.loads(line["answer"]) for line in answers], [{"content": "公告"}])

        # The collector names the road by the record's folder and each
        # message by the dialogs it fills; the echo fills none.
        import road_messages
        folder = tempfile.TemporaryDirectory()
        record = os.path.join(folder.name, "guild", "play-record.jsonl")
        os.makedirs(os.path.dirname(record))
        with open(record, "w", encoding="utf-8") as f:
            f.writelines(json.dumps(line, ensure_ascii=False) + "\n" for line in run.lines + run.lines)
        got = road_messages.collect([record])
        folder.cleanup()
        self.assertEqual([(m["road"], m["to"], m.get("body") or m.get("answer")) for m in got],
                         [("guild", ["guildDialog"], sent[2]["body_hex"]),
                          ("guild", ["noticedialog"], answers[0]["answer"])],
                         "each body once, in the order sent")

    def test_failed_expectations_exit_non_zero(self):
        cases = [
            ("field", {"on": {"message": "Echo"}, "expect": {"fields": {"a": 8}}},
             client_packet(echo_body(7, "")), "a is 7, expected 8"),
            ("timeout", {"on": {"message": 999}, "timeout_ms": 200}, b"", "did not come"),
            ("unwanted", {"on": {"no_message": "Echo", "for_ms": 2000}},
             client_packet(echo_body(1, "")), "none was expected"),
            ("malformed", {"on": {"message": "Echo"}},
             struct.pack("<iBB", 6, 0, 0) + echo_body(1, "")[:6] + bytes(4), "plain packet"),
        ]
        for name, step, data, text in cases:
            with self.subTest(name):
                run = ServerRun({"tables": ECHO_TABLE, "timeout_ms": 5000,
                                 "steps": [{"on": "connect"}, step]})
                with run.connect() as s:
                    s.sendall(data)
                    self.assertEqual(run.finish(), 1)
                self.assertIn(text, run.stderr)
                self.assertEqual(run.lines[-1]["event"], "done")
                self.assertFalse(run.lines[-1]["ok"])

    def test_bad_scenarios_are_refused_before_listening(self):
        for scenario in ({"steps": [{"on": "sometime"}]},
                         {"steps": [{"on": "connect", "send": [{"message": 4242}]}]},
                         {"steps": [{"on": "connect", "send": [{"message": 65534,
                                                                "fields": {"checknum": 300}}]}]},
                         {"stpes": []}):
            with self.subTest(scenario=scenario):
                run = ServerRun(scenario)
                self.assertIsNone(run.ports)
                self.assertEqual(run.proc.wait(10), 2)
                run.proc.stdout.close()
                run.proc.stderr.close()
                run.dir.cleanup()

    def test_shipped_scenarios_load(self):
        folder = os.path.join(SERVER_DIR, "scenarios")
        from scenario import Scenario
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with self.subTest(name):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        Scenario(json.load(f), tables.load(), {"game_port": 1, "http_port": 2,
                                                                "host": "127.0.0.1"}, folder)

    def test_every_top_icon_of_the_shipped_scenarios_opens_a_dialog_the_client_has(self):
        # An icon that named no dialog of the client showed the stand-in box on a tap.
        import re
        import world
        names = set()
        for folder, _, files in os.walk(os.path.join(ROOT, "src")):
            for name in files:
                if name.endswith(".cpp"):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        names.update(re.findall(r'"([A-Za-z_]\w*)"', f.read()))
        scenarios = os.path.join(SERVER_DIR, "scenarios")
        records = {"world.py": world.DEFAULT["icons"]}
        for name in sorted(os.listdir(scenarios)):
            if name.endswith(".json"):
                with open(os.path.join(scenarios, name), encoding="utf-8") as f:
                    spec = json.load(f).get("world")
                if isinstance(spec, dict) and "icons" in spec:
                    records[name] = spec["icons"]
        for where, icons in records.items():
            for record in icons:
                with self.subTest(where=where, icon=record):
                    verb, _, dialog = record.split("=", 3)[3].partition("*")
                    self.assertEqual(verb, "opendialog")
                    self.assertTrue(dialog.split("*")[0] in names, "no dialog of the client is called " + dialog)

    def test_the_role_book_answers_under_the_names_the_client_sent(self):
        run = ServerRun({"roles": {"ids": {"老战士": "0100000000000000"}},
                         "steps": [{"on": {"message": 521}, "timeout_ms": 5000}]})
        reg = tables.load()

        def ask(s, number, fields, count):
            s.sendall(client_packet(reg.encode_body(number, fields)))
            return [reg.decode_body(body) for _, body in read_server_packets(s, count)]

        with run.connect() as s:
            made = ask(s, 300, {"szAccount": "newbie",
                                "playerinfo": {"szName": "钱浩然", "Feature": {"sex": 2, "job": 2}}}, 2)
            self.assertEqual(made[0]["errorcode"], 0)
            self.assertEqual(made[0]["szPlayerName"], "钱浩然")
            role = made[1]["roles"][0]
            self.assertEqual((role["szName"], role["Feature"]["sex"], role["Feature"]["job"]), ("钱浩然", 2, 2))
            self.assertEqual(role["dwUserOnlyId"], made[0]["dwUserOnlyId"])
            chosen = ask(s, 263, {"szName": "老战士"}, 1)[0]
            self.assertEqual((chosen["szName"], chosen["port"], chosen["dwUserOnlyId"]),
                             ("老战士", run.ports["game"], "0100000000000000"))
            entry = ask(s, 261, {"szPlayerName": "钱浩然"}, 2)[1]
            self.assertEqual((entry["szName"], entry["location"]["ncurx"]), ("钱浩然", 47))
            # On the map the player has the job and sex it was made with.
            look = ask(s, 521, {}, 1)[0]
            self.assertEqual((look["dwTmpId"], look["feature"]["btCretType"]), (5001, 1))
            self.assertEqual((look["feature"]["Feature"]["job"], look["feature"]["Feature"]["sex"]), (2, 2))
            self.assertEqual(run.finish(), 0, run.stderr)

    def test_http_services_and_content(self):
        content = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(content.name, "maps"))
        with open(os.path.join(content.name, "maps", "m1.zip"), "wb") as f:
            f.write(b"PK-data")
        outside = content.name + "_outside.txt"
        with open(outside, "w") as f:
            f.write("secret")
        climb = "/../" + os.path.basename(outside)
        run = ServerRun({
            "steps": [{"on": {"http": "/getNotice.php"}, "timeout_ms": 5000}],
            "http": {"routes": {
                "/getUpdate.php": {"json": {"content": "http://$host:${http_port}/"}},
                "/getNotice.php": {"text": "slow", "delay_ms": 600},
                "/down.php": {"status": 503, "text": "later"}}}},
            extra=["--content", content.name])
        with urllib.request.urlopen(run.url("/getUpdate.php?ver=&plat=android")) as r:
            self.assertEqual(json.loads(r.read()),
                             {"content": "http://127.0.0.1:%d/" % run.ports["http"]})
        with urllib.request.urlopen(run.url("/maps/m1.zip")) as r:
            self.assertEqual(r.read(), b"PK-data")
        for path, status in (("/nothing.php", 404), (climb, 404),
                             (climb.replace("..", "%2e%2e"), 404), ("/down.php", 503)):
            with self.subTest(path=path):
                with self.assertRaises(urllib.error.HTTPError) as e:
                    urllib.request.urlopen(run.url(path))
                self.assertEqual(e.exception.code, status)
        with self.assertRaises(OSError):  # the slow answer outlasts a short timeout
            urllib.request.urlopen(run.url("/getNotice.php"), timeout=0.2)
        self.assertEqual(run.finish(), 0, run.stderr)
        queries = [(line["path"], line["query"]) for line in run.lines if line.get("http") == "GET"]
        self.assertIn(("/getUpdate.php", "ver=&plat=android"), queries)
        os.remove(outside)
        content.cleanup()

    def test_an_update_folder_on_the_command_line_answers_over_the_scenarios_update_route(self):
        # scripts/play gives the demo scenario, whose own /getUpdate.php route
        # names the static folder, an update folder: the launcher must be
        # offered that update, or it never shows its download.
        update = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(update.name, "assets"))
        with open(os.path.join(update.name, "assets", "a.bin"), "wb") as f:
            f.write(b"new")
        run = ServerRun({
            "steps": [{"on": {"http": "/update/assets/a.bin"}, "timeout_ms": 5000}],
            "http": {"routes": {"/getUpdate.php": {"json": {"content": "http://$host:${http_port}/"}}}}},
            extra=["--update", update.name, "--update-ver", "play-7"])
        with urllib.request.urlopen(run.url("/getUpdate.php?ver=1")) as r:
            self.assertEqual(json.loads(r.read()),
                             {"Ver": "play-7", "content": "http://127.0.0.1:%d/update/" % run.ports["http"]})
        with urllib.request.urlopen(run.url("/getUpdate.php?ver=play-7")) as r:
            self.assertEqual(r.read(), b"nochange")
        with urllib.request.urlopen(run.url("/update/filesversion.json")) as r:
            self.assertEqual(json.loads(r.read())["files"],
                             {"assets/a.bin": {"crc": zlib.crc32(b"new"), "size": 3}})
        with urllib.request.urlopen(run.url("/update/assets/a.bin")) as r:
            self.assertEqual(r.read(), b"new")
        self.assertEqual(run.finish(), 0, run.stderr)
        update.cleanup()

    def test_a_client_that_resets_its_kept_alive_connection_leaves_stderr_quiet(self):
        run = ServerRun({"steps": [{"on": {"http": "/getUpdate.php"}, "timeout_ms": 5000},
                                   {"on": {"after_ms": 300}}],
                         "http": {"routes": {"/getUpdate.php": {"text": "nochange"}}}})
        s = socket.create_connection(("127.0.0.1", run.ports["http"]), timeout=5)
        s.sendall(b"GET /getUpdate.php HTTP/1.1\r\nHost: x\r\n\r\n")
        answer = b""
        while b"nochange" not in answer:  # head and body may come apart
            part = s.recv(65536)
            if not part:
                break
            answer += part
        self.assertIn(b"nochange", answer)
        # The client exits: its kept-alive connection ends with a reset.
        s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        s.close()
        self.assertEqual(run.finish(), 0, run.stderr)
        self.assertNotIn("Traceback", run.stderr)


class DemoScriptCallTest(unittest.TestCase):
    """The demo's answers to the client's script calls (2330), matched the way
    the server matches replies, on bodies framed by hand as the client sends them."""

    def test_the_portable_shop_call_is_answered_with_the_bag_payload_of_its_goods(self):
        from scenario import Scenario, field_mismatches
        reg = tables.load()
        with open(os.path.join(SERVER_DIR, "scenarios", "demo.json"), encoding="utf-8") as f:
            demo = Scenario(json.load(f), reg, {"game_port": 1, "http_port": 2, "host": "127.0.0.1"},
                            os.path.join(SERVER_DIR, "scenarios"))

        def answers(call):
            text = call.encode("gb2312") + b"\0"
            body = b"\x09\x1a" + struct.pack("<Ii", 1, len(text)) + text
            fields = reg.decode_body(body)
            self.assertEqual(fields["str"], call)
            out = []
            for r in demo.replies:
                if r.number == 2330 and r.body_matches(body) and not field_mismatches(
                        reg, reg.by_number[2330], r.when, fields):
                    for send in r.sends:
                        n = struct.unpack_from("<i", send.data)[0]
                        out.append(reg.decode_body(send.data[6:6 + n]))
            return out

        got = answers("SuiShengShangDian()")
        self.assertEqual(len(got), 1)
        verb, dialog, payload = got[0]["text"].split("`")
        self.assertEqual((verb, dialog), ("opendialog", "bag"))
        code, ids = payload.split("+")
        self.assertEqual(code, "1")
        self.assertTrue(ids and all(i.isdigit() and int(i) > 0 for i in ids.split(",")), ids)
        self.assertEqual(got[0]["nCount"], len(got[0]["text"]) + 1)
        # Buying and the other calls are not answered with the list.
        self.assertEqual(answers("SuiShengShangDian_BuyItem(30001,1)"), [])
        self.assertEqual(answers("shuxingxitong_huoqukeshengji(control`13)"), [])


class PlayingRoleTest(unittest.TestCase):
    """What the world sends about the role that plays: its name in every map
    entry, its job's combat values and, on the war's map, its camp."""

    def entered(self, job, world_spec):
        import roles
        import world

        class Server:
            pass
        server = Server()
        server.roles = roles.RoleBook(server, {}, 0)
        looks = []
        server.roles.send = lambda conn, items: looks.extend(items)
        server.roles.on_message(None, 300, {"playerinfo": {"szName": "新法师", "Feature": {"job": job}}})
        server.roles.on_message(None, 261, {"szPlayerName": "新法师"})
        server.world = world.World(server, dict({"monsters": [], "npcs": []}, **world_spec))
        sent = []
        server.world.send = lambda items: sent.extend(items)
        return server, sent, looks

    def test_every_map_change_carries_the_roles_name(self):
        # After a map change the main player's name label was empty: the
        # activity, event and repeatable map changes sent an empty name.
        import activities
        import events
        import repeatables
        server, _, looks = self.entered(2, {"activities": {}, "events": {}, "repeatables": {}})
        w = server.world
        self.assertEqual([f["szName"] for n, f in looks if n == 513], ["新法师"], "the first entry")
        changes = {
            "activity": w.activities.on_visit(w.activities.cfg["npcs"][0]["type"]),
            "activity home": w.activities.on_call("xfxmove(0,1001~50~35~)"),
            "sea": w.events.on_call("CangHaiHuanJingEnter(SeafantasyDialog`2,2)"),
            "mine": w.repeatables._change_map([str(repeatables.MINE), "10", "10"]),
        }
        self.assertEqual(w.here, repeatables.MINE, "the last change's map")
        self.assertEqual(activities.CONTEST, 1203)
        for what, sends in changes.items():
            with self.subTest(what):
                entries = [f for n, f in sends if n == 513]
                self.assertEqual(len(entries), 1, sends)
                self.assertEqual(entries[0]["szName"], "新法师")

    def test_a_map_change_names_the_destinations_file_and_the_roles_creation_time(self):
        # Every change said the home map's id as the file and 0 as the
        # creation time the login had given as 1600000000.
        import activities
        import repeatables
        for spec, home_file in (({"activities": {}, "repeatables": {}}, 1000),
                                ({"map": 1003, "map_file": 1000, "activities": {}}, 1000),
                                ({"activities": {}, "map_files": {"1203": 2000}}, 1000)):
            with self.subTest(spec=spec):
                server, _, looks = self.entered(2, spec)
                w = server.world
                login = [f for n, f in looks if n == 513][0]
                to_contest = w.activities.on_visit(w.activities.cfg["npcs"][0]["type"])[0][1]
                home = w.activities.on_call("xfxmove(0,1001~50~35~)")[0][1]
                self.assertEqual([e["dwPlayerCreateTime"] for e in (to_contest, home)],
                                 [login["dwPlayerCreateTime"]] * 2)
                self.assertEqual(login["dwPlayerCreateTime"], 1600000000)
                self.assertEqual(to_contest["location"]["mapid"], activities.CONTEST)
                self.assertEqual(to_contest["dwMapFileID"], spec.get("map_files", {}).get("1203", 1000))
                self.assertEqual(home["dwMapFileID"], home_file)
                if "repeatables" in spec:
                    mine = w.repeatables._change_map([str(repeatables.MINE), "10", "10"])
                    self.assertEqual([f["dwMapFileID"] for n, f in mine if n == 513], [1000])

    def test_the_home_maps_npcs_stand_on_the_home_map_only(self):
        import asyncio
        home_npcs = [{"type": 103, "dress": 3001, "x": 44, "y": 20}]
        server, sent, _ = self.entered(2, {"npcs": home_npcs, "activities": {}})
        w = server.world

        def npcs_on_entry():
            sent.clear()

            async def enter():
                w.populate()
            asyncio.run(enter())
            return sorted(f["feature"]["CretType"]["dwCretTypeId"] for n, f in sent
                          if n == 572 and f["feature"]["CretType"]["btCretType"] == 2)
        envoys = sorted(n["type"] for n in w.activities.cfg["npcs"])
        self.assertEqual(npcs_on_entry(), sorted([103] + envoys))
        w.activities.on_visit(envoys[0])
        self.assertEqual(npcs_on_entry(), [], "nobody from home on the event map")
        w.activities.on_call("xfxmove(0,1001~50~35~)")
        self.assertEqual(npcs_on_entry(), sorted([103] + envoys))
        w.activities.on_visit(envoys[0])
        w.on_message(None, 261, {"szPlayerName": "新法师"})
        self.assertEqual(npcs_on_entry(), sorted([103] + envoys), "a new login enters the home map")

    def test_the_combat_values_are_those_of_the_roles_job(self):
        # A mage's power figure is its maximum magic attack: the world sent a
        # warrior's values (nMaxDC) to every role, and none a mage reads.
        import asyncio
        for job, keys in ((1, ("nMinDC", "nMaxDC")), (2, ("nMinMC", "nMaxMC")), (3, ("nMinSC", "nMaxSC"))):
            with self.subTest(job=job):
                server, sent, _ = self.entered(job, {"ability": {"nMaxHP": 120, "nMinDC": 2, "nMaxDC": 5}})

                async def enter():
                    server.world.populate()
                asyncio.run(enter())
                values = [f["ability"] for n, f in sent if n == 571][0]
                self.assertEqual((values[keys[0]], values[keys[1]]), (2, 5))
                self.assertEqual(values["nMaxHP"], 120)
                others = {"nMinDC", "nMaxDC", "nMinMC", "nMaxMC", "nMinSC", "nMaxSC"} - set(keys)
                self.assertFalse(others & set(values), values)

    def test_the_look_on_the_wars_map_puts_the_player_in_its_camp(self):
        for spec, camp in (({"open_war": True}, 1), ({}, 0)):
            with self.subTest(spec=spec):
                server, _, looks = self.entered(1, spec)
                del looks[:]
                server.roles.on_message(None, 521, {})
                self.assertEqual([f["feature"]["btBattleCamp"] for n, f in looks if n == 552], [camp])


class WorldBagTest(unittest.TestCase):
    """The living world's answers about the items it dropped, without sockets."""

    def test_a_picked_item_goes_to_the_bag_and_can_be_worn_or_used_up(self):
        import world
        w = world.World(None, {"equipment": [10004], "bag_first": 7, "wear_gain": [1, 3],
                               "ability": {"nMinDC": 2, "nMaxDC": 5}})
        sent = []
        w.send = lambda items: sent.extend(items)
        conn = object()
        w.conn = conn
        w.items["aa"] = (49, 24, 30001, 2)
        w.items["bb"] = (50, 24, 10004, 1)
        w.on_message(conn, 672, {"i64Id": "aa"})
        w.on_message(conn, 672, {"i64Id": "bb"})
        w.on_message(conn, 672, {"i64Id": "aa", "wX": 49, "wY": 24})
        numbers = [n for n, _ in sent]
        self.assertEqual(numbers, [672, 669, 771, 672, 669, 771, 672])
        cells = [f["items"][0]["Location"]["btIndex"] for n, f in sent if n == 771]
        self.assertEqual(cells, [7, 8])
        self.assertEqual(sent[-1][1]["btErrorCode"], 2, "a second pick-up finds it gone")

        del sent[:]
        w.on_message(conn, 775, {"i64ItemId": "bb", "destLocation": {"btLocation": 1, "btIndex": 3}})
        self.assertEqual([n for n, _ in sent], [775, 571])
        self.assertEqual(sent[0][1]["srcLocation"], {"btLocation": 3, "btIndex": 8})
        self.assertEqual((sent[1][1]["ability"]["nMinDC"], sent[1][1]["ability"]["nMaxDC"]), (3, 8))
        del sent[:]
        w.on_message(conn, 775, {"i64ItemId": "bb", "destLocation": {"btLocation": 1, "btIndex": 3}})
        self.assertEqual(sent, [], "no longer in the bag")

        w.on_message(conn, 620, {"i64id": "aa"})
        w.on_message(conn, 620, {"i64id": "aa"})
        w.on_message(conn, 620, {"i64id": "aa"})
        self.assertEqual([(n, f.get("btErrorCode", f.get("dwcount"))) for n, f in sent],
                         [(789, 0), (778, 1), (789, 1)])

    def test_a_drop_belongs_to_the_role_that_is_playing(self):
        # The client's hang-up walks only to drops of its own role (or of
        # nobody): a drop owned by the scenario's fixed role left a new role's
        # drops lying.
        import asyncio
        import roles
        import world

        class Server:
            pass
        server = Server()
        server.roles = roles.RoleBook(None, {"ids": {"老战士": "0100000000000000"}}, 0)
        server.roles.send = lambda conn, items: None
        server.roles.on_message(None, 300, {"playerinfo": {"szName": "新人", "Feature": {"job": 1}}})
        server.roles.on_message(None, 261, {"szPlayerName": "新人"})

        def drops(srv):
            w = world.World(srv, {"monsters": [{"type": 1001, "x": 48, "y": 22, "hp": 1, "wander": False}],
                                  "npcs": [], "drops": [[10004, 1]]})
            sent = []
            w.send = lambda items: sent.extend(items)
            w.conn = conn = object()

            async def fight():
                w.populate()
                monster = next(iter(w.creatures))
                w.on_message(conn, 562, {"dwTargetId": monster, "nMagicId": 0})
            asyncio.run(fight())
            return [f["i64OwnerId"] for n, f in sent if n == 696]
        self.assertEqual(drops(server), [server.roles.ids["新人"]])
        self.assertNotEqual(server.roles.ids["新人"], "0100000000000000")
        self.assertEqual(drops(None), ["0100000000000000"], "without a role book: the world's owner")

    def test_the_demo_world_opens_the_ranking_board_and_achievements_and_answers_them(self):
        # A new role found the ranking board and achievements locked for ever
        # ("排行榜尚未开启"): the world sent no unlock list, and nothing
        # answered their pages and calls.
        import asyncio
        import tables
        import world

        registry = tables.load()
        w = world.World(None, {"monsters": [], "npcs": []})
        sent = []
        w.send = lambda items: sent.extend(items)
        w.conn = conn = object()

        async def enter():
            w.populate()
        asyncio.run(enter())
        texts = [f["text"] for n, f in sent if n == 2329 and f["text"].startswith("opendialog`control`19")]
        self.assertEqual(texts[0].split("+")[:4], ["opendialog`control`192", "90&-8&410&100&630&209&539", "3", "5"])
        self.assertEqual(len(texts[0].split("+")[4].split("=")), 4, "one whole icon record")
        self.assertEqual(texts[1], "opendialog`control`19+6+10+12+14+15+16+27+30")
        hub_codes = [f["text"] for n, f in sent if n == 2329 and f["text"].split("+")[0] in
                     ("opendialog`control`42", "opendialog`control`45", "opendialog`control`21",
                      "opendialog`control`27")]
        self.assertEqual(len(hub_codes), 4, "the hubs' and the welfare hall's codes come with the entry")

        def page(rank_type, number):
            sent.clear()
            w.on_message(conn, 8214, {"btType": rank_type, "nPage": number})
            (n, fields), = sent
            body = registry.encode_body(n, fields)
            self.assertEqual(len(body), 2 + 59 + 245 * len(fields["entries"]))
            return fields
        last = page(0, 4)
        self.assertEqual((last["nPage"], last["nNowPage"]), (30, 4))
        self.assertEqual([e["nNowRankNum"] for e in last["entries"]], list(range(24, 30)))
        self.assertEqual(page(0, 5)["entries"], [])
        self.assertEqual(len(page(8, 2)["entries"]), 4)
        self.assertEqual(page(0, 0)["entries"], [], "pages count from 1")

        def call(text):
            sent.clear()
            w.on_message(conn, 2330, {"dwClientType": 0, "str": text})
            for n, fields in sent:
                registry.encode_body(n, fields)
            return [f["text"] for n, f in sent]
        self.assertEqual(call("chengjiu_mianban(achievementdialog`1,3,0)"),
                         ["opendialog`achievementdialog`1+1=1+2=3+3=3+4=3"])
        self.assertEqual(call("chengjiu_huoqusuoyou(control`10)"), ["opendialog`control`10+3=1+5=0+8=1"])
        # A claim makes the entry reached; a second claim changes nothing.
        for _ in range(2):
            self.assertEqual(call("chengjiu_mianban(achievementdialog`1,3,1)"),
                             ["opendialog`achievementdialog`1+1=2+2=3+3=3+4=3"])
        self.assertEqual(call("chengjiu_huoqusuoyou(achievementdialog`4)"),
                         ["opendialog`achievementdialog`4+3=0+5=0+8=1"])
        self.assertEqual(call("chengjiu_mianban(achievementdialog`1,99,0)"), [], "no such category")
        self.assertEqual(call("shuxingxitong_minabandakai(achievementdialog`2,7)"),
                         ["opendialog`achievementdialog`2+1+40001+40002+100+40+3"])


class WorldGuildTest(unittest.TestCase):
    """The guild stand-in of the living world, without sockets."""

    def test_a_player_pages_guilds_founds_one_and_sees_its_members(self):
        import asyncio
        import tables
        import world

        registry = tables.load()
        w = world.World(None, {"monsters": [], "npcs": []})
        sent = []
        w.send = lambda items: sent.extend(items)
        w.conn = conn = object()

        async def enter():
            w.populate()
        asyncio.run(enter())
        table = [f["btType"] for n, f in sent if n == 10795]
        self.assertEqual(table, [0, 2], "the name table comes as a start and an end")
        self.assertIn(573, [n for n, _ in sent], "a guild member in sight")
        self.assertIn(10817, [n for n, _ in sent], "an invitation waits")

        def ask(number, fields):
            sent.clear()
            w.on_message(conn, number, fields)
            for n, f in sent:
                registry.encode_body(n, f)
            return sent
        (n, page), = ask(10756, {"btType": 0, "dwPageNum": 3})
        self.assertEqual((n, page["dwMaxPage"], len(page["guilds"])), (10757, 3, 2))
        (n, check), = ask(10753, {"btOPType": 3, "szGuildName": "龙腾"})
        self.assertEqual(check["errorcode"], 1, "a taken name is refused")
        (n, check), = ask(10753, {"btOPType": 3, "szGuildName": "新会"})
        self.assertEqual(check["errorcode"], 0)
        founded = ask(10753, {"btOPType": 0, "szGuildName": "新会"})
        self.assertEqual([n for n, _ in founded], [10754, 10795, 552])
        self.assertEqual(founded[2][1]["feature"]["dwClanId"], founded[0][1]["dwGuildId"])
        (n, members), = ask(10763, {"dwPageNum": 1, "btType": 1, "boShowOffLine": 1})
        self.assertEqual(len(members["members"]), 11)
        (n, info), = ask(10761, {"btType": 0, "dwGuildId": 100})
        self.assertEqual(info["guildinfo"]["szName"], "新会")

        def counts():
            # The member list, the guild's info and its row in the guild list count alike.
            listed = ask(10763, {"dwPageNum": 1, "btType": 1, "boShowOffLine": 1})[0][1]["members"]
            own = ask(10761, {"btType": 0, "dwGuildId": 100})[0][1]["guildinfo"]
            row = next(g for g in ask(10756, {"btType": 0, "dwPageNum": 1})[0][1]["guilds"] if g["szName"] == "新会")
            online = sum(1 for m in listed if m["boOnline"])
            return [(len(listed), online), (own["dwCurGuildPlayerCount"], own["dwCurGuildOnlineCount"]),
                    (row["dwCurGuildPlayerCount"], row["dwCurGuildOnlineCount"])]
        self.assertEqual(counts(), [(11, 8)] * 3)
        joiner = ask(10786, {"nPage": 1})[0][1]["users"][0]["szName"]
        ask(10760, {"szJoinName": joiner, "boAllow": True})
        self.assertEqual(counts(), [(12, 9)] * 3, "a member let in counts everywhere")
        (n, power), = ask(10767, {"szName": "钱无双", "dwPowerLvl": 2})
        self.assertTrue(power["boChanged"])
        (n, join), = ask(10786, {"nPage": 1})
        self.assertEqual(len(join["users"]), 1, "the other was let in")
        (n, saved), = ask(10772, {"btType": 0, "szGuildNotice": "公告"})
        self.assertEqual(saved["btErrorCode"], 0)

    def test_chat_lines_come_back_and_a_team_request_makes_a_team(self):
        import asyncio
        import base64
        import json
        import tables
        import world

        registry = tables.load()
        w = world.World(None, {"monsters": [], "npcs": []})
        sent = []
        w.send = lambda items: sent.extend(items)
        w.conn = conn = object()

        async def enter():
            w.populate()
        asyncio.run(enter())
        lines = [f for n, f in sent if n == 569]
        self.assertEqual([f["btChatType"] for f in lines], [8, 2, 3])
        record = base64.b64decode(lines[0]["str"].split(",", 1)[1].split("</i>")[0])
        self.assertEqual(len(record), 82 + 6, "a whole item record with its one extra property")
        voice = json.loads(lines[1]["str"])
        self.assertTrue(base64.b64decode(voice["soundaddr"]).startswith(b"http://"))
        for f in lines:
            registry.encode_body(569, f)
        # The world's lines come once: not again on the next map's echo (a
        # map change showed every line twice).
        sent.clear()
        asyncio.run(enter())
        self.assertEqual([f for n, f in sent if n == 569], [])

        def ask(number, fields):
            sent.clear()
            w.on_message(conn, number, fields)
            for n, f in sent:
                registry.encode_body(n, f)
            return sent
        (n, line), = ask(569, {"btChatType": 8, "szName": "我", "szTargetName": "x", "str": "hello\0"})
        self.assertEqual((n, line["btChatType"], line["szName"], line["str"], line["szTargetName"]),
                         (569, 8, "我", "hello", ""), "the sender's own line, no target off the private channel")
        (n, line), = ask(569, {"btChatType": 1, "szName": "我", "szTargetName": "Ann", "str": "psst\0"})
        self.assertEqual(line["szTargetName"], "Ann")
        made = ask(10241, {})
        self.assertEqual([(n, f.get("btErrorCode")) for n, f in made][0], (10242, 0))
        self.assertEqual(made[1][0], 10260)


class WorldQuestTest(unittest.TestCase):
    """The main quest the world brings on entry and completes with the first kill."""

    def test_entry_sends_the_quest_list_and_the_first_kill_completes_it_once(self):
        import asyncio
        import world
        import tables
        reg = tables.load()
        w = world.World(None, {"monsters": [{"type": 1001, "x": 48, "y": 22, "hp": 1, "wander": False},
                                            {"type": 1002, "x": 49, "y": 22, "hp": 1, "wander": False}],
                               "npcs": []})
        sent = []
        w.send = lambda items: sent.extend(items)
        w.conn = conn = object()

        async def play():
            w.populate()
            for monster in list(w.creatures):
                w.on_message(conn, 562, {"dwTargetId": monster, "nMagicId": 0})
        asyncio.run(play())
        lists = [f for n, f in sent if n == 2311]
        self.assertEqual(len(lists), 1)
        quest = lists[0]["infos"][0]
        self.assertEqual((quest["questtype"], quest["queststatus"]), (0, 1))
        self.assertIn("event:findpoint", quest["targetdis"])
        done = [f for n, f in sent if n == 2307]
        self.assertEqual([(f["id"], f["queststatus"]) for f in done], [(quest["id"], 2)], "the first kill only")
        # Both encode as the client reads them: one 2231-byte record after the count.
        self.assertEqual(len(reg.encode_body(2311, lists[0])), 2 + 4 + 2231)
        self.assertEqual(len(reg.encode_body(2307, done[0])), 2 + 309 + len(done[0]["targetdis"].encode("gb2312")) + 1)


class WorldRespawnTest(unittest.TestCase):
    """Where a killed monster comes back and when the client is shown it."""

    def world(self, player):
        import world
        w = world.World(None, {"monsters": [{"type": 1001, "x": 48, "y": 22, "hp": 1, "wander": False},
                                            {"type": 1002, "x": 55, "y": 21, "hp": 1}],
                               "npcs": []})
        sent = []
        w.send = lambda items: sent.extend(items)
        w.player = list(player)
        return w, sent

    def sighted(self, sent):
        """The cells of the sight records (572) sent."""
        return [(f["ncurx"], f["ncury"]) for n, f in sent if n == 572]

    def test_a_monster_that_stands_still_comes_back_on_its_cell_or_the_nearest_free_one(self):
        # The trip's target came back on a random cell of the area, now and
        # then farther from the trip's cell than monsters beside the travel
        # NPC, so hang-up fought those instead.
        for player, cell in (((52, 16), (48, 22)), ((48, 22), (47, 21))):
            with self.subTest(player=player):
                w, sent = self.world(player)
                w._respawn(w.cfg["monsters"][0])
                self.assertEqual(self.sighted(sent), [cell])
        # Twice in a row from a neighbour: still beside its own cell.
        w, sent = self.world((48, 22))
        w._respawn(w.cfg["monsters"][0])
        moved = [c for c in w.creatures.values() if c.type_id == 1001][0]
        w.player = [52, 16]
        w._respawn(moved.spec)
        self.assertEqual(self.sighted(sent)[-1], (48, 22))

    def test_a_monster_that_comes_back_out_of_sight_is_shown_once_the_player_comes_near(self):
        # A respawn sent while the player stood 10 cells or more away was
        # dropped by the client at once and never shown again, also when the
        # player's flight (545) landed beside it.
        import repeatables
        w, sent = self.world((50, 12))
        w.repeatables = repeatables.Repeatables(w, {})
        w._respawn(w.cfg["monsters"][0])
        self.assertEqual(self.sighted(sent), [], "out of sight")
        flight = w.repeatables._change_map(["1000", "48", "22"])
        self.assertEqual([n for n, _ in flight], [545, 572])
        self.assertEqual(self.sighted(flight), [(48, 22)])
        # In sight when it comes back: shown at once.
        w, sent = self.world((48, 19))
        w._respawn(w.cfg["monsters"][0])
        self.assertEqual(self.sighted(sent), [(48, 22)])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Scripted test server: a game/login server and the HTTP services on loopback.

    server.py --scenario demo.json [--game-port 0] [--http-port 0]
              [--record received.jsonl] [--content DIR] [--keep-running]
              [--update DIR [--update-ver V] [--update-rate BYTES_PER_S]]

Prints one JSON line {"game": port, "http": port} on stdout once it listens,
then plays the scenario (scenario.py). Exit status: 0 when every step came to
pass and the client sent only well-formed packets, 1 when an expectation failed
or a packet was malformed, 2 when the scenario or the arguments are wrong.
With --keep-running (or "keep_running" in the scenario) it goes on serving
after the last step until it is stopped (SIGTERM or SIGINT).
"""

import argparse
import asyncio
import json
import os
import signal
import sys
import struct
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import packets  # noqa: E402
import inventory  # noqa: E402
import world  # noqa: E402
import roles  # noqa: E402
import tables  # noqa: E402
from fields import FieldError  # noqa: E402
from http_service import HttpService  # noqa: E402
from update_service import UpdateService  # noqa: E402
from scenario import Scenario, ScenarioError, field_mismatches  # noqa: E402


class Failure(Exception):
    pass


class Recorder:
    """JSON lines, one per event, flushed at once so a test may read them live."""

    def __init__(self, path, start):
        self.start = start
        self.file = open(path, "w", encoding="utf-8") if path else None

    def write(self, entry):
        line = dict(t_ms=int((time.monotonic() - self.start) * 1000))
        line.update(entry)
        if self.file:
            self.file.write(json.dumps(line, ensure_ascii=False) + "\n")
            self.file.flush()

    def close(self):
        # A request that arrives while the server ends is no longer recorded.
        if self.file:
            self.file.close()
            self.file = None


class Connection:
    def __init__(self, ident, reader, writer):
        self.id = ident
        self.reader = reader
        self.writer = writer
        self.cutter = packets.Cutter()
        self.closed_by_peer = False
        self.closed = False


class Arrival:
    def __init__(self, seq, conn, received, fields):
        self.seq = seq
        self.conn = conn
        self.received = received
        self.fields = fields


class Server:
    def __init__(self, args):
        self.args = args
        self.start = time.monotonic()
        self.recorder = Recorder(args.record, self.start)
        self.registry = tables.load()
        self.conns = []
        self.unclaimed = []        # connections no connect step has taken yet
        self.current = None
        self.inbox = []            # arrivals no step has taken yet
        self.http_hits = []
        self.seq = 0
        self.failures = []
        self.changed = None
        self.scenario = None
        self.world = None
        self.http_port = 0
        self.roles = None
        self.inventory = None

    # ---- events -----------------------------------------------------

    def _notify(self):
        self.changed.set()

    def fail(self, text):
        self.failures.append(text)
        self.recorder.write({"event": "fail", "reason": text})
        print("testserver: FAIL: %s" % text, file=sys.stderr, flush=True)
        self._notify()

    async def _serve_connection(self, reader, writer):
        conn = Connection(len(self.conns) + 1, reader, writer)
        conn.task = asyncio.current_task()
        self.conns.append(conn)
        self.unclaimed.append(conn)
        peer = writer.get_extra_info("peername")
        self.recorder.write({"event": "connect", "conn": conn.id,
                             "peer": "%s:%s" % peer[:2] if peer else ""})
        self._notify()
        try:
            while True:
                data = await reader.read(65536)
                if not data:
                    break
                try:
                    for received in conn.cutter.feed(data):
                        self._arrived(conn, received)
                except packets.StreamError as e:
                    self.fail("connection %d: %s; closing it" % (conn.id, e))
                    self._close(conn)
                    break
        except (ConnectionResetError, BrokenPipeError):
            pass
        if not conn.closed:
            conn.closed_by_peer = True
            self.recorder.write({"event": "close", "conn": conn.id, "by": "client"})
        conn.closed = True
        writer.close()
        self._notify()

    def _arrived(self, conn, received):
        entry = {"dir": "in", "conn": conn.id, "compressed": received.compressed,
                 "flag": received.flag, "wire_size": received.wire_size}
        fields = None
        if received.body is not None:
            number = received.number
            table = self.registry.by_number.get(number) if number is not None else None
            entry.update(number=number, cmd=received.body[0] if received.body else None,
                         subcmd=received.body[1] if len(received.body) > 1 else None,
                         size=len(received.body), body_hex=received.body.hex())
            if table is not None:
                entry["name"] = table.name
                try:
                    fields = self.registry.decode_body(received.body)
                    entry["fields"] = fields
                except FieldError as e:
                    received.problems.append("does not fit its table: %s" % e)
        if received.problems:
            entry["problems"] = received.problems
        self.recorder.write(entry)
        if received.problems:
            self.fail("connection %d, message %s: %s"
                      % (conn.id, received.number, "; ".join(received.problems)))
            return
        self.seq += 1
        if self.world is not None and received.number is not None:
            self.world.on_message(conn, received.number, fields)
        if self.roles is not None and received.number is not None:
            self.roles.on_message(conn, received.number, fields)
        if self.inventory is not None and received.number is not None:
            self.inventory.on_message(conn, received.number, fields)
        arrival = Arrival(self.seq, conn, received, fields)
        self.inbox.append(arrival)
        for reply in self.scenario.replies:
            if reply.number == received.number and reply.body_matches(received.body) and (
                    not reply.when or (fields is not None and not field_mismatches(
                        self.registry, self.registry.by_number[reply.number], reply.when, fields))):
                asyncio.ensure_future(self._reply(conn, reply))
        self._notify()

    async def _reply(self, conn, reply):
        try:
            await self._write(conn, reply.sends, "reply to %d" % reply.number)
        except Failure as f:
            self.fail(f.args[0])

    def _http_request(self, record):
        # Called on an HTTP thread; a request that ends after the loop has
        # stopped has nobody left to tell.
        try:
            self.loop.call_soon_threadsafe(self._http_arrived, record)
        except RuntimeError:
            pass

    def _http_arrived(self, record):
        self.recorder.write(record)
        self.http_hits.append(record)
        self._notify()

    # ---- actions ----------------------------------------------------

    @staticmethod
    def _body_of(data):
        """The body (message number and fields) of a packet as written, or
        None for bytes that are not one whole packet (a scenario's raw or
        broken bytes)."""
        try:
            length, _, flag = struct.unpack_from("<iBB", data)
            if flag:
                declared, = struct.unpack_from("<i", data, 6)
                body = zlib.decompress(data[10:10 + length])
                return body if len(body) == declared else None
            body = data[6:6 + length]
            return body if len(body) == length else None
        except (struct.error, zlib.error):
            return None

    def _script_text(self, body):
        """The command text of a script message (2329), for the record."""
        try:
            fields = self.registry.decode_body(body)
        except FieldError:
            return None
        return fields.get("text") if fields else None

    async def _write(self, conn, sends, why):
        if not sends:
            return
        if conn is None or conn.closed:
            raise Failure("%s: no open connection to send on" % why)
        for out in sends:
            entry = {"dir": "out", "conn": conn.id, "number": out.number,
                     "name": out.name, "compressed": out.compressed,
                     "wire_size": len(out.data)}
            # The body too, so that the client's tests can replay what the
            # roads' screens were sent (tools/testserver/road_messages.py).
            body = self._body_of(out.data)
            if body is not None:
                entry["body_hex"] = body.hex()
                if out.number == 2329:
                    text = self._script_text(body)
                    if text is not None:
                        entry["text"] = text
            self.recorder.write(entry)
        # One write, so that several messages of a step arrive together.
        conn.writer.write(b"".join(out.data for out in sends))
        try:
            await conn.writer.drain()
        except (ConnectionResetError, BrokenPipeError):
            raise Failure("%s: the client closed the connection before the send" % why) from None

    def _close(self, conn):
        if conn is not None and not conn.closed:
            conn.closed = True
            self.recorder.write({"event": "close", "conn": conn.id, "by": "server"})
            conn.writer.close()

    # ---- the steps --------------------------------------------------

    async def _wait_until(self, test, deadline, what):
        while True:
            if self.failures:
                raise Failure(None)
            result = test()
            if result:
                return result
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("%s did not come in time" % what)
            self.changed.clear()
            try:
                await asyncio.wait_for(self.changed.wait(), left)
            except asyncio.TimeoutError:
                pass

    async def _run_step(self, step, scenario_deadline):
        deadline = scenario_deadline
        if step.timeout_ms is not None:
            deadline = min(deadline, time.monotonic() + step.timeout_ms / 1000.0)
        label = step.label()
        if step.kind == "connect":
            await self._wait_until(lambda: bool(self.unclaimed), deadline, "%s: a connection" % label)
            self.current = self.unclaimed.pop(0)
        elif step.kind == "close":
            if self.current is None:
                raise Failure("%s: waits for a close but nothing is connected" % label)
            await self._wait_until(lambda: self.current.closed_by_peer, deadline,
                                   "%s: the client's close" % label)
        elif step.kind == "after":
            await asyncio.sleep(step.arg / 1000.0)
            if self.failures:
                raise Failure(None)
        elif step.kind == "message":
            arrival = await self._wait_until(
                lambda: next((a for a in self.inbox if a.received.number == step.arg), None),
                deadline, "%s: message %d" % (label, step.arg))
            self.inbox.remove(arrival)
            self.current = arrival.conn
            self._check(step, arrival)
        elif step.kind == "no_message":
            number, for_ms = step.arg
            end = min(deadline, time.monotonic() + for_ms / 1000.0)
            while time.monotonic() < end:
                if self.failures:
                    raise Failure(None)
                if any(a.received.number == number for a in self.inbox):
                    raise Failure("%s: message %d came although none was expected" % (label, number))
                self.changed.clear()
                try:
                    await asyncio.wait_for(self.changed.wait(), max(0.0, end - time.monotonic()))
                except asyncio.TimeoutError:
                    pass
            if any(a.received.number == number for a in self.inbox):
                raise Failure("%s: message %d came although none was expected" % (label, number))
        elif step.kind == "http":
            hit = await self._wait_until(
                lambda: next((h for h in self.http_hits if h["path"] == step.arg), None),
                deadline, "%s: HTTP request %s" % (label, step.arg))
            self.http_hits.remove(hit)
        await self._act(step)

    def _check(self, step, arrival):
        if not step.expect:
            return
        problems = []
        if "body_hex" in step.expect:
            want = step.expect["body_hex"].replace(" ", "").lower()
            if arrival.received.body.hex() != want:
                problems.append("body is %s, expected %s" % (arrival.received.body.hex(), want))
        if "fields" in step.expect:
            table = self.registry.by_number[step.arg]
            problems += field_mismatches(self.registry, table, step.expect["fields"], arrival.fields)
        if problems:
            raise Failure("%s: message %d: %s" % (step.label(), step.arg, "; ".join(problems)))

    async def _act(self, step):
        await self._write(self.current, step.sends, step.label())
        if step.close:
            self._close(self.current)

    async def _run_steps(self):
        deadline = time.monotonic() + self.scenario.timeout_ms / 1000.0
        for step in self.scenario.steps:
            try:
                await self._run_step(step, deadline)
            except Failure as f:
                if f.args[0] is not None:
                    self.fail(f.args[0])
                return False
        return not self.failures

    # ---- main -------------------------------------------------------

    async def main(self):
        self.loop = asyncio.get_running_loop()
        self.changed = asyncio.Event()
        args = self.args
        game = await asyncio.start_server(self._serve_connection, args.host, args.game_port)
        game_port = game.sockets[0].getsockname()[1]
        try:
            http = HttpService(args.host, args.http_port, self._http_request)
        except OSError as e:
            print("testserver: cannot listen for HTTP: %s" % e, file=sys.stderr)
            return 2
        self.http_port = http.port
        variables = {"game_port": game_port, "http_port": http.port, "host": args.host}
        try:
            with open(args.scenario, encoding="utf-8") as f:
                spec = json.load(f)
            self.scenario = Scenario(spec, self.registry, variables,
                                     os.path.dirname(os.path.abspath(args.scenario)))
            static = self.scenario.http.get("static")
            if args.content:
                static = args.content
            elif static:
                static = os.path.join(self.scenario.base_dir, static)
            update = None
            if args.update:
                update = UpdateService({"folder": os.path.abspath(args.update), "ver": args.update_ver,
                                        "rate_bytes_per_s": args.update_rate}, os.getcwd(), over_route=True)
            elif "update" in self.scenario.http:
                update = UpdateService(self.scenario.http["update"], self.scenario.base_dir)
            http.configure(self.scenario.http.get("routes", {}), static, variables, update)
            if self.scenario.world is not None:
                self.world = world.World(self, self.scenario.world)
                http.payment = self.world.payment
            if self.scenario.roles is not None:
                self.roles = roles.RoleBook(self, self.scenario.roles, game_port)
            if self.scenario.inventory is not None:
                self.inventory = inventory.Inventory(self, self.scenario.inventory)
        except (OSError, ValueError, ScenarioError) as e:
            print("testserver: %s: %s" % (args.scenario, e), file=sys.stderr)
            return 2
        http.start()
        self.recorder.write({"event": "listening", "game": game_port, "http": http.port})
        print(json.dumps({"game": game_port, "http": http.port}), flush=True)

        stop = asyncio.Event()
        for sig in (signal.SIGTERM, signal.SIGINT):
            self.loop.add_signal_handler(sig, stop.set)
        steps = asyncio.ensure_future(self._run_steps())
        stopper = asyncio.ensure_future(stop.wait())
        await asyncio.wait([steps, stopper], return_when=asyncio.FIRST_COMPLETED)
        if steps.done():
            ok = steps.result()
            if ok and (args.keep_running or self.scenario.keep_running):
                await stopper
        else:
            steps.cancel()
            self.fail("stopped before the last step")
        stopper.cancel()
        if self.world is not None:
            self.world.stop()
        for conn in self.conns:
            self._close(conn)
        game.close()
        readers = [c.task for c in self.conns if not c.task.done()]
        if readers:
            await asyncio.wait(readers, timeout=2)
        ok = not self.failures
        self.recorder.write({"event": "done", "ok": ok})
        http.stop()
        self.recorder.close()
        return 0 if ok else 1


def parse_args(argv):
    p = argparse.ArgumentParser(description="Scripted test server on loopback.")
    p.add_argument("--scenario", required=True, help="scenario JSON file")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--game-port", type=int, default=0, help="0 picks a free port")
    p.add_argument("--http-port", type=int, default=0, help="0 picks a free port")
    p.add_argument("--record", help="write every event as a JSON line to this file")
    p.add_argument("--content", help="folder served as static files (overrides the scenario)")
    p.add_argument("--update", help="folder of an update the launcher fetches (overrides the scenario)")
    p.add_argument("--update-ver", default="1", help="the version of that update")
    p.add_argument("--update-rate", type=int, default=0, help="bytes per second of its files (0: at once)")
    p.add_argument("--keep-running", action="store_true", help="serve on after the last step")
    return p.parse_args(argv)


def main(argv=None):
    args = parse_args(argv if argv is not None else sys.argv[1:])
    try:
        return asyncio.run(Server(args).main())
    except OSError as e:
        print("testserver: %s" % e, file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())

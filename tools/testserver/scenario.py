"""Scenarios: what the test server does and what it expects, step by step.

A scenario is a JSON object (see README.md for the full description):
    {
      "tables":   {"records": [...], "messages": [...]},   extra field tables
      "defaults": {"compressed": false},
      "timeout_ms": 30000,                                  the whole scenario
      "replies":  [{"on": {"message": 286}, "send": [...]}],  answered at any time
      "steps": [
        {"on": "connect", "timeout_ms": 2000, "send": [...]},
        {"on": {"message": 259}, "expect": {"fields": {"tokenlogin": 0}}, "send": [...]},
        {"on": {"after_ms": 500}, "send": [...]},
        {"on": {"no_message": 65534, "for_ms": 300}},
        {"on": "previous", "close": true},
        {"on": "close"},
        {"on": {"http": "/getUpdate.php"}}
      ],
      "http": {...}                                          see http_service.py
    }
Steps run in order; each waits for its event, checks it, then acts. Every wait
is an expectation: when it does not come within its timeout_ms (or the
scenario's), the scenario fails. A received message is matched by the first
step that waits for its number; messages nobody waits for are only recorded.

Texts in a scenario may name the listening ports: "$game_port", "$http_port"
and "$host" (alone, they give the value itself: a number for the ports;
inside a longer text, "${http_port}" is replaced by its digits).
"""

import json
import re

import packets
from fields import FieldError, hex_bytes

_VAR = re.compile(r"\$\{(\w+)\}|\$(\w+)")


class ScenarioError(ValueError):
    """A scenario that cannot be run as written."""


def substitute(value, variables):
    if isinstance(value, str):
        m = _VAR.fullmatch(value)
        if m and (m.group(1) or m.group(2)) in variables:
            return variables[m.group(1) or m.group(2)]

        def repl(mt):
            name = mt.group(1) or mt.group(2)
            return str(variables[name]) if name in variables else mt.group(0)
        return _VAR.sub(repl, value)
    if isinstance(value, list):
        return [substitute(v, variables) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, variables) for k, v in value.items()}
    return value


class Step:
    def __init__(self, index, kind, arg, timeout_ms, expect, sends, close, name):
        self.index = index
        self.kind = kind          # connect, close, previous, message, after, no_message, http
        self.arg = arg
        self.timeout_ms = timeout_ms
        self.expect = expect
        self.sends = sends
        self.close = close
        self.name = name

    def label(self):
        text = "step %d" % (self.index + 1)
        return text + (" (%s)" % self.name if self.name else "")


class Reply:
    def __init__(self, number, when, sends, body_has=None, body_lacks=None):
        self.number = number
        self.when = when
        self.sends = sends
        # Bytes the message body must hold, or must not hold (for messages
        # without a field table, such as the two forms of the login request).
        self.body_has = body_has
        self.body_lacks = body_lacks

    def body_matches(self, body):
        body = body or b""
        if self.body_has is not None and self.body_has not in body:
            return False
        return self.body_lacks is None or self.body_lacks not in body


class Scenario:
    def __init__(self, spec, registry, variables, base_dir="."):
        if not isinstance(spec, dict):
            raise ScenarioError("a scenario is a JSON object")
        self._known(spec, {"name", "tables", "defaults", "timeout_ms", "replies", "steps",
                           "http", "keep_running", "world", "roles", "inventory"}, "scenario")
        self.registry = registry
        self.base_dir = base_dir
        spec = substitute(spec, variables)
        self.name = spec.get("name", "")
        self.keep_running = bool(spec.get("keep_running", False))
        # A living world (world.py) that answers the player's moves, attacks and pick-ups.
        self.world = spec.get("world")
        self.roles = spec.get("roles")
        # The player's bag (inventory.py): the lists on entering and the answers about its items.
        self.inventory = spec.get("inventory")
        try:
            registry.load_json_tables(spec.get("tables", {}))
        except (FieldError, KeyError, TypeError) as e:
            raise ScenarioError("tables: %s" % e) from None
        defaults = spec.get("defaults", {})
        self._known(defaults, {"compressed"}, "defaults")
        self.default_compressed = bool(defaults.get("compressed", False))
        self.timeout_ms = spec.get("timeout_ms", 30000)
        if not isinstance(self.timeout_ms, (int, float)) or self.timeout_ms <= 0:
            raise ScenarioError("timeout_ms must be a positive number")
        self.http = spec.get("http", {})
        self._known(self.http, {"static", "routes", "update"}, "http")
        self.replies = [self._reply(i, r) for i, r in enumerate(spec.get("replies", []))]
        steps = spec.get("steps", [])
        if not isinstance(steps, list):
            raise ScenarioError("steps must be a list")
        self.steps = [self._step(i, s) for i, s in enumerate(steps)]

    @staticmethod
    def _known(obj, keys, where):
        if not isinstance(obj, dict):
            raise ScenarioError("%s must be an object" % where)
        unknown = set(obj) - keys
        if unknown:
            raise ScenarioError("%s: unknown keys %s" % (where, ", ".join(sorted(unknown))))

    def _number(self, key, where):
        if isinstance(key, int) and 0 <= key <= 0xFFFF:
            return key
        table = self.registry.lookup(key)
        if table is None:
            raise ScenarioError("%s: message %r is not declared" % (where, key))
        return table.number

    def _sends(self, items, where):
        if not isinstance(items, list):
            raise ScenarioError("%s: send must be a list" % where)
        return [self._outgoing(item, "%s send %d" % (where, i + 1)) for i, item in enumerate(items)]

    def _outgoing(self, item, where):
        self._known(item, {"message", "fields", "body_hex", "raw", "compressed", "flag",
                           "type", "declared_size"}, where)
        try:
            if "raw" in item:
                if len(item) != 1:
                    raise ScenarioError("%s: raw stands alone" % where)
                data = hex_bytes(item["raw"], where)
                return packets.Outgoing(data, packets.message_number(data[6:8]) if len(data) >= 8 else None,
                                "raw", None)
            if "body_hex" in item:
                if "message" in item or "fields" in item:
                    raise ScenarioError("%s: give body_hex or message, not both" % where)
                body = hex_bytes(item["body_hex"], where)
                if len(body) < 2:
                    raise ScenarioError("%s: a body starts with the two number bytes" % where)
                name = None
            elif "message" in item:
                body = self.registry.encode_body(item["message"], item.get("fields", {}))
                name = self.registry.lookup(item["message"]).name
            else:
                raise ScenarioError("%s: give message, body_hex or raw" % where)
        except FieldError as e:
            raise ScenarioError("%s: %s" % (where, e)) from None
        compressed = bool(item.get("compressed", self.default_compressed))
        if compressed:
            data = packets.encode_compressed(body, flag=item.get("flag", packets.CLIENT_FLAG),
                                             declared_size=item.get("declared_size"))
        else:
            if "declared_size" in item or "flag" in item:
                raise ScenarioError("%s: flag and declared_size belong to compressed packets" % where)
            data = packets.encode_plain(body, type_byte=item.get("type", 0))
        return packets.Outgoing(data, packets.message_number(body), name, compressed)

    def _reply(self, i, spec):
        where = "reply %d" % (i + 1)
        self._known(spec, {"on", "when", "send"}, where)
        on = spec.get("on")
        if not isinstance(on, dict) or set(on) != {"message"}:
            raise ScenarioError('%s: on must be {"message": N}' % where)
        when = spec.get("when", {})
        self._known(when, {"fields", "body_has", "body_lacks"}, where + " when")
        texts = {}
        for key in ("body_has", "body_lacks"):
            if key in when:
                if not isinstance(when[key], str) or not when[key]:
                    raise ScenarioError("%s: when %s must be a text" % (where, key))
                texts[key] = when[key].encode("gb2312")
        return Reply(self._number(on["message"], where), when.get("fields", {}),
                     self._sends(spec.get("send", []), where),
                     texts.get("body_has"), texts.get("body_lacks"))

    def _step(self, i, spec):
        where = "step %d" % (i + 1)
        self._known(spec, {"name", "on", "timeout_ms", "expect", "send", "close"}, where)
        on = spec.get("on", "previous")
        arg = None
        if on in ("connect", "close", "previous"):
            kind = on
        elif isinstance(on, dict) and set(on) == {"message"}:
            kind, arg = "message", self._number(on["message"], where)
        elif isinstance(on, dict) and set(on) == {"after_ms"}:
            kind, arg = "after", on["after_ms"]
            if not isinstance(arg, (int, float)) or arg < 0:
                raise ScenarioError("%s: after_ms must be a number of milliseconds" % where)
        elif isinstance(on, dict) and set(on) == {"no_message", "for_ms"}:
            kind, arg = "no_message", (self._number(on["no_message"], where), on["for_ms"])
        elif isinstance(on, dict) and set(on) == {"http"}:
            kind, arg = "http", on["http"]
        else:
            raise ScenarioError("%s: unknown event %s" % (where, json.dumps(on)))
        expect = spec.get("expect")
        if expect is not None:
            if kind != "message":
                raise ScenarioError("%s: expect belongs to a message step" % where)
            self._known(expect, {"fields", "body_hex"}, where + " expect")
            if "fields" in expect and self.registry.by_number.get(arg) is None:
                raise ScenarioError("%s: message %d has no table to check fields by" % (where, arg))
        timeout = spec.get("timeout_ms")
        if timeout is not None and (not isinstance(timeout, (int, float)) or timeout <= 0):
            raise ScenarioError("%s: timeout_ms must be a positive number" % where)
        return Step(i, kind, arg, timeout, expect, self._sends(spec.get("send", []), where),
                    bool(spec.get("close", False)), spec.get("name"))


def field_mismatches(registry, table, expected, actual, prefix=""):
    """Texts naming each expected field value that the decoded message lacks.
    Bytes fields compare as hex text without regard to case or spaces."""
    out = []
    by_name = {f.name: f for f in table.fields}
    for name, want in expected.items():
        path = prefix + name
        field = by_name.get(name)
        if field is None or name not in actual:
            out.append("%s is not a field of %s" % (path, table.name))
            continue
        have = actual[name]
        if field.type in ("record", "masked") and isinstance(want, dict) and isinstance(have, dict):
            out += field_mismatches(registry, registry.record_table(field.ref), want, have, path + ".")
        elif field.type == "records" and isinstance(want, list):
            if len(want) != len(have):
                out.append("%s has %d records, expected %d" % (path, len(have), len(want)))
            else:
                sub = registry.record_table(field.ref)
                for i, (w, h) in enumerate(zip(want, have)):
                    out += field_mismatches(registry, sub, w, h, "%s[%d]." % (path, i))
        elif field.type in ("f32", "f64") and isinstance(want, (int, float)):
            if abs(have - want) > 1e-6 * max(1.0, abs(want)):
                out.append("%s is %r, expected %r" % (path, have, want))
        elif field.type == "bytes" and isinstance(want, str):
            if have != want.replace(" ", "").lower():
                out.append("%s is %s, expected %s" % (path, have, want))
        elif have != want:
            out.append("%s is %r, expected %r" % (path, have, want))
    return out

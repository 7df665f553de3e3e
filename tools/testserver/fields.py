"""Field tables: messages and wire records declared once, field by field.

A message is declared by its number (cmd * 256 + subcmd) and the list of its
fields after the two number bytes, each a tuple (name, type[, size or args]):

    reg.message(258, "PreAuthDecoder", [
        ("fsvrver", "f32"),
        ("passkey", "bytes", 8),
        ("encodetype", "i32"),
        ("m_key", "bytes", 16),
    ])

Types: i8 u8 bool i16 u16 i32 u32 i64 u64 f32 f64, text(n) (GB2312, ended by a
zero byte inside its n bytes), bytes(n) (given and shown as hex text), and for
records of variable length:

    ("feature", "record", "stSimpleFeature")          a nested record
    ("roles", "records", "stSelectPlayerInfo", "Playercount")
                                                      counted records after the
                                                      fixed part; the count is
                                                      an earlier field
    ("str", "tailtext", "nSize")                      GB2312 text of exactly
                                                      nSize bytes (zero included)
    ("feature", "masked", "NewCreatureFeature", "mask", "nCount")
                                                      the fields of a record that
                                                      bit i of the earlier field
                                                      mask selects (i-th field),
                                                      in order; a selected text
                                                      goes as one length byte and
                                                      its bytes; nCount (optional)
                                                      is the number of fields

Counts of "records" and "tailtext", and the mask and count of "masked" (from
the fields given), are filled in when encoding unless given.
Everything is little-endian. Encoding refuses values that do not fit their
field instead of cutting them: a scenario that asks for an impossible message
is a mistake in the scenario, and silently sending something else would hide it.
"""

import struct

TEXT_CHARSET = "gb2312"

_SCALARS = {
    "i8": "<b", "u8": "<B", "bool": "<B",
    "i16": "<h", "u16": "<H",
    "i32": "<i", "u32": "<I",
    "i64": "<q", "u64": "<Q",
    "f32": "<f", "f64": "<d",
}


class FieldError(ValueError):
    """A table or a value that does not fit the declaration."""


class Field:
    def __init__(self, name, type_, size=None, ref=None, count=None, tally=None):
        self.name = name
        self.type = type_
        self.size = size      # fixed width in bytes, None for variable fields
        self.ref = ref        # record name for record/records/masked
        self.count = count    # count field name for records/tailtext, mask field for masked
        self.tally = tally    # masked: field with the number of selected fields, or None


class Table:
    """The fields of one message (number set) or one plain record (number None)."""

    def __init__(self, name, number, fields):
        self.name = name
        self.number = number
        self.fields = fields

    def fixed_size(self, registry):
        """Bytes of the fixed part (records nested by "record" included)."""
        total = 0
        for f in self.fields:
            if f.type == "record":
                total += registry.record_table(f.ref).fixed_size(registry)
            elif f.size is not None:
                total += f.size
        return total


def _parse_field(spec, owner):
    if isinstance(spec, dict):
        spec = [spec.get("name"), spec.get("type")] + (
            [spec["size"]] if "size" in spec else []) + (
            [spec["ref"]] if "ref" in spec else []) + (
            [spec["count"]] if "count" in spec else [])
    spec = list(spec)
    if len(spec) < 2 or not isinstance(spec[0], str) or not isinstance(spec[1], str):
        raise FieldError("%s: a field is (name, type, ...): %r" % (owner, spec))
    name, type_ = spec[0], spec[1]
    args = spec[2:]
    if type_ in _SCALARS:
        if args:
            raise FieldError("%s.%s: type %s takes no size" % (owner, name, type_))
        return Field(name, type_, struct.calcsize(_SCALARS[type_]))
    if type_ in ("text", "bytes"):
        if len(args) != 1 or not isinstance(args[0], int) or args[0] <= 0:
            raise FieldError("%s.%s: type %s needs a size above 0" % (owner, name, type_))
        return Field(name, type_, args[0])
    if type_ == "record":
        if len(args) != 1 or not isinstance(args[0], str):
            raise FieldError("%s.%s: record needs the record's name" % (owner, name))
        return Field(name, type_, None, ref=args[0])
    if type_ == "records":
        if len(args) != 2 or not all(isinstance(a, str) for a in args):
            raise FieldError("%s.%s: records needs the record's name and the count field" % (owner, name))
        return Field(name, type_, None, ref=args[0], count=args[1])
    if type_ == "tailtext":
        if len(args) != 1 or not isinstance(args[0], str):
            raise FieldError("%s.%s: tailtext needs the count field" % (owner, name))
        return Field(name, type_, None, count=args[0])
    if type_ == "masked":
        if len(args) not in (2, 3) or not all(isinstance(a, str) for a in args):
            raise FieldError("%s.%s: masked needs the record's name, the mask field and"
                             " optionally the count field" % (owner, name))
        return Field(name, type_, None, ref=args[0], count=args[1],
                     tally=args[2] if len(args) == 3 else None)
    raise FieldError("%s.%s: unknown type %r" % (owner, name, type_))


def _check_table(name, fields):
    seen = set()
    variable = False
    for f in fields:
        if f.name in seen:
            raise FieldError("%s: field %s declared twice" % (name, f.name))
        if variable and f.type not in ("records", "tailtext", "masked"):
            raise FieldError("%s.%s: fixed fields cannot follow a variable tail" % (name, f.name))
        for ref in (f.count, f.tally):
            if ref is None:
                continue
            counter = next((c for c in fields if c.name == ref), None)
            if counter is None or counter.name not in seen or counter.type not in (
                    "u8", "i8", "u16", "i16", "u32", "i32"):
                raise FieldError("%s.%s: count field %s must be an earlier integer field"
                                 % (name, f.name, ref))
            variable = True
        seen.add(f.name)


class Registry:
    """Messages by number and by name, and plain records by name."""

    def __init__(self):
        self.by_number = {}
        self.by_name = {}
        self.records = {}

    def message(self, number, name, fields):
        if not isinstance(number, int) or not 0 <= number <= 0xFFFF:
            raise FieldError("%s: message number %r is not 0..65535" % (name, number))
        parsed = [_parse_field(f, name) for f in fields]
        _check_table(name, parsed)
        if number in self.by_number:
            raise FieldError("message %d declared twice (%s and %s)"
                             % (number, self.by_number[number].name, name))
        if name in self.by_name:
            raise FieldError("message name %s declared twice" % name)
        table = Table(name, number, parsed)
        self.by_number[number] = table
        self.by_name[name] = table
        return table

    def record(self, name, fields):
        parsed = [_parse_field(f, name) for f in fields]
        _check_table(name, parsed)
        if name in self.records:
            raise FieldError("record %s declared twice" % name)
        table = Table(name, None, parsed)
        self.records[name] = table
        return table

    def record_table(self, name):
        table = self.records.get(name)
        if table is None:
            raise FieldError("unknown record %s" % name)
        return table

    def lookup(self, key):
        """A message table by number or name; None when not declared."""
        if isinstance(key, int):
            return self.by_number.get(key)
        if isinstance(key, str) and key.isdigit():
            return self.by_number.get(int(key))
        return self.by_name.get(key)

    def load_json_tables(self, spec):
        """Tables written in a scenario: {"records": [...], "messages": [...]}."""
        for r in spec.get("records", []):
            self.record(r["name"], r["fields"])
        for m in spec.get("messages", []):
            self.message(m["number"], m["name"], m["fields"])

    # ---- encoding ----------------------------------------------------

    def encode_body(self, key, values=None):
        """The body of a message: the two number bytes, then its fields."""
        table = self.lookup(key)
        if table is None:
            raise FieldError("message %r is not declared" % (key,))
        number = table.number
        return bytes([number >> 8, number & 0xFF]) + self.encode_fields(table, values or {})

    def encode_fields(self, table, values):
        unknown = set(values) - {f.name for f in table.fields}
        if unknown:
            raise FieldError("%s has no field %s" % (table.name, ", ".join(sorted(unknown))))
        values = dict(values)
        # Counts of variable tails follow from their values unless given.
        for f in table.fields:
            if f.type == "records" and f.count not in values:
                values[f.count] = len(values.get(f.name, []))
            elif f.type == "tailtext" and f.count not in values:
                values[f.count] = len(_encode_text_tail(values.get(f.name, ""), None, table, f))
            elif f.type == "masked":
                given = values.get(f.name) or {}
                sub = self.record_table(f.ref)
                if f.count not in values:
                    values[f.count] = _mask_of(sub, given, table, f)
                if f.tally is not None and f.tally not in values:
                    values[f.tally] = len(_selected(sub, values[f.count]))
        out = bytearray()
        for f in table.fields:
            out += self._encode_field(table, f, values.get(f.name), values)
        return bytes(out)

    def _encode_field(self, table, f, value, values):
        where = "%s.%s" % (table.name, f.name)
        if f.type in _SCALARS:
            if value is None:
                value = 0
            fmt = _SCALARS[f.type]
            try:
                if f.type in ("f32", "f64"):
                    return struct.pack(fmt, float(value))
                if f.type == "bool":
                    value = 1 if value else 0
                if isinstance(value, bool) or not isinstance(value, int):
                    raise FieldError("%s: %r is not an integer" % (where, value))
                return struct.pack(fmt, value)
            except struct.error:
                raise FieldError("%s: %r does not fit %s" % (where, value, f.type)) from None
        if f.type == "text":
            raw = _encode_text(value, where)
            if len(raw) >= f.size:
                raise FieldError("%s: text of %d bytes does not fit %d bytes with its zero"
                                 % (where, len(raw), f.size))
            return raw + bytes(f.size - len(raw))
        if f.type == "bytes":
            raw = _hex_bytes(value, where)
            if len(raw) > f.size:
                raise FieldError("%s: %d bytes do not fit %d" % (where, len(raw), f.size))
            return raw + bytes(f.size - len(raw))
        if f.type == "record":
            sub = self.record_table(f.ref)
            return self.encode_fields(sub, value or {})
        if f.type == "records":
            sub = self.record_table(f.ref)
            items = value or []
            if values[f.count] != len(items):
                raise FieldError("%s: count %s is %r but %d records are given"
                                 % (where, f.count, values[f.count], len(items)))
            return b"".join(self.encode_fields(sub, item) for item in items)
        if f.type == "tailtext":
            return _encode_text_tail(value or "", values[f.count], table, f)
        if f.type == "masked":
            return self._encode_masked(table, f, value or {}, values[f.count])
        raise FieldError("%s: cannot encode type %s" % (where, f.type))

    def _encode_masked(self, table, f, value, mask):
        sub = self.record_table(f.ref)
        unknown = set(value) - {g.name for g in sub.fields}
        if unknown:
            raise FieldError("%s.%s: %s has no field %s"
                             % (table.name, f.name, sub.name, ", ".join(sorted(unknown))))
        out = bytearray()
        for g in _selected(sub, mask):
            if g.type == "text":
                raw = _encode_text(value.get(g.name), "%s.%s.%s" % (table.name, f.name, g.name))
                if len(raw) > 255:
                    raise FieldError("%s.%s.%s: text of %d bytes does not fit a length byte"
                                     % (table.name, f.name, g.name, len(raw)))
                out += bytes([len(raw)]) + raw
            else:
                out += self._encode_field(sub, g, value.get(g.name), value)
        return bytes(out)

    # ---- decoding ----------------------------------------------------

    def decode_body(self, body):
        """Fields of a received body as a dict, or None when the number has no
        table. Raises FieldError when the bytes do not fit the table."""
        if len(body) < 2:
            raise FieldError("body of %d bytes has no message number" % len(body))
        table = self.by_number.get(body[0] * 256 + body[1])
        if table is None:
            return None
        values, used = self.decode_fields(table, body, 2)
        if used != len(body):
            raise FieldError("%s: %d bytes left after the fields" % (table.name, len(body) - used))
        return values

    def decode_fields(self, table, data, pos):
        values = {}
        for f in table.fields:
            where = "%s.%s" % (table.name, f.name)
            if f.type == "record":
                values[f.name], pos = self.decode_fields(self.record_table(f.ref), data, pos)
                continue
            if f.type == "records":
                count = values[f.count]
                if count < 0:
                    raise FieldError("%s: negative count %d" % (where, count))
                sub = self.record_table(f.ref)
                items = []
                for _ in range(count):
                    item, pos = self.decode_fields(sub, data, pos)
                    items.append(item)
                values[f.name] = items
                continue
            if f.type == "masked":
                values[f.name], pos = self._decode_masked(table, f, values[f.count], data, pos)
                continue
            size = values[f.count] if f.type == "tailtext" else f.size
            if size < 0 or pos + size > len(data):
                raise FieldError("%s: needs %d bytes at %d, the body has %d"
                                 % (where, size, pos, len(data)))
            chunk = data[pos:pos + size]
            pos += size
            if f.type in _SCALARS:
                v = struct.unpack(_SCALARS[f.type], chunk)[0]
                values[f.name] = bool(v) if f.type == "bool" else v
            elif f.type in ("text", "tailtext"):
                values[f.name] = _decode_text(chunk)
            else:
                values[f.name] = chunk.hex()
        return values, pos


    def _decode_masked(self, table, f, mask, data, pos):
        sub = self.record_table(f.ref)
        out = {}
        for g in _selected(sub, mask):
            where = "%s.%s.%s" % (table.name, f.name, g.name)
            if g.type == "text":
                if pos >= len(data):
                    raise FieldError("%s: needs its length byte at %d, the body has %d"
                                     % (where, pos, len(data)))
                n = data[pos]
                if pos + 1 + n > len(data):
                    raise FieldError("%s: needs %d bytes at %d, the body has %d"
                                     % (where, n, pos + 1, len(data)))
                out[g.name] = _decode_text(data[pos + 1:pos + 1 + n])
                pos += 1 + n
            else:
                one, pos = self.decode_fields(Table(sub.name, None, [g]), data, pos)
                out[g.name] = one[g.name]
        return out, pos


def _selected(record, mask):
    """The fields of a record that a mask selects: bit i stands for field i."""
    return [g for i, g in enumerate(record.fields) if i < 32 and (mask >> i) & 1]


def _mask_of(record, given, table, f):
    mask = 0
    for i, g in enumerate(record.fields):
        if g.name in given:
            if i >= 32:
                raise FieldError("%s.%s: %s is field %d, beyond a 32-bit mask"
                                 % (table.name, f.name, g.name, i))
            mask |= 1 << i
    return mask


def _encode_text(value, where):
    if value is None:
        return b""
    if not isinstance(value, str):
        raise FieldError("%s: %r is not a text" % (where, value))
    try:
        return value.encode(TEXT_CHARSET)
    except UnicodeEncodeError:
        raise FieldError("%s: %r has characters outside GB2312" % (where, value)) from None


def _encode_text_tail(value, count, table, f):
    raw = _encode_text(value, "%s.%s" % (table.name, f.name)) + b"\0"
    if count is None:
        return raw
    if count < len(raw):
        raise FieldError("%s.%s: count %d is shorter than the text and its zero (%d)"
                         % (table.name, f.name, count, len(raw)))
    return raw + bytes(count - len(raw))


def _decode_text(chunk):
    end = chunk.find(b"\0")
    if end >= 0:
        chunk = chunk[:end]
    # A text that is not GB2312 is still shown, so that the record tells what came.
    return chunk.decode(TEXT_CHARSET, errors="backslashreplace")


def _hex_bytes(value, where):
    if value is None:
        return b""
    if isinstance(value, (bytes, bytearray)):
        return bytes(value)
    if isinstance(value, list):
        try:
            return bytes(value)
        except (ValueError, TypeError):
            raise FieldError("%s: %r is not a list of bytes" % (where, value)) from None
    if isinstance(value, str):
        try:
            return bytes.fromhex(value)
        except ValueError:
            raise FieldError("%s: %r is not hex text" % (where, value)) from None
    raise FieldError("%s: %r is not bytes" % (where, value))


def hex_bytes(value, where="hex"):
    """Bytes from hex text (spaces allowed), a list of numbers or bytes."""
    return _hex_bytes(value, where)

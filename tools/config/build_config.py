#!/usr/bin/env python3
"""Builds the config containers of assets/config/ from their readable sources.

Sources (assets/src/config/ by default):
  strings.json        the global strings: {"section": {"index": "text", ...}, ...}
                      (indexes are whole numbers, negative ones allowed)
  tables/<name>.tsv   one configuration table per file, named like the table.
                      Line 1 names the columns as "name:kind" (kind int, real
                      or text), separated by tabs; every further line is a row
                      with one cell per column. An empty line is an empty row.
                      Text cells may use the escapes \\t, \\n and \\\\.
                      An empty int or real cell is stored as empty.
  *.xml               XML documents (worldmap.xml the world map layout,
                      actormotion.xml the creatures' motion timing), copied
                      unchanged.

Output (assets/config/ by default): string.bdf (the global strings),
tables.bdf (every table) and the XML documents. The container format is described
in docs/formats.md ("Config container"); texts are stored as GB2312.

  build_config.py [--src DIR] [--out DIR]       build
  build_config.py --check [--src DIR] [--out DIR]
                                                 fail when the output is stale
  build_config.py encode-script IN OUT           wrap a script file in the
                                                 container encoding
Python 3 standard library only. The output depends on nothing but the sources.
"""

import argparse
import json
import math
import os
import struct
import sys
import zlib

MAGIC = b"BDFC"
VERSION = 1
HEADER_SIZE = 64
INT_EMPTY = -(2 ** 31)
KINDS = {"int": (1, 4), "real": (2, 8), "text": (3, 4)}


class BuildError(Exception):
    """A source that cannot be built; the message names the file and the place."""


def gb(text, where):
    try:
        return text.encode("gb2312")
    except UnicodeEncodeError as e:
        raise BuildError(f"{where}: {text[e.start:e.end]!r} has no GB2312 form") from None


class Strings:
    """The string directory: each distinct text once, index 0 the empty text."""

    def __init__(self):
        self.index = {b"": 0}
        self.items = [b""]

    def add(self, text, where):
        raw = gb(text, where)
        i = self.index.get(raw)
        if i is None:
            i = len(self.items)
            self.index[raw] = i
            self.items.append(raw)
        return i


def unescape(cell):
    out, i = [], 0
    while i < len(cell):
        c = cell[i]
        if c == "\\" and i + 1 < len(cell):
            n = cell[i + 1]
            out.append({"t": "\t", "n": "\n", "\\": "\\"}.get(n, "\\" + n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def read_table(path):
    """(name, columns [(name, kind)], rows [list of cells or None])."""
    name = os.path.splitext(os.path.basename(path))[0]
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    lines = [l[:-1] if l.endswith("\r") else l for l in lines]
    if not lines or not lines[0]:
        raise BuildError(f"{path}:1: the first line must name the columns")
    columns = []
    seen = set()
    for spec in lines[0].split("\t"):
        col, _, kind = spec.partition(":")
        if not col or kind not in KINDS:
            raise BuildError(f"{path}:1: column {spec!r} must be name:int, name:real or name:text")
        if col in seen:
            raise BuildError(f"{path}:1: column {col!r} appears twice")
        seen.add(col)
        columns.append((col, kind))
    rows = []
    for no, line in enumerate(lines[1:], start=2):
        if line == "":
            rows.append(None)
            continue
        cells = line.split("\t")
        if len(cells) != len(columns):
            raise BuildError(f"{path}:{no}: {len(cells)} cells for {len(columns)} columns")
        row = []
        for (col, kind), cell in zip(columns, cells):
            where = f"{path}:{no}: column {col!r}"
            if kind == "text":
                row.append(unescape(cell))
            elif cell.strip() == "":
                row.append(None)
            elif kind == "int":
                try:
                    v = int(cell.strip())
                except ValueError:
                    raise BuildError(f"{where}: {cell!r} is not a whole number") from None
                if not (INT_EMPTY < v < 2 ** 31):
                    raise BuildError(f"{where}: {v} does not fit 32 bits")
                row.append(v)
            else:
                try:
                    v = float(cell.strip())
                except ValueError:
                    raise BuildError(f"{where}: {cell!r} is not a number") from None
                if math.isnan(v):
                    raise BuildError(f"{where}: NaN is reserved for an empty cell")
                row.append(v)
        rows.append(row)
    return name, columns, rows


def read_strings(path):
    """{section: [(index, text)] ascending}."""
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f, object_pairs_hook=_no_duplicates(path))
        except json.JSONDecodeError as e:
            raise BuildError(f"{path}:{e.lineno}: {e.msg}") from None
    if not isinstance(data, dict):
        raise BuildError(f"{path}: the top level must be an object of sections")
    sections = {}
    for section, entries in data.items():
        if not section or not isinstance(entries, dict):
            raise BuildError(f"{path}: section {section!r} must be a non-empty name with an object of texts")
        out = []
        for key, text in entries.items():
            try:
                index = int(key)
            except ValueError:
                raise BuildError(f"{path}: section {section!r}: index {key!r} is not a whole number") from None
            if not (-(2 ** 31) <= index < 2 ** 31):
                raise BuildError(f"{path}: section {section!r}: index {index} does not fit 32 bits")
            if not isinstance(text, str):
                raise BuildError(f"{path}: section {section!r} index {index}: the text must be a string")
            out.append((index, text))
        out.sort()
        for a, b in zip(out, out[1:]):
            if a[0] == b[0]:
                raise BuildError(f"{path}: section {section!r} has index {a[0]} twice")
        sections[section] = out
    return sections


def _no_duplicates(path):
    def hook(pairs):
        keys = set()
        for k, _ in pairs:
            if k in keys:
                raise BuildError(f"{path}: key {k!r} appears twice in one object")
            keys.add(k)
        return dict(pairs)

    return hook


def write_container(sections=None, tables=None, payload=None, source="container"):
    """The bytes of a container. sections: {name: [(index, text)]};
    tables: [(name, columns, rows)]; payload: bytes to store compressed."""
    sections = sections or {}
    tables = tables or []
    strings = Strings()

    sec_recs = []
    for name in sorted(sections):
        entries = [(i, strings.add(t, f"{source}: section {name!r} index {i}")) for i, t in sections[name]]
        sec_recs.append((strings.add(name, f"{source}: section name"), entries))

    tab_recs = []
    for name, columns, rows in sorted(tables, key=lambda t: t[0]):
        layout, offset = [], 0
        for col, kind in columns:
            code, width = KINDS[kind]
            layout.append((strings.add(col, f"{source}: table {name!r} column name"), code, offset))
            offset += width
        stride = offset
        body = bytearray()
        presence = bytearray((len(rows) + 7) // 8)
        for r, row in enumerate(rows):
            if row is None:
                body += bytes(stride)
                continue
            presence[r // 8] |= 1 << (r % 8)
            for (col, kind), v in zip(columns, row):
                if kind == "text":
                    body += struct.pack("<I", strings.add(v, f"{source}: table {name!r} row {r + 1} column {col!r}"))
                elif kind == "int":
                    body += struct.pack("<i", INT_EMPTY if v is None else v)
                else:
                    body += struct.pack("<d", math.nan if v is None else v)
        tab_recs.append((strings.add(name, f"{source}: table name"), layout, len(rows), stride, bytes(presence), bytes(body)))

    out = bytearray(HEADER_SIZE)

    def here():
        return len(out)

    text_bytes = bytearray()
    string_dir = bytearray()
    for raw in strings.items:
        string_dir += struct.pack("<II", len(text_bytes), len(raw))
        text_bytes += raw
    string_dir_off = here()
    out += string_dir
    text_off = here()
    out += text_bytes

    entry_offs = []
    for _, entries in sec_recs:
        entry_offs.append(here())
        for i, t in entries:
            out += struct.pack("<iI", i, t)
    section_dir_off = here()
    for (name, entries), off in zip(sec_recs, entry_offs):
        out += struct.pack("<III", name, len(entries), off)

    places = []
    for _, layout, _, _, presence, body in tab_recs:
        col_off = here()
        for name, code, offset in layout:
            out += struct.pack("<IB3xI", name, code, offset)
        presence_off = here()
        out += presence
        rows_off = here()
        out += body
        places.append((col_off, presence_off, rows_off))
    table_dir_off = here()
    for (name, layout, count, stride, _, _), (col_off, presence_off, rows_off) in zip(tab_recs, places):
        out += struct.pack("<7I", name, len(layout), col_off, count, stride, rows_off, presence_off)

    payload_off = payload_size = plain_size = 0
    if payload is not None:
        packed = zlib.compress(payload, 9)
        payload_off, payload_size, plain_size = here(), len(packed), len(payload)
        out += packed

    if len(out) >= 2 ** 32:
        raise BuildError(f"{source}: the container would exceed 4 GiB")
    struct.pack_into("<4sHHII", out, 0, MAGIC, VERSION, 0, len(out), 0)
    struct.pack_into("<12I", out, 16, len(strings.items), string_dir_off, text_off, len(text_bytes),
                     len(sec_recs), section_dir_off, len(tab_recs), table_dir_off,
                     payload_off, payload_size, plain_size, 0)
    struct.pack_into("<I", out, 12, zlib.crc32(out[16:]) & 0xFFFFFFFF)
    return bytes(out)


def build(src, out_dir):
    """{file name: bytes} of the whole output."""
    outputs = {}
    strings_path = os.path.join(src, "strings.json")
    outputs["string.bdf"] = write_container(sections=read_strings(strings_path), source=strings_path)
    table_dir = os.path.join(src, "tables")
    names = sorted(f for f in os.listdir(table_dir) if f.endswith(".tsv"))
    tables = [read_table(os.path.join(table_dir, f)) for f in names]
    outputs["tables.bdf"] = write_container(tables=tables, source=table_dir)
    # XML documents (the world map layout, the motion timing) go as they stand.
    for name in sorted(f for f in os.listdir(src) if f.endswith(".xml")):
        with open(os.path.join(src, name), "rb") as f:
            outputs[name] = f.read()
    return outputs


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    if argv is None:
        argv = sys.argv[1:]
    if argv and argv[0] == "encode-script":
        if len(argv) != 3:
            print("usage: build_config.py encode-script IN OUT", file=sys.stderr)
            return 2
        with open(argv[1], "rb") as f:
            data = write_container(payload=f.read(), source=argv[1])
        with open(argv[2], "wb") as f:
            f.write(data)
        return 0
    p = argparse.ArgumentParser(description="Build the config containers of assets/config/.")
    p.add_argument("--src", default=os.path.join(root, "assets", "src", "config"))
    p.add_argument("--out", default=os.path.join(root, "assets", "config"))
    p.add_argument("--check", action="store_true", help="fail when the output differs from the sources")
    args = p.parse_args(argv)
    try:
        outputs = build(args.src, args.out)
    except BuildError as e:
        print(f"build_config: {e}", file=sys.stderr)
        return 1
    stale = []
    for name, data in sorted(outputs.items()):
        path = os.path.join(args.out, name)
        current = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                current = f.read()
        if current == data:
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(args.out, exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
        print(f"wrote {path} ({len(data)} bytes)")
    if stale:
        print("build_config: stale, run tools/config/build_config.py: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

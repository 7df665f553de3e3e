#!/usr/bin/env python3
"""Builds the sample asset set under assets/ from its sources in assets/src/.

    build_assets.py [--src assets/src] [--out assets] [--check]

- src/textures/<pack>.regions -> out/textures/<pack>.vmpk; the pictures it
  names come from <pack>.py (its draw(folder) writes them) or lie beside it.
- src/fonts/<face>.glyphs -> out/fonts/<face>.vmpk and <face>.fnt.json; the
  glyph pictures come from <face>.py the same way.
- src/config/ -> out/config/ by tools/config/build_config.py (its build()).
- any other folder src/<f>/: each script's draw(folder) makes files that go to
  out/<f>/, and the other files are copied as they stand; a <name>.packs file
  there names kit packs of src/textures/ (one a line, # comments) whose built
  <pack>.vmpk also goes to out/<f>/, made by that pack's own unit; src/application/
  goes to the application folder itself (--app; the source tree when out is
  the source tree's assets/, else nowhere): the launcher's splash folder and
  module files.

Files are written only when their content changes, so a second run writes
nothing. With --check nothing is written and the exit status is 1 when some
output is missing or out of date.

The packs, fonts, the config and each picture script are independent units:
they run in parallel, one process each (--jobs, the machine's cores by
default). Each unit's record in out/.built/ names the source files it read
and the folders it listed (with their hashes) and the files it made; a unit
whose sources and outputs still match its record is not run again (--all
runs every unit). The records are checked in with the outputs, so a fresh
clone runs nothing until a source changes.
"""

import argparse
import hashlib
import importlib.util
import json
import multiprocessing
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bitmapfont  # noqa: E402
import pngio  # noqa: E402
import vmpk  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SPECIAL = ("textures", "fonts", "config")
PACK_LISTS = ".packs"
CONFIG_BUILDER = os.path.join(ROOT, "tools", "config", "build_config.py")
RECORDS = ".built"


def load_module(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def run_script(path, out_dir):
    """Runs the draw(out_dir) of a picture script."""
    module = load_module(path, "asset_" + os.path.basename(path)[:-3])
    if not hasattr(module, "draw"):
        raise vmpk.PackError("%s has no draw(folder)" % path)
    module.draw(out_dir)


def read_pack_list(path):
    """The pack names of a .packs file: one a line, blank lines and # comments skipped."""
    with open(path, encoding="utf-8") as f:
        lines = (line.split("#", 1)[0].strip() for line in f)
        return {line for line in lines if line}


def _digest(data):
    return hashlib.sha256(data).hexdigest()


def _file_digest(path):
    try:
        with open(path, "rb") as f:
            return _digest(f.read())
    except OSError:
        return None


def _ignored(path):
    return "__pycache__" in path.split(os.sep) or path.endswith((".pyc", "~"))


def _listing_digest(folder):
    try:
        names = sorted(n for n in os.listdir(folder) if not _ignored(n))
    except OSError:
        return None
    return _digest("\n".join(names).encode("utf-8"))


def _loaded_tools():
    """The builder's modules this process already holds: a unit's child
    process inherits them, so they are read before the unit is watched."""
    tools = os.path.join(ROOT, "tools") + os.sep
    files = set()
    for module in list(sys.modules.values()):
        path = getattr(module, "__file__", None)
        if path and os.path.realpath(path).startswith(tools):
            files.add(os.path.realpath(path))
    return files


class _Reads:
    """What a unit reads of the source tree, seen through the interpreter's
    audit events (files opened, folders listed), in the unit's own process."""

    def __init__(self, roots):
        self.roots = [os.path.realpath(r) + os.sep for r in roots]
        self.files = set()
        self.folders = set()

    def inside(self, path):
        if not isinstance(path, (str, bytes, os.PathLike)):
            return None
        path = os.path.realpath(os.fsdecode(path))
        if _ignored(path):
            return None
        return path if any((path + os.sep).startswith(r) for r in self.roots) else None

    def __call__(self, event, args):
        if event == "open":
            path = self.inside(args[0])
            if path and os.path.isfile(path):
                self.files.add(path)
        elif event in ("os.listdir", "os.scandir"):
            path = self.inside(args[0] if args else ".")
            if path and os.path.isdir(path):
                self.folders.add(path)


def _run_unit(job):
    """Runs one unit in a process of its own: (key, outputs, reads) with the
    outputs as (path, bytes) and reads as (files, folders) of the source tree."""
    builder, key, method, arg = job
    reads = _Reads([builder.src, os.path.join(ROOT, "tools")])
    reads.files |= _loaded_tools()
    sys.addaudithook(reads)  # the process runs this unit only
    outputs = getattr(builder, method)(arg)
    return key, outputs, (sorted(reads.files), sorted(reads.folders))


class Builder:
    def __init__(self, src, out, check, app=None, records=False, rerun=False, jobs=None):
        """records: keep a record of each unit in out/.built/ and skip the
        units whose record still holds (unless rerun)."""
        self.src = src
        self.out = out
        self.app = app
        self.check = check
        self.records = records
        self.rerun = rerun
        self.jobs = jobs or os.cpu_count() or 1
        self.changed = []
        self.ran = []
        self.pack_lists = []  # (the .packs file, the folder its packs also go to)

    def emit(self, path, data):
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if same:
            return
        self.changed.append(os.path.relpath(path, self.out))
        if not self.check:
            vmpk.write_if_changed(path, data)

    def drawn(self, folder, stem):
        """A scratch folder with what <stem>.py draws (empty when there is no script)."""
        scratch = tempfile.mkdtemp(prefix="assets_")
        script = os.path.join(folder, stem + ".py")
        if os.path.isfile(script):
            run_script(script, scratch)
        return scratch

    # --- the units: each returns its outputs as [(path, bytes)] ---

    def texture(self, name):
        folder = os.path.join(self.src, "textures")
        stem = name[:-len(".regions")]
        scratch = self.drawn(folder, stem)
        try:
            data = vmpk.build_from_list(os.path.join(folder, name), stem, [scratch])
        finally:
            shutil.rmtree(scratch)
        targets = [os.path.join(self.out, "textures")]
        targets += [target for path, target in self.pack_lists if stem in read_pack_list(path)]
        return [(os.path.join(target, stem + ".vmpk"), data) for target in targets]

    def font(self, name):
        folder = os.path.join(self.src, "fonts")
        stem = name[:-len(".glyphs")]
        scratch = self.drawn(folder, stem)
        try:
            settings, glyphs = bitmapfont.read_glyph_list(os.path.join(folder, name), [scratch])
        finally:
            shutil.rmtree(scratch)
        pack, font = bitmapfont.build(settings, glyphs)
        face = settings["face"]
        return [(os.path.join(self.out, "fonts", face + ".vmpk"), pack),
                (os.path.join(self.out, "fonts", face + ".fnt.json"), font.encode("utf-8"))]

    def config(self, folder):
        builder = load_module(CONFIG_BUILDER, "build_config")
        target = os.path.join(self.out, "config")
        try:
            outputs = builder.build(folder, target)
        except builder.BuildError as e:
            raise vmpk.PackError("config: %s" % e) from None
        return [(os.path.join(target, name), data) for name, data in sorted(outputs.items())]

    def script(self, spec):
        path, target = spec
        scratch = tempfile.mkdtemp(prefix="assets_")
        try:
            run_script(path, scratch)
            made = []
            for name in sorted(os.listdir(scratch)):
                with open(os.path.join(scratch, name), "rb") as f:
                    made.append((os.path.join(target, name), f.read()))
            return made
        finally:
            shutil.rmtree(scratch)

    def units(self):
        """(key, method, argument) of every unit, and the plain files copied as they stand."""
        units, copies = [], []
        self.pack_lists = []
        for kind, ending, method in (("textures", ".regions", "texture"), ("fonts", ".glyphs", "font")):
            folder = os.path.join(self.src, kind)
            for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
                if name.endswith(ending):
                    units.append(("%s-%s" % (kind, name[:-len(ending)]), method, name))
        folder = os.path.join(self.src, "config")
        if os.path.isdir(folder):
            units.append(("config", "config", folder))
        for dirpath, dirnames, filenames in os.walk(self.src):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and d != "__pycache__")
            rel = os.path.relpath(dirpath, self.src)
            if rel == "." or rel.split(os.sep)[0] in SPECIAL:
                continue
            parts = rel.split(os.sep)
            if parts[0] == "application":
                if self.app is None:
                    continue
                target = os.path.join(self.app, *parts[1:])
            else:
                target = os.path.join(self.out, rel)
            for name in sorted(filenames):
                path = os.path.join(dirpath, name)
                if name.endswith(".py"):
                    key = "script-" + os.path.join(rel, name[:-3]).replace(os.sep, "-")
                    units.append((key, "script", (path, target)))
                elif name.endswith(PACK_LISTS):
                    self.pack_lists.append((path, target))
                elif not _ignored(name):
                    copies.append((path, os.path.join(target, name)))
        packs = {key[len("textures-"):] for key, method, _ in units if method == "texture"}
        for path, _ in self.pack_lists:
            unknown = sorted(read_pack_list(path) - packs)
            if unknown:
                raise vmpk.PackError("%s: no pack %s in textures/" % (path, ", ".join(unknown)))
        return units, copies

    # --- the records ---

    def record_path(self, key):
        return os.path.join(self.out, RECORDS, key + ".json")

    def current(self, key):
        """Whether the unit's record still matches its sources and outputs."""
        try:
            with open(self.record_path(key), encoding="utf-8") as f:
                record = json.load(f)
            groups = (record["reads"], record["listed"], record["made"])
        except (OSError, ValueError, KeyError, TypeError):
            return False
        for group, digest in zip(groups, (_file_digest, _listing_digest, _file_digest)):
            if not isinstance(group, dict):
                return False
            for rel, expected in group.items():
                if digest(os.path.normpath(os.path.join(ROOT, rel))) != expected:
                    return False
        return True

    def write_record(self, key, outputs, reads):
        files, folders = reads

        def rel(p):
            return os.path.relpath(p, ROOT).replace(os.sep, "/")

        record = {
            "reads": {rel(p): _file_digest(p) for p in files},
            "listed": {rel(p): _listing_digest(p) for p in folders},
            "made": {rel(p): _digest(data) for p, data in outputs},
        }
        data = (json.dumps(record, indent=0, sort_keys=True) + "\n").encode("utf-8")
        vmpk.write_if_changed(self.record_path(key), data)

    def run(self):
        units, copies = self.units()
        trusted = self.records and not self.rerun
        jobs = [(self, key, method, arg) for key, method, arg in units if not (trusted and self.current(key))]
        results = []
        if jobs:
            # A fresh process for each unit: what it reads is its own, and
            # the scripts' module-level state never leaks between units.
            context = multiprocessing.get_context("fork")
            with context.Pool(min(self.jobs, len(jobs)), maxtasksperchild=1) as pool:
                results = pool.map(_run_unit, jobs, chunksize=1)
        for key, outputs, reads in sorted(results, key=lambda r: r[0]):
            self.ran.append(key)
            for path, data in outputs:
                self.emit(path, data)
            if self.records and not self.check:
                self.write_record(key, outputs, reads)
        for path, target in copies:
            with open(path, "rb") as f:
                self.emit(target, f.read())
        if self.records and not self.check:
            # The records of units whose sources are gone.
            folder = os.path.join(self.out, RECORDS)
            keys = {key for key, _, _ in units}
            for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
                if name.endswith(".json") and name[:-len(".json")] not in keys:
                    os.remove(os.path.join(folder, name))
        return self.changed


def main(argv=None):
    p = argparse.ArgumentParser(description="Build the sample assets from their sources.")
    p.add_argument("--src", default=os.path.join(ROOT, "assets", "src"))
    p.add_argument("--out", default=os.path.join(ROOT, "assets"))
    p.add_argument("--check", action="store_true", help="only tell whether the outputs are current")
    p.add_argument("--app", help="the application folder (default: the source tree, when --out is its assets/)")
    p.add_argument("--quiet", action="store_true")
    p.add_argument("--jobs", type=int, default=None, help="units run at once (default: the cores)")
    p.add_argument("--all", action="store_true", help="run every unit, whatever its record says")
    args = p.parse_args(argv)
    sys.dont_write_bytecode = True
    try:
        app = args.app
        if app is None and os.path.abspath(args.out) == os.path.join(ROOT, "assets"):
            app = ROOT
        changed = Builder(args.src, args.out, args.check, app, records=True, rerun=args.all,
                          jobs=args.jobs).run()
    except (OSError, vmpk.PackError, pngio.PngError, ValueError) as e:
        print("build_assets: %s" % e, file=sys.stderr)
        return 1
    for path in changed:
        if not args.quiet or args.check:
            print("%s %s" % ("out of date:" if args.check else "built", path))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())

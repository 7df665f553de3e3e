#!/usr/bin/env python3
"""Builds the sample asset set under assets/ from its sources in assets/src/.

    build_assets.py [--src assets/src] [--out assets] [--check]

- src/textures/<pack>.regions -> out/textures/<pack>.vmpk; the pictures it
  names come from <pack>.py (its draw(folder) writes them) or lie beside it.
- src/fonts/<face>.glyphs -> out/fonts/<face>.vmpk and <face>.fnt.json; the
  glyph pictures come from <face>.py the same way.
- src/config/ -> out/config/ by tools/config/build_config.py (its build()).
- any other folder src/<f>/: each script's draw(folder) makes files that go to
  out/<f>/, and the other files are copied as they stand; src/application/
  goes to the application folder itself (--app; the source tree when out is
  the source tree's assets/, else nowhere): the launcher's splash folder and
  module files.

Files are written only when their content changes, so a second run writes
nothing. With --check nothing is written and the exit status is 1 when some
output is missing or out of date.
"""

import argparse
import importlib.util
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
CONFIG_BUILDER = os.path.join(ROOT, "tools", "config", "build_config.py")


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


class Builder:
    def __init__(self, src, out, check, app=None):
        self.src = src
        self.out = out
        self.app = app
        self.check = check
        self.changed = []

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

    def textures(self):
        folder = os.path.join(self.src, "textures")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if not name.endswith(".regions"):
                continue
            stem = name[:-len(".regions")]
            scratch = self.drawn(folder, stem)
            try:
                data = vmpk.build_from_list(os.path.join(folder, name), stem, [scratch])
            finally:
                shutil.rmtree(scratch)
            self.emit(os.path.join(self.out, "textures", stem + ".vmpk"), data)

    def fonts(self):
        folder = os.path.join(self.src, "fonts")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if not name.endswith(".glyphs"):
                continue
            stem = name[:-len(".glyphs")]
            scratch = self.drawn(folder, stem)
            try:
                settings, glyphs = bitmapfont.read_glyph_list(os.path.join(folder, name), [scratch])
            finally:
                shutil.rmtree(scratch)
            pack, font = bitmapfont.build(settings, glyphs)
            face = settings["face"]
            self.emit(os.path.join(self.out, "fonts", face + ".vmpk"), pack)
            self.emit(os.path.join(self.out, "fonts", face + ".fnt.json"), font.encode("utf-8"))

    def config(self):
        folder = os.path.join(self.src, "config")
        if not os.path.isdir(folder):
            return
        builder = load_module(CONFIG_BUILDER, "build_config")
        target = os.path.join(self.out, "config")
        try:
            outputs = builder.build(folder, target)
        except builder.BuildError as e:
            raise vmpk.PackError("config: %s" % e) from None
        for name, data in sorted(outputs.items()):
            self.emit(os.path.join(target, name), data)

    def others(self):
        for dirpath, dirnames, filenames in os.walk(self.src):
            dirnames.sort()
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
                    scratch = tempfile.mkdtemp(prefix="assets_")
                    try:
                        run_script(path, scratch)
                        for made in sorted(os.listdir(scratch)):
                            with open(os.path.join(scratch, made), "rb") as f:
                                self.emit(os.path.join(target, made), f.read())
                    finally:
                        shutil.rmtree(scratch)
                elif not name.endswith((".pyc", "~")) and name != "__pycache__":
                    with open(path, "rb") as f:
                        self.emit(os.path.join(target, name), f.read())

    def run(self):
        self.textures()
        self.fonts()
        self.config()
        self.others()
        return self.changed


def main(argv=None):
    p = argparse.ArgumentParser(description="Build the sample assets from their sources.")
    p.add_argument("--src", default=os.path.join(ROOT, "assets", "src"))
    p.add_argument("--out", default=os.path.join(ROOT, "assets"))
    p.add_argument("--check", action="store_true", help="only tell whether the outputs are current")
    p.add_argument("--app", help="the application folder (default: the source tree, when --out is its assets/)")
    p.add_argument("--quiet", action="store_true")
    args = p.parse_args(argv)
    sys.dont_write_bytecode = True
    try:
        app = args.app
        if app is None and os.path.abspath(args.out) == os.path.join(ROOT, "assets"):
            app = ROOT
        changed = Builder(args.src, args.out, args.check, app).run()
    except (OSError, vmpk.PackError, pngio.PngError, ValueError) as e:
        print("build_assets: %s" % e, file=sys.stderr)
        return 1
    for path in changed:
        if not args.quiet or args.check:
            print("%s %s" % ("out of date:" if args.check else "built", path))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())

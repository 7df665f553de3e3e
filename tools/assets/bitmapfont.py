#!/usr/bin/env python3
"""Bitmap fonts from glyph pictures: a texture pack and its .fnt.json.

    bitmapfont.py glyphs.txt -o OUTDIR [--dir DIR]

The glyph list is text ("#" starts a comment): four settings, then one glyph
a line: its code point in decimal, its picture, and optionally xoffset,
yoffset and xadvance (xadvance defaults to the picture's width):

    face num_white
    size 24
    lineHeight 28
    base 22
    48  0.png
    46  dot.png  0 0 8

It writes OUTDIR/<face>.vmpk (one region per glyph, named by the picture's
file name without ".png") and OUTDIR/<face>.fnt.json.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pngio  # noqa: E402
import vmpk  # noqa: E402

SETTINGS = ("face", "size", "lineHeight", "base")


def read_glyph_list(path, dirs=()):
    """(settings, [(code point, region name, Image, xoffset, yoffset, xadvance)])."""
    search = list(dirs) + [os.path.dirname(os.path.abspath(path))]
    settings = {}
    glyphs = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] in SETTINGS:
            if len(words) != 2:
                raise vmpk.PackError("%s: %s takes one value" % (where, words[0]))
            settings[words[0]] = words[1] if words[0] == "face" else _int(words[1], where)
            continue
        if len(words) not in (2, 5):
            raise vmpk.PackError("%s: cannot read the line %r" % (where, line))
        code = _int(words[0], where)
        if not 0 < code <= 0x10FFFF:
            raise vmpk.PackError("%s: code point %d" % (where, code))
        if any(g[0] == code for g in glyphs):
            raise vmpk.PackError("%s: code point %d is given twice" % (where, code))
        image = pngio.load(vmpk._find(words[1], search, where))
        extra = [_int(w, where) for w in words[2:]]
        xoffset, yoffset, xadvance = extra if extra else (0, 0, image.width)
        region = os.path.splitext(os.path.basename(words[1]))[0]
        glyphs.append((code, region, image, xoffset, yoffset, xadvance))
    missing = [s for s in SETTINGS if s not in settings]
    if missing:
        raise vmpk.PackError("%s: missing %s" % (path, ", ".join(missing)))
    if not glyphs:
        raise vmpk.PackError("%s: no glyphs" % path)
    return settings, glyphs


def _int(text, where):
    try:
        return int(text)
    except ValueError:
        raise vmpk.PackError("%s: %r is not a number" % (where, text)) from None


def build(settings, glyphs, max_page=1024):
    """(pack bytes, font JSON text)."""
    face = settings["face"]
    pages, regions = vmpk.shelf_pack([(g[1], g[2]) for g in glyphs], max_page)
    pack = vmpk.write_pack([("%s_%d.png" % (face, i), pngio.encode(p)) for i, p in enumerate(pages)],
                           regions)
    chars = {}
    for code, region, _, xoffset, yoffset, xadvance in sorted(glyphs, key=lambda g: g[0]):
        chars[str(code)] = {"region": region, "xoffset": xoffset, "yoffset": yoffset,
                            "xadvance": xadvance}
    font = {"face": face, "size": settings["size"], "lineHeight": settings["lineHeight"],
            "base": settings["base"], "pack": face + ".vmpk", "chars": chars}
    return pack, json.dumps(font, indent=1, ensure_ascii=False) + "\n"


def build_to(list_path, out_dir, dirs=()):
    """Builds the font of a glyph list into out_dir; returns the files written."""
    settings, glyphs = read_glyph_list(list_path, dirs)
    pack, font = build(settings, glyphs)
    face = settings["face"]
    written = []
    for name, data in ((face + ".vmpk", pack), (face + ".fnt.json", font.encode("utf-8"))):
        path = os.path.join(out_dir, name)
        if vmpk.write_if_changed(path, data):
            written.append(path)
    return written


def main(argv=None):
    p = argparse.ArgumentParser(description="Build a bitmap font from glyph pictures.")
    p.add_argument("glyphs")
    p.add_argument("-o", "--out", required=True, help="output folder")
    p.add_argument("--dir", action="append", default=[], help="folder of the glyph pictures")
    args = p.parse_args(argv)
    try:
        build_to(args.glyphs, args.out, args.dir)
    except (OSError, vmpk.PackError, pngio.PngError) as e:
        print("bitmapfont: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

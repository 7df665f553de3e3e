#!/usr/bin/env python3
"""Texture packs (.vmpk, docs/formats.md): build, read and list.

    vmpk.py build regions.txt -o out.vmpk [--dir DIR] [--max-page 1024]
    vmpk.py list pack.vmpk

A region list is text, one entry a line ("#" starts a comment):

    logo          logo.png            a whole picture, packed onto a page
    page          ui_page.png         an explicit page, used as it stands ...
    btn_1         0 0 64 32           ... and rectangles on it
    icon          64 0 30 30 -1 -1 32 32   with a trim frame fx fy fw fh

Whole pictures are placed with a shelf packer onto pages named
"<pack>_<n>.png"; rectangles belong to the explicit page above them.
Pictures are looked up in --dir folders in the order given, then beside the list.
"""

import argparse
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pngio  # noqa: E402

MAGIC = b"VMPK"
VERSION = 1
I16_MAX = 32767


class PackError(ValueError):
    pass


class Region:
    def __init__(self, name, page, x, y, w, h, frame=(0, 0, 0, 0), rotated=0):
        self.name = name
        self.page = page
        self.x, self.y, self.w, self.h = x, y, w, h
        self.frame = tuple(frame)
        self.rotated = rotated

    def __eq__(self, other):
        return vars(self) == vars(other)

    def __repr__(self):
        return "Region(%r, page %d, %d,%d %dx%d, frame %r)" % (
            self.name, self.page, self.x, self.y, self.w, self.h, self.frame)


# ---- the container ----------------------------------------------------

def write_pack(pages, regions):
    """pages: [(name, image file bytes)]; regions: [Region]."""
    out = bytearray(MAGIC + struct.pack("<II", VERSION, len(pages)))
    for name, data in pages:
        raw = name.encode("utf-8")
        out += struct.pack("<I", len(raw)) + raw + struct.pack("<I", len(data)) + data
    out += struct.pack("<I", len(regions))
    names = set()
    for r in regions:
        raw = r.name.encode("utf-8")
        if r.name in names:
            raise PackError("region %s is named twice" % r.name)
        names.add(r.name)
        if not raw or len(raw) > 0xFFFF:
            raise PackError("region name %r cannot be stored" % r.name)
        if not 0 <= r.page < len(pages):
            raise PackError("region %s is on page %d of %d" % (r.name, r.page, len(pages)))
        values = (r.x, r.y, r.w, r.h) + r.frame
        if any(not -32768 <= v <= I16_MAX for v in values):
            raise PackError("region %s does not fit 16-bit numbers: %r" % (r.name, values))
        out += struct.pack("<H", len(raw)) + raw + struct.pack("<H", r.page)
        out += struct.pack("<8hB", *values, r.rotated)
    return bytes(out)


def read_pack(data, name="pack"):
    """(pages, regions) of a pack; refuses the whole pack when anything does not fit."""
    pos = 0

    def take(n, what):
        nonlocal pos
        if n < 0 or pos + n > len(data):
            raise PackError("%s: %s needs %d bytes at %d, %d are left"
                            % (name, what, n, pos, len(data) - pos))
        chunk = data[pos:pos + n]
        pos += n
        return chunk

    if take(4, "magic") != MAGIC:
        raise PackError("%s: not a texture pack" % name)
    version, page_count = struct.unpack("<II", take(8, "head"))
    if version != VERSION:
        raise PackError("%s: version %d" % (name, version))
    pages = []
    for i in range(page_count):
        n = struct.unpack("<I", take(4, "page name length"))[0]
        page_name = take(n, "page name").decode("utf-8")
        m = struct.unpack("<I", take(4, "page length"))[0]
        pages.append((page_name, take(m, "page %s" % page_name)))
    regions = []
    for i in range(struct.unpack("<I", take(4, "region count"))[0]):
        n = struct.unpack("<H", take(2, "region name length"))[0]
        region_name = take(n, "region name").decode("utf-8")
        page = struct.unpack("<H", take(2, "region page"))[0]
        values = struct.unpack("<8hB", take(17, "region %s" % region_name))
        if page >= len(pages):
            raise PackError("%s: region %s is on page %d of %d" % (name, region_name, page, len(pages)))
        if values[8] != 0:
            raise PackError("%s: region %s is rotated" % (name, region_name))
        regions.append(Region(region_name, page, *values[:4], frame=values[4:8]))
    if pos != len(data):
        raise PackError("%s: %d bytes after the last region" % (name, len(data) - pos))
    return pages, regions


# ---- packing pictures onto pages --------------------------------------

def shelf_pack(images, max_page=1024, padding=1):
    """images: [(name, Image)]. Returns ([page Image], [Region]) with the pictures
    placed on shelves, tallest first (names break ties so the result is stable)."""
    if not images:
        return [], []
    for name, img in images:
        if img.width > max_page or img.height > max_page:
            raise PackError("picture %s (%dx%d) is larger than a page of %d"
                            % (name, img.width, img.height, max_page))
    area = sum((img.width + padding) * (img.height + padding) for _, img in images)
    widest = max(img.width for _, img in images)
    width = 16
    while width < max_page and (width * width < area or width < widest):
        width *= 2
    width = min(width, max_page)
    order = sorted(images, key=lambda item: (-item[1].height, item[0]))
    placements = []   # (page, x, y, name, img)
    heights = [0]
    page, x, y, shelf = 0, 0, 0, 0
    for name, img in order:
        if x + img.width > width:
            x, y, shelf = 0, y + shelf + padding, 0
        if y + img.height > max_page:
            page += 1
            heights.append(0)
            x, y, shelf = 0, 0, 0
        placements.append((page, x, y, name, img))
        shelf = max(shelf, img.height)
        heights[page] = max(heights[page], y + img.height)
        x += img.width + padding
    pages = [pngio.Image(width, h) for h in heights]
    regions = []
    for page, x, y, name, img in placements:
        pages[page].paste(img, x, y)
        regions.append(Region(name, page, x, y, img.width, img.height))
    regions.sort(key=lambda r: r.name)
    return pages, regions


# ---- region lists -----------------------------------------------------

def _find(file_name, dirs, where):
    for d in dirs:
        path = os.path.join(d, file_name)
        if os.path.isfile(path):
            return path
    raise PackError("%s: picture %s not found in %s" % (where, file_name, ", ".join(dirs)))


def build_from_list(list_path, pack_name=None, dirs=(), max_page=1024):
    """The bytes of the pack that a region list describes."""
    pack_name = pack_name or os.path.splitext(os.path.basename(list_path))[0]
    search = list(dirs) + [os.path.dirname(os.path.abspath(list_path))]
    loose = []
    explicit = []   # [(page file name, Image, bytes, [Region without page index])]
    with open(list_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (list_path, number)
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "maxpage" and len(words) == 2:
            # A pack whose pictures must share one atlas may allow a larger packed page.
            try:
                max_page = int(words[1])
            except ValueError:
                raise PackError("%s: a page size expected: %s" % (where, line)) from None
            if not 16 <= max_page <= 4096:
                raise PackError("%s: page size %d is outside 16..4096" % (where, max_page))
        elif words[0] == "page" and len(words) == 2:
            path = _find(words[1], search, where)
            with open(path, "rb") as pf:
                data = pf.read()
            explicit.append((os.path.basename(words[1]), pngio.decode(data, path), data, []))
        elif len(words) == 2:
            loose.append((words[0], pngio.load(_find(words[1], search, where))))
        elif len(words) in (5, 9):
            if not explicit:
                raise PackError("%s: a rectangle needs a page line above it" % where)
            try:
                values = [int(w) for w in words[1:]]
            except ValueError:
                raise PackError("%s: numbers expected: %s" % (where, line)) from None
            _, img, _, rects = explicit[-1]
            x, y, w, h = values[:4]
            if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > img.width or y + h > img.height:
                raise PackError("%s: rectangle %d,%d %dx%d is outside the page (%dx%d)"
                                % (where, x, y, w, h, img.width, img.height))
            rects.append(Region(words[0], 0, x, y, w, h, frame=values[4:] or (0, 0, 0, 0)))
        else:
            raise PackError("%s: cannot read the line %r" % (where, line))
    packed_pages, packed_regions = shelf_pack(loose, max_page)
    # A packed page is the atlas the client looks up by the pack's own name
    # ("ui_base"); further pages get a number.
    pages = [(pack_name if i == 0 else "%s_%d" % (pack_name, i), pngio.encode(img))
             for i, img in enumerate(packed_pages)]
    regions = list(packed_regions)
    for file_name, _, data, rects in explicit:
        index = len(pages)
        pages.append((file_name, data))
        for r in rects:
            r.page = index
            regions.append(r)
    if not regions:
        raise PackError("%s: no regions" % list_path)
    return write_pack(pages, regions)


def write_if_changed(path, data):
    """Writes only when the content differs, so that builds stay idempotent.
    Returns True when the file was written."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    # A scratch name of its own: several builds may refresh the same file at once.
    fd, tmp = tempfile.mkstemp(prefix=".%s." % os.path.basename(path), dir=folder)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.remove(tmp)
        raise
    return True


def main(argv=None):
    p = argparse.ArgumentParser(description="Build or list texture packs.")
    sub = p.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("regions")
    b.add_argument("-o", "--out", required=True)
    b.add_argument("--dir", action="append", default=[], help="folder of the pictures")
    b.add_argument("--max-page", type=int, default=1024)
    l_ = sub.add_parser("list")
    l_.add_argument("pack")
    args = p.parse_args(argv)
    try:
        if args.command == "build":
            name = os.path.splitext(os.path.basename(args.out))[0]
            write_if_changed(args.out, build_from_list(args.regions, name, args.dir, args.max_page))
        else:
            with open(args.pack, "rb") as f:
                pages, regions = read_pack(f.read(), args.pack)
            for i, (name, data) in enumerate(pages):
                print("page %d %s %d bytes" % (i, name, len(data)))
            for r in regions:
                print("%s page %d %d %d %d %d frame %d %d %d %d"
                      % ((r.name, r.page, r.x, r.y, r.w, r.h) + r.frame))
    except (OSError, PackError, pngio.PngError) as e:
        print("vmpk: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

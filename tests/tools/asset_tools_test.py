"""Tests of the asset tools: PNG reading, texture packs, bitmap fonts and the
sample-set build."""

import json
import math
import os
import struct
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
sys.dont_write_bytecode = True

import bitmapfont  # noqa: E402
import build_assets  # noqa: E402
import drawing  # noqa: E402
import pngio  # noqa: E402
import vmpk  # noqa: E402


def filtered_png(rows, channels, colour_type, filters):
    """A PNG whose rows use the given filter types, written here by hand so the
    reader's unfiltering is checked against the PNG rules, not against itself."""
    width = len(rows[0]) // channels
    raw = bytearray()
    prev = bytes(len(rows[0]))
    for row, kind in zip(rows, filters):
        out = bytearray()
        for i, v in enumerate(row):
            a = row[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 0:
                pred = 0
            elif kind == 1:
                pred = a
            elif kind == 2:
                pred = b
            elif kind == 3:
                pred = (a + b) // 2
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            out.append((v - pred) & 0xFF)
        raw += bytes([kind]) + out
        prev = row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    head = struct.pack(">IIBBBBB", width, len(rows), 8, colour_type, 0, 0, 0)
    return (pngio.SIGNATURE + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def solid(w, h, colour):
    return drawing.canvas(w, h, colour)


class PngTest(unittest.TestCase):
    def test_every_row_filter_and_colour_type(self):
        rgb_rows = [bytes((x * 37 + y * 11) & 0xFF for x in range(12)) for y in range(5)]
        for colour_type, channels in ((2, 3), (6, 4), (0, 1)):
            with self.subTest(colour_type=colour_type):
                rows = [r[:channels * 3] for r in rgb_rows]
                img = pngio.decode(filtered_png(rows, channels, colour_type, [0, 1, 2, 3, 4]))
                self.assertEqual((img.width, img.height), (3, 5))
                for y, row in enumerate(rows):
                    for x in range(3):
                        px = row[x * channels:(x + 1) * channels]
                        want = {2: tuple(px) + (255,), 6: tuple(px), 0: (px[0],) * 3 + (255,)}
                        self.assertEqual(img.get(x, y), want[colour_type], (x, y))

    def test_written_pictures_read_back_and_bad_files_are_refused(self):
        img = solid(5, 3, (1, 2, 3, 4))
        drawing.fill_rect(img, 1, 1, 2, 1, (200, 100, 50, 255))
        back = pngio.decode(pngio.encode(img))
        self.assertEqual(back.pixels, img.pixels)
        data = pngio.encode(img)
        for bad in (b"GIF89a" + data[6:], data[:30], filtered_png([b"\x00" * 6], 3, 2, [0])[:-20]):
            with self.assertRaises(pngio.PngError):
                pngio.decode(bad)
        interlaced = bytearray(filtered_png([b"\x00" * 3], 3, 2, [0]))
        interlaced[28] = 1  # the interlace byte of IHDR
        with self.assertRaises(pngio.PngError):
            pngio.decode(bytes(interlaced))


class TexturePackTest(unittest.TestCase):
    def test_shelf_packer_places_every_picture_once_without_overlap(self):
        images = [("p%02d" % i, solid(10 + i * 7 % 40, 8 + i * 13 % 30, (i, 255 - i, i * 3 % 256, 255)))
                  for i in range(30)]
        pages, regions = vmpk.shelf_pack(images, max_page=128)
        self.assertGreater(len(pages), 1)  # 30 pictures do not fit one 128 page
        self.assertEqual(sorted(r.name for r in regions), sorted(n for n, _ in images))
        by_name = dict(images)
        for r in regions:
            page = pages[r.page]
            self.assertLessEqual(r.x + r.w, page.width)
            self.assertLessEqual(r.y + r.h, page.height)
            self.assertEqual(page.crop(r.x, r.y, r.w, r.h).pixels, by_name[r.name].pixels, r.name)
            for o in regions:
                if o is not r and o.page == r.page:
                    apart = (r.x + r.w <= o.x or o.x + o.w <= r.x or r.y + r.h <= o.y or o.y + o.h <= r.y)
                    self.assertTrue(apart, (r, o))
        with self.assertRaises(vmpk.PackError):
            vmpk.shelf_pack([("huge", solid(200, 10, (0, 0, 0, 255)))], max_page=128)

    def test_region_list_with_packed_and_explicit_pages(self):
        with tempfile.TemporaryDirectory() as d:
            pngio.save(solid(20, 10, (255, 0, 0, 255)), os.path.join(d, "red.png"))
            page = solid(64, 32, (0, 0, 255, 255))
            drawing.fill_rect(page, 32, 0, 32, 32, (0, 255, 0, 255))
            pngio.save(page, os.path.join(d, "sheet.png"))
            lst = os.path.join(d, "ui.regions")
            with open(lst, "w") as f:
                f.write("# test\nred red.png\npage sheet.png\nblue 0 0 32 32\n"
                        "green 32 0 30 30 -1 -1 32 32  # trimmed\n")
            pages, regions = vmpk.read_pack(vmpk.build_from_list(lst), "ui.vmpk")
            self.assertEqual([n for n, _ in pages], ["ui", "sheet.png"])
            with open(os.path.join(d, "sheet.png"), "rb") as f:
                self.assertEqual(pages[1][1], f.read())  # an explicit page goes in as it stands
            got = {r.name: r for r in regions}
            self.assertEqual(got["red"], vmpk.Region("red", 0, 0, 0, 20, 10))
            self.assertEqual(got["green"], vmpk.Region("green", 1, 32, 0, 30, 30, (-1, -1, 32, 32)))
            bad_lines = ["blue 0 0 32 32\n",                    # no page above it
                         "page sheet.png\nx 40 0 32 32\n",       # outside the page
                         "missing nothere.png\n",
                         "a red.png\na red.png\n",               # the same name twice
                         "page sheet.png\nx 0 0 a b\n",
                         "maxpage big\nred red.png\n",
                         "maxpage 8192\nred red.png\n"]
            for text in bad_lines:
                with self.subTest(text=text):
                    with open(lst, "w") as f:
                        f.write(text)
                    with self.assertRaises(vmpk.PackError):
                        vmpk.build_from_list(lst)

    def test_maxpage_keeps_a_large_set_on_one_page(self):
        with tempfile.TemporaryDirectory() as d:
            for n in range(3):
                pngio.save(solid(600, 600, (n * 80, 0, 0, 255)), os.path.join(d, "p%d.png" % n))
            lst = os.path.join(d, "big.regions")
            body = "".join("p%d p%d.png\n" % (n, n) for n in range(3))
            for head, names in (("", ["big", "big_1", "big_2"]), ("maxpage 2048\n", ["big"])):
                with open(lst, "w") as f:
                    f.write(head + body)
                pages, regions = vmpk.read_pack(vmpk.build_from_list(lst), "big.vmpk")
                self.assertEqual([n for n, _ in pages], names, head)
                self.assertEqual(len(regions), 3)

    def test_reader_refuses_every_truncation_and_trailing_bytes(self):
        pack = vmpk.write_pack([("p.png", pngio.encode(solid(2, 2, (9, 9, 9, 255))))],
                               [vmpk.Region("a", 0, 0, 0, 2, 2), vmpk.Region("b", 0, 1, 1, 1, 1)])
        self.assertEqual(len(vmpk.read_pack(pack)[1]), 2)
        for n in range(len(pack)):
            with self.assertRaises(vmpk.PackError, msg="cut at %d" % n):
                vmpk.read_pack(pack[:n])
        for bad in (pack + b"\0", b"VMPX" + pack[4:], pack[:4] + struct.pack("<I", 2) + pack[8:]):
            with self.assertRaises(vmpk.PackError):
                vmpk.read_pack(bad)


class BitmapFontTest(unittest.TestCase):
    def test_font_json_names_regions_of_its_pack(self):
        with tempfile.TemporaryDirectory() as d:
            for name in ("0", "1", "minus"):
                pngio.save(drawing.glyph({"minus": "-"}.get(name, name), 12, 18, (255, 255, 255, 255)),
                           os.path.join(d, name + ".png"))
            lst = os.path.join(d, "n.glyphs")
            with open(lst, "w") as f:
                f.write("face numbers\nsize 18\nlineHeight 20\nbase 18\n48 0.png\n49 1.png 1 2 9\n"
                        "45 minus.png\n")
            out = os.path.join(d, "out")
            bitmapfont.build_to(lst, out)
            with open(os.path.join(out, "numbers.fnt.json"), encoding="utf-8") as f:
                font = json.load(f)
            self.assertEqual((font["face"], font["size"], font["lineHeight"], font["base"], font["pack"]),
                             ("numbers", 18, 20, 18, "numbers.vmpk"))
            self.assertEqual(font["chars"]["49"], {"region": "1", "xoffset": 1, "yoffset": 2, "xadvance": 9})
            self.assertEqual(font["chars"]["48"]["xadvance"], 12)  # the picture's width
            with open(os.path.join(out, "numbers.vmpk"), "rb") as f:
                pages, regions = vmpk.read_pack(f.read())
            self.assertEqual({r.name for r in regions}, {c["region"] for c in font["chars"].values()})
            # A digit glyph has ink.
            one = next(r for r in regions if r.name == "1")
            page = pngio.decode(pages[one.page][1])
            self.assertTrue(any(page.crop(one.x, one.y, one.w, one.h).pixels[3::4]))
            for text in ("face x\nsize 1\nlineHeight 1\n48 0.png\n",            # no base
                         "face x\nsize 1\nlineHeight 1\nbase 1\n48 0.png\n48 1.png\n"):
                with self.subTest(text=text):
                    with open(lst, "w") as f:
                        f.write(text)
                    with self.assertRaises(vmpk.PackError):
                        bitmapfont.read_glyph_list(lst)


class IncrementalBuildTest(unittest.TestCase):
    """The units run in parallel and again only when what they read (found by
    watching them, not declared) or what they made changed."""

    PACK = ("import drawing, os, pngio\n"
            "def draw(out):\n"
            "    pngio.save(drawing.canvas(4, 4, (%d, 0, 0, 255)), os.path.join(out, 'dot.png'))\n")
    PICTURE = ("import os\n"
               "HERE = os.path.dirname(os.path.abspath(__file__))\n"
               "def draw(out):\n"
               "    with open(os.path.join(HERE, 'data.txt'), 'rb') as f:\n"
               "        data = f.read()\n"
               "    with open(os.path.join(out, 'copy.bin'), 'wb') as f:\n"
               "        f.write(data + bytes(len(os.listdir(HERE))))\n")

    def write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def write_two_packs(self, src):
        """Two texture packs, "a" and "b", of one red dot each."""
        for stem, red in (("a", 10), ("b", 20)):
            self.write(os.path.join(src, "textures", stem + ".py"), self.PACK % red)
            self.write(os.path.join(src, "textures", stem + ".regions"), "dot dot.png\n")

    def test_only_the_units_whose_sources_or_outputs_changed_run_again(self):
        with tempfile.TemporaryDirectory() as d:
            src, out = os.path.join(d, "src"), os.path.join(d, "out")
            self.write_two_packs(src)
            self.write(os.path.join(src, "other", "pic.py"), self.PICTURE)
            self.write(os.path.join(src, "other", "data.txt"), "one")

            def build(rerun=False):
                b = build_assets.Builder(src, out, check=False, records=True, rerun=rerun, jobs=3)
                b.run()
                return b
            everything = ["script-other-pic", "textures-a", "textures-b"]
            self.assertEqual(build().ran, everything)
            again = build()
            self.assertEqual((again.ran, again.changed), ([], []))

            self.write(os.path.join(src, "textures", "a.py"), self.PACK % 30)
            self.assertEqual(build().ran, ["textures-a"])
            self.write(os.path.join(src, "other", "data.txt"), "two")
            b = build()
            self.assertEqual(b.ran, ["script-other-pic"], "a file the script read")
            self.assertEqual(b.changed, [os.path.join("other", "copy.bin"), os.path.join("other", "data.txt")])
            self.write(os.path.join(src, "other", "new.txt"), "")
            self.assertEqual(build().ran, ["script-other-pic"], "a folder the script listed")

            made = os.path.join(out, "textures", "b.vmpk")
            with open(made, "rb") as f:
                good = f.read()
            with open(made, "wb") as f:
                f.write(b"edited by hand")
            b = build()
            self.assertEqual(b.ran, ["textures-b"], "an output that no longer matches its record")
            with open(made, "rb") as f:
                self.assertEqual(f.read(), good)
            self.assertEqual(build(rerun=True).ran, everything)
            os.remove(os.path.join(src, "textures", "b.regions"))
            self.assertEqual(build().ran, [])
            self.assertEqual(sorted(os.listdir(os.path.join(out, ".built"))),
                             ["script-other-pic.json", "textures-a.json"])

    def test_a_packs_list_places_kit_packs_built_by_their_own_unit(self):
        with tempfile.TemporaryDirectory() as d:
            src, out = os.path.join(d, "src"), os.path.join(d, "out")
            self.write_two_packs(src)
            self.write(os.path.join(src, "other", "kit.packs"), "# the kit\nb\n")

            def build():
                b = build_assets.Builder(src, out, check=False, records=True, jobs=2)
                b.run()
                return b
            self.assertEqual(build().ran, ["textures-a", "textures-b"])
            with open(os.path.join(out, "textures", "b.vmpk"), "rb") as f:
                kit = f.read()
            with open(os.path.join(out, "other", "b.vmpk"), "rb") as f:
                self.assertEqual(f.read(), kit)
            self.assertEqual(os.listdir(os.path.join(out, "other")), ["b.vmpk"], "the list itself is not copied")
            self.assertEqual(build().ran, [])
            self.write(os.path.join(src, "other", "kit.packs"), "a\nb\n")
            b = build()
            self.assertEqual(b.changed, [os.path.join("other", "a.vmpk")])
            self.write(os.path.join(src, "other", "kit.packs"), "c\n")
            with self.assertRaisesRegex(vmpk.PackError, "no pack c"):
                build()

    def test_a_failing_unit_fails_the_build_with_its_error(self):
        with tempfile.TemporaryDirectory() as d:
            src, out = os.path.join(d, "src"), os.path.join(d, "out")
            self.write(os.path.join(src, "textures", "a.regions"), "dot missing.png\n")
            self.write(os.path.join(src, "other", "pic.py"), "def draw(out):\n    pass\n")
            with self.assertRaises(vmpk.PackError):
                build_assets.Builder(src, out, check=False, records=True, jobs=2).run()
            self.assertFalse(os.path.exists(os.path.join(out, ".built", "textures-a.json")))


class SampleSetTest(unittest.TestCase):
    def test_build_is_idempotent_and_the_checked_in_set_is_current(self):
        # One full build from nothing: every output it makes must equal the
        # checked-in file byte for byte, which a build made in another run
        # wrote, so the build repeats itself and the set is current at once.
        src = os.path.join(ROOT, "assets", "src")
        with tempfile.TemporaryDirectory() as out:
            made = build_assets.Builder(src, out, check=False).run()
            self.assertIn(os.path.join("textures", "ui_base.vmpk"), made)
            self.assertIn(os.path.join("res_and", "textures", "ui_base.vmpk"), made, "a kit pack of a .packs list")
            stale = []
            for rel in made:
                with open(os.path.join(out, rel), "rb") as fresh:
                    try:
                        with open(os.path.join(ROOT, "assets", rel), "rb") as kept:
                            same = fresh.read() == kept.read()
                    except OSError:
                        same = False
                if not same:
                    stale.append(rel)
        self.assertEqual(stale, [], "run tools/assets/build_assets.py and commit assets/")

    def test_sample_packs_hold_the_pictures_the_kit_needs(self):
        with open(os.path.join(ROOT, "assets", "textures", "ui_base.vmpk"), "rb") as f:
            _, regions = vmpk.read_pack(f.read())
        names = {r.name for r in regions}
        wanted = {"btn_1", "btn_21", "checkbox_1", "checkbox_21", "btn_close_1", "slider_thumb_1"}
        wanted |= {"frame_%d" % i for i in range(1, 10)} | {"alert_bg_%d" % i for i in range(1, 10)}
        wanted |= {"progress_bg_%d" % i for i in range(1, 4)} | {"progress_fill_%d" % i for i in range(1, 4)}
        self.assertEqual(wanted - names, set())
        with open(os.path.join(ROOT, "assets", "textures", "demo.vmpk"), "rb") as f:
            _, regions = vmpk.read_pack(f.read())
        self.assertTrue({"logo", "button_1", "button_21", "panel_5"} <= {r.name for r in regions})

    def test_every_platform_pack_is_one_atlas(self):
        # The client looks a picture up in the atlas named after its pack: a
        # picture that spilled onto a second page ("itemicons_1") is never
        # found (the item icons vanished once the god-item frames grew).
        folder = os.path.join(ROOT, "assets", "res_and", "textures")
        spilled = []
        for name in sorted(os.listdir(folder)):
            if name.endswith(".vmpk"):
                with open(os.path.join(folder, name), "rb") as f:
                    pages, _ = vmpk.read_pack(f.read(), name)
                if [n for n, _ in pages] != [name[:-len(".vmpk")]]:
                    spilled.append("%s: %s" % (name, [n for n, _ in pages]))
        self.assertEqual(spilled, [])

    def test_every_layout_of_the_client_finds_its_atlas_in_the_platform_textures(self):
        # The client reads a dialog's atlas from its platform folder's textures
        # only: a pack built to assets/textures alone leaves that dialog without
        # a single picture (and without the frame that takes its taps).
        import re
        demo_only = {"kitdemo", "hudperiphery"}
        folder = os.path.join(ROOT, "assets", "src", "ui")
        missing = []
        for name in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(name)
            if ext.lower() != ".xml" or stem in demo_only:
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                found = re.search(r'<dialog[^>]*\satlas="([^"]+)"', f.read())
            if found and not os.path.isfile(os.path.join(ROOT, "assets", "res_and", "textures", found.group(1) + ".vmpk")):
                missing.append("%s: %s" % (name, found.group(1)))
        self.assertEqual(missing, [])

    def test_the_launcher_glow_fades_out_before_its_edges(self):
        # The glow is added onto the download bar: light left at its edges
        # shows as the rim of a box round it.
        for i in range(1, 6):
            img = pngio.load(os.path.join(ROOT, "assets", "launcher", "char_loding_%d_1.png" % i))
            alpha = lambda x, y: img.pixels[(y * img.width + x) * 4 + 3]
            rim = [alpha(x, y) for x in range(img.width) for y in (0, img.height - 1)]
            rim += [alpha(x, y) for y in range(img.height) for x in (0, img.width - 1)]
            with self.subTest(frame=i):
                self.assertLessEqual(max(rim), 8)
                self.assertGreater(max(img.pixels[3::4]), 200, "the core is bright")

    def test_a_sheen_leaves_no_hole_in_what_lies_under_it(self):
        # A translucent gradient over an opaque picture (the sheen of a box or
        # button) is laid over it: what is under the box must not show through.
        img = drawing.canvas(20, 10, (30, 20, 40, 255))
        drawing.gradient(img, 0, 0, 20, 10, (255, 255, 255, 60), (255, 255, 255, 0))
        drawing.gradient(img, 0, 0, 20, 10, (255, 255, 255, 60), (255, 255, 255, 0), vertical=False)
        self.assertEqual(min(img.pixels[3::4]), 255)
        self.assertGreater(img.pixels[0], 30, "the sheen brightens the top")
        # The alert box, whose top band showed the map and its names through,
        # is opaque inside, like every dialog's own background.
        with tempfile.TemporaryDirectory() as out:
            build_assets.load_module(os.path.join(ROOT, "assets", "src", "textures", "ui_alert.py"), "ui_alert").draw(out)
            box = pngio.load(os.path.join(out, "alert_bg_1.png"))
        inside = [box.pixels[(y * box.width + x) * 4 + 3] for y in range(12, box.height - 12) for x in range(12, box.width - 12)]
        self.assertEqual(min(inside), 255)

    def test_menus_and_lists_over_other_controls_are_opaque(self):
        # Pictures under a menu or list that opens over other controls: the
        # controls under them must not show through.
        cases = [("textures/ui_friend.py", "friend_panel_scale9"), ("textures/ui_market.py", "market_panel_scale9"),
                 ("textures/ui_bossext.py", "bossext_list_scale9"), ("textures/ui_bossext.py", "bossext_head_scale9"),
                 ("textures/ui_guild.py", "guild_panel_scale9"), ("textures/ui_periph.py", "periph_bg_scale9"),
                 ("textures/ui_bossext.py", "bossext_bg_scale9"), ("textures/ui_kfyz.py", "kfyz_dialog_scale9")]
        for script, picture in cases:
            with self.subTest(picture=picture), tempfile.TemporaryDirectory() as out:
                build_assets.load_module(os.path.join(ROOT, "assets", "src", script), "pictures").draw(out)
                img = pngio.load(os.path.join(out, picture + ".png"))
                middle = [img.pixels[(y * img.width + x) * 4 + 3] for y in range(img.height // 3, 2 * img.height // 3)
                          for x in range(img.width // 3, 2 * img.width // 3)]
                self.assertEqual(min(middle), 255)

    def test_every_dialogs_own_background_is_opaque(self):
        # The picture a layout lays under a whole dialog or side panel: the
        # dialog's own background, or else the first panel at its corner that
        # carries one. What lies under the dialog must not show through it.
        # Whole-screen layouts (scenes, the alert's cover) and status strips
        # lower than 100 over the scene have no window background of their own.
        import re
        attrs = lambda tag: dict(re.findall(r'(\w+)="([^"]*)"', tag))
        found = {}
        folder = os.path.join(ROOT, "assets", "ui")
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".Xml"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            head = re.search(r"<dialog\b[^>]*>", text)
            if not head:
                continue
            dialog = attrs(head.group(0))
            _, _, w, h = (int(v) for v in dialog["rect"].split(","))
            if (w, h) == (1366, 768) or h < 100:
                continue
            background = dialog if dialog.get("bgimageurl") else None
            at_corner = {""}
            for tag in [] if background else re.findall(r"<item\b[^>]*>", text):
                item = attrs(tag)
                if item.get("type") != "panel" or item.get("rect", "").split(",")[:2] != ["0", "0"] \
                        or item.get("parentid", "") not in at_corner:
                    break
                if item.get("bgimageurl"):
                    background = item
                    break
                at_corner.add(item.get("id"))
            if background:
                url, idx = background["bgimageurl"], background.get("bgimageidx", "")
                pieces = [url] if idx.startswith("#") or not idx else ["%s_%s" % (url, i) for i in idx.split(",")]
                found.setdefault((dialog["atlas"], tuple(pieces)), []).append(name)
        self.assertGreater(len(found), 20)
        packs = {}

        def picture(atlas, piece):
            # A picture missing from the dialog's atlas is looked for in the base atlas.
            for pack in (atlas, "ui_base"):
                if pack not in packs:
                    with open(os.path.join(ROOT, "assets", "textures", pack + ".vmpk"), "rb") as f:
                        pages, regions = vmpk.read_pack(f.read(), pack)
                    packs[pack] = ([pngio.decode(data, n) for n, data in pages], {r.name: r for r in regions})
                pages, regions = packs[pack]
                if piece in regions:
                    return pages[regions[piece].page], regions[piece]
            self.fail("%s holds no %s" % (atlas, piece))

        for (atlas, pieces), layouts in sorted(found.items()):
            # A frame in nine pieces: its middle piece is the inside; a single
            # picture's middle third is.
            piece, third = (pieces[8], False) if len(pieces) == 9 else (pieces[0], True)
            with self.subTest(picture=piece, layouts=layouts[:3]):
                page, r = picture(atlas, piece)
                xs = range(r.x + r.w // 3, r.x + 2 * r.w // 3) if third else range(r.x, r.x + r.w)
                ys = range(r.y + r.h // 3, r.y + 2 * r.h // 3) if third else range(r.y, r.y + r.h)
                self.assertEqual(min(page.pixels[(y * page.width + x) * 4 + 3] for y in ys for x in xs), 255)

    def test_pictures_that_stand_for_something_are_not_plain_boxes(self):
        # Pictures a player reads (a VIP level's cards, ...): their pack
        # names them and their middle holds a drawing, not one flat colour.
        cases = [("textures/ui_market.py", "vip_lvbg%d_%d" % (lv, k)) for lv in (1, 12) for k in (1, 2, 3)]
        cases += [("textures/ui_market.py", "firstdaily_title2_1")]
        cases += [("textures/ui_market.py", "firstdaily_amount%d_1" % n) for n in range(1, 6)]
        cases += [("textures/ui_yunopen.py", "yunOpen_title_1")]
        # The god furnace's current side, a claimed login day's stamp, the
        # hubs' own top icons and the team window's faces.
        cases += [("textures/ui_growth.py", "gf_current_1"), ("textures/ui_yunhub.py", "rewardHall_login_got_1")]
        cases += [("textures/ui_control.py", "control_icon_%s_1" % hub) for hub in ("qingdian", "jingcai", "baifu")]
        cases += [("textures/ui_friend.py", "teamicon_%d_1" % n) for n in range(1, 7)]
        drawn = {}
        for script, picture in cases:
            with self.subTest(picture=picture):
                with open(os.path.join(ROOT, "assets", "src", script[:-len(".py")] + ".regions"), encoding="utf-8") as f:
                    names = {line.split()[0] for line in f if line.strip() and not line.startswith("#")}
                self.assertTrue(picture in names, "%s names no %s" % (script, picture))
                if script not in drawn:
                    drawn[script] = tempfile.TemporaryDirectory()
                    build_assets.load_module(os.path.join(ROOT, "assets", "src", script), "pictures").draw(drawn[script].name)
                img = pngio.load(os.path.join(drawn[script].name, picture + ".png"))
                colours = {bytes(img.pixels[(y * img.width + x) * 4:(y * img.width + x) * 4 + 3])
                           for y in range(img.height // 4, 3 * img.height // 4) for x in range(img.width // 4, 3 * img.width // 4)}
                self.assertGreater(len(colours), 1)
        for folder in drawn.values():
            folder.cleanup()

    def test_the_guild_page_banners_keep_their_border_whole(self):
        # The boss and bonfire pages' banners: what they show stays inside
        # the gold border, which runs unbroken round the picture.
        with tempfile.TemporaryDirectory() as out:
            module = build_assets.load_module(os.path.join(ROOT, "assets", "src", "icon", "picture", "guild_ops.py"), "ops")
            module.draw(out)
            for name in ("guild_op1", "guild_op2"):
                with self.subTest(picture=name):
                    with open(os.path.join(out, name + ".jpg"), "rb") as f:
                        img = pngio.decode(f.read(), name)
                    edge = [(x, y) for x in range(img.width) for y in (0, 1, img.height - 2, img.height - 1)]
                    edge += [(x, y) for y in range(img.height) for x in (0, 1, img.width - 2, img.width - 1)]
                    off = [(x, y) for x, y in edge
                           if tuple(img.pixels[(y * img.width + x) * 4:(y * img.width + x) * 4 + 4]) != module.GOLD]
                    self.assertEqual(off[:5], [])

    def test_the_war_tabs_hold_a_mark_where_their_caption_leaves_room(self):
        # The war window shifts its tab captions right to leave their left
        # end to a mark: that end holds a drawing, not an empty square.
        with tempfile.TemporaryDirectory() as out:
            build_assets.load_module(os.path.join(ROOT, "assets", "src", "textures", "ui_kfyz.py"), "pictures").draw(out)
            for picture in ("kfyz_wartab_1", "kfyz_wartab_21"):
                with self.subTest(picture=picture):
                    img = pngio.load(os.path.join(out, picture + ".png"))
                    colours = {bytes(img.pixels[(y * img.width + x) * 4:(y * img.width + x) * 4 + 3])
                               for y in range(img.height // 4, 3 * img.height // 4) for x in range(8, 36)}
                    self.assertGreater(len(colours), 1)

    def test_the_turntable_wheels_sectors_can_be_told_apart(self):
        # The pointer stops on one of eight sectors: neighbouring sectors are
        # drawn in different colours, so a player sees where it stopped.
        with tempfile.TemporaryDirectory() as out:
            build_assets.load_module(os.path.join(ROOT, "assets", "src", "textures/ui_yunopen.py"), "pictures").draw(out)
            img = pngio.load(os.path.join(out, "yunOpen_wheel_1.png"))
            c = img.width / 2.0

            def at(angle):  # clockwise from the top, a third of the way out
                x = int(c + 0.3 * c * math.sin(angle))
                y = int(c - 0.3 * c * math.cos(angle))
                return bytes(img.pixels[(y * img.width + x) * 4:(y * img.width + x) * 4 + 4])

            for k in range(8):
                with self.subTest(sector=k):
                    middle = 2 * math.pi * (k + 0.5) / 8
                    self.assertNotEqual(at(middle), at(middle + 2 * math.pi / 8))
                    self.assertEqual(at(middle)[3], 255)

    def test_the_refine_check_box_leaves_room_for_its_row_label(self):
        # An attribute row places its label 4 units inside the check box's
        # picture: those columns must be clear, or the box covers the text.
        with tempfile.TemporaryDirectory() as out:
            build_assets.load_module(os.path.join(ROOT, "assets", "src", "textures", "ui_xilian.py"), "pictures").draw(out)
            for idx in ("1", "11"):
                img = pngio.load(os.path.join(out, "checkbox_%s.png" % idx))
                right = max(x for x in range(img.width) for y in range(img.height) if img.pixels[(y * img.width + x) * 4 + 3])
                self.assertLess(right, img.width - 4 - 2, "checkbox_" + idx)

    def test_the_launcher_glow_lights_the_end_of_the_fill(self):
        # The bar places the glow picture 90 to the left of the fill's end:
        # its light must be there, not ahead of the fill.
        for i in range(1, 6):
            img = pngio.load(os.path.join(ROOT, "assets", "launcher", "char_loding_%d_1.png" % i))
            column = [sum(img.pixels[(y * img.width + x) * 4 + 3] for y in range(img.height)) for x in range(img.width)]
            with self.subTest(frame=i):
                self.assertLessEqual(abs(column.index(max(column)) - 90), 4)

    def test_the_shadow_lies_under_the_feet_of_players_and_monsters(self):
        # A player's or NPC's shadow is placed with its top 20 above the drawn
        # position, a monster's centred 20 below it; a figure's feet stand 20
        # below the drawn position. The ellipse's middle row must meet the feet
        # in both placements.
        import creature_figures as figures
        with open(os.path.join(ROOT, "assets", "res_and", "textures", "creature_atlas.vmpk"), "rb") as f:
            pages, regions = vmpk.read_pack(f.read())
        shadow = next(r for r in regions if r.name == "shadow")
        page = pngio.decode(pages[shadow.page][1])
        rows = [sum(page.pixels[((shadow.y + y) * page.width + shadow.x + x) * 4 + 3] for x in range(shadow.w))
                for y in range(shadow.h)]
        middle = sum(y * a for y, a in enumerate(rows)) / sum(rows)
        human_feet = figures.HUMAN_FEET - figures.HUMAN_H / 2 - 5
        monster_feet = figures.MONSTER_FEET - figures.MONSTER_H / 2
        npc_feet = figures.NPC_FEET - figures.NPC_H / 2
        for kind, placed, feet in (("player", -20 + middle, human_feet), ("npc", -20 + middle, npc_feet),
                                   ("monster", -shadow.h / 2 + 20 + middle, monster_feet)):
            with self.subTest(kind=kind):
                self.assertLessEqual(abs(placed - feet), 4, "shadow middle %.1f, feet %.1f" % (placed, feet))


if __name__ == "__main__":
    unittest.main()

"""The sample layouts' animations find every frame in their dialog's atlas,
and the pictures that the sample tables and the test server name exist.

An animation draws nothing when a frame name is missing from the atlas, and
nothing complains at run time: a base name written with its own trailing "_"
(frames "x__1") left a dozen of them blank."""
import glob
import os
import sys
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def atlas_names(atlas):
    path = os.path.join(ROOT, "assets", "src", "textures", atlas + ".regions")
    if not os.path.exists(path):
        return None
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and not line.startswith("maxpage"):
                names.add(line.split()[0])
    return names


def frame_names(base, idx):
    # A whole number n means frames base_1 .. base_n; a list names each one.
    if idx.isdigit():
        return ["%s_%d" % (base, i) for i in range(1, int(idx) + 1)]
    if idx:
        return ["%s_%s" % (base, i) for i in idx.split(",") if i]
    return [base]


class LayoutAnimationsTest(unittest.TestCase):
    def test_every_animation_frame_is_in_its_atlas(self):
        missing = []
        checked = 0
        for path in sorted(glob.glob(os.path.join(ROOT, "assets", "ui", "*.Xml"))):
            root = ET.parse(path).getroot()
            dialog = root if root.get("atlas") is not None else root.find(".//dialog")
            atlas = dialog.get("atlas", "") if dialog is not None else ""
            for item in root.iter("item"):
                base = item.get("bgimageurl") or ""
                if item.get("type") != "animation" or not base:
                    continue
                own = atlas
                if ":" in base:
                    own, base = base.split(":")[:2]
                names = atlas_names(own)
                if names is None:
                    continue
                checked += 1
                for frame in frame_names(base, item.get("bgimageidx") or ""):
                    if frame not in names:
                        missing.append("%s item %s: %s not in %s" % (os.path.basename(path), item.get("id"), frame, own))
        self.assertGreater(checked, 0)
        self.assertEqual(missing, [])


class LayoutBarsTest(unittest.TestCase):
    def test_a_bar_has_its_fill_pictures_and_a_track_under_it(self):
        # A bar whose picture is its track shows a dark stub and no fill.
        for layout, bar, atlas in (("vip", "16", "ui_market"), ("guildDialog", "294", "ui_guild")):
            root = ET.parse(os.path.join(ROOT, "assets", "ui", layout + ".Xml")).getroot()
            items = list(root.iter("item"))
            index = next(i for i, it in enumerate(items) if it.get("id") == bar)
            item = items[index]
            names = atlas_names(atlas)
            with self.subTest(layout=layout, bar=bar):
                for frame in frame_names(item.get("bgimageurl"), item.get("bgimageidx")):
                    self.assertIn(frame, names)
                self.assertTrue(any(it.get("type") == "panel" and it.get("rect") == item.get("rect") and it.get("bgimageurl")
                                    for it in items[:index]), "no track under the bar")


class LayoutShopSheetsTest(unittest.TestCase):
    def test_a_mystery_shop_sheet_shows_whole_lines_of_cards_inside_its_dialog(self):
        # The goods cards stand in two columns, 182 apart: a sheet that ends
        # inside the second line shows that line cut in half.
        line = 182
        for layout, page, sheet in (("festival", "327", "109"), ("wonderful", "415", "108"), ("hundredSer", "306", "109")):
            root = ET.parse(os.path.join(ROOT, "assets", "ui", layout + ".Xml")).getroot()
            items = {it.get("id"): it for it in root.iter("item")}
            rect = lambda cid: [int(v) for v in items[cid].get("rect").split(",")]
            px, py, pw, ph = rect(page)
            sx, sy, sw, sh = rect(sheet)
            frame = [int(v) for v in root.get("rect").split(",")]
            with self.subTest(layout=layout):
                self.assertEqual(items[sheet].get("parentid"), page)
                self.assertGreaterEqual(sh, 2 * line)
                self.assertLess(sh % line, line - 176, "the last line's card is cut")
                self.assertLessEqual(sy + sh, ph)
                self.assertLessEqual(py + ph, frame[3])



def table_rows(name):
    """The rows of a sample client table (a .tsv whose head names its columns)."""
    with open(os.path.join(ROOT, "assets", "src", "config", "tables", name + ".tsv"), encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    columns = [c.split(":")[0] for c in lines[0]]
    return [dict(zip(columns, row + [""] * (len(columns) - len(row)))) for row in lines[1:]]


def drawn_middle(png):
    """The colours of a picture's middle half."""
    import pngio
    img = pngio.decode(png)
    return {bytes(img.pixels[(y * img.width + x) * 4:(y * img.width + x) * 4 + 3])
            for y in range(img.height // 4, 3 * img.height // 4) for x in range(img.width // 4, 3 * img.width // 4)}


class HubPicturesTest(unittest.TestCase):
    """A hub kind without its picture leaves the banner's place above the
    kind's page empty."""

    def setUp(self):
        sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

    def test_every_kind_of_the_festival_family_shows_its_banner(self):
        import vmpk
        for table in ("clientdb_yunFestival_tbl", "clientdb_yunWonderful_tbl", "clientdb_yunHundredSer_tbl"):
            for row in table_rows(table):
                with self.subTest(table=table, kind=row["id"]):
                    op = row["op"]
                    self.assertTrue(op, "no picture")
                    path = os.path.join(ROOT, "assets", "icon", "yunActOp", op + ".vmpk")
                    self.assertTrue(os.path.isfile(path), path)
                    with open(path, "rb") as f:
                        pages, regions = vmpk.read_pack(f.read(), op)
                    self.assertEqual([r.name for r in regions], [op])
                    self.assertGreater(len(drawn_middle(pages[0][1])), 1, "a plain box")

    def test_the_merge_hub_and_the_open_server_hub_find_their_banners(self):
        for row in table_rows("clientdb_yunMergeSer_tbl"):
            with self.subTest(hub="merge", kind=row["id"]):
                self.assertTrue(os.path.isfile(os.path.join(ROOT, "assets", "icon", "picture", row["op"] + ".jpg")))
        names = atlas_names("ui_yunopen")
        for row in table_rows("clientdb_yunOpenSer_tbl"):
            with self.subTest(hub="open-server", kind=row["id"]):
                self.assertIn(row["titleBg"] + "_1", names)


class TopIconsTest(unittest.TestCase):
    def test_the_test_servers_top_icons_have_pictures_of_their_own(self):
        # Each hub's icon in the HUD's top rows shows its own picture: icons
        # that borrowed another hub's could not be told apart.
        sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))
        import json
        import world
        sets = {"world.py": world.DEFAULT["icons"]}
        for path in sorted(glob.glob(os.path.join(ROOT, "tools", "testserver", "scenarios", "*.json"))):
            with open(path, encoding="utf-8") as f:
                cfg = json.load(f)
            icons = cfg.get("icons") or cfg.get("world", {}).get("icons")
            if icons:
                sets[os.path.basename(path)] = icons
        names = atlas_names("ui_control")
        self.assertIn("eventhubs.json", sets)
        for where, records in sets.items():
            with self.subTest(scenario=where):
                pictures = [r.split("=")[2] for r in records]
                self.assertEqual([p for p in pictures if p + "_1" not in names], [])
                self.assertEqual(len(set(pictures)), len(pictures), "two icons share a picture")


if __name__ == "__main__":
    unittest.main()

"""The sample layouts' animations find every frame in their dialog's atlas.

An animation draws nothing when a frame name is missing from the atlas, and
nothing complains at run time: a base name written with its own trailing "_"
(frames "x__1") left a dozen of them blank."""
import glob
import os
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


if __name__ == "__main__":
    unittest.main()

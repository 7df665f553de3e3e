"""The ground items' pack: "dropout_<icon>" for every icon of the item slot
pictures, half their size (an item lying on a map cell), with a soft shadow
under it. Drawn from the same shapes as the item slot's icons."""

import importlib.util
import os
import shutil
import tempfile

import drawing
import pngio
import vmpk

ICON_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "textures", "itemicons.py")


def half(img):
    """Every 2 x 2 block of pixels averaged into one."""
    out = pngio.Image(img.width // 2, img.height // 2)
    for y in range(out.height):
        for x in range(out.width):
            acc = [0, 0, 0, 0]
            for dy in (0, 1):
                for dx in (0, 1):
                    p = img.get(2 * x + dx, 2 * y + dy)
                    for i in range(4):
                        acc[i] += p[i] * (p[3] if i < 3 else 255)
            a = acc[3] // (4 * 255)
            i = (y * out.width + x) * 4
            out.pixels[i:i + 4] = bytes([acc[0] // max(1, acc[3] // 255), acc[1] // max(1, acc[3] // 255),
                                         acc[2] // max(1, acc[3] // 255), a])
    return out


def ground(icon):
    """40 x 56, centred on the cell's centre: the item lies in the lower half,
    so the name label above the centre does not cover it."""
    img = drawing.canvas(40, 56)
    for r, alpha in ((15, 40), (12, 60), (9, 80)):
        drawing.circle(img, 20, 50, r / 1.5, (0, 0, 0, alpha))
    small = half(icon)
    for y in range(small.height):
        for x in range(small.width):
            p = small.get(x, y)
            if p[3]:
                drawing.blend(img, x + 4, y + 22, p[:3] + (255,), p[3] / 255.0)
    return img


def draw(out):
    spec = importlib.util.spec_from_file_location("itemicons_for_ground", ICON_SOURCE)
    icons = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(icons)
    scratch = tempfile.mkdtemp(prefix="grounditem_")
    try:
        lines = []
        for number in sorted(icons.ICONS):
            kind, colour = icons.ICONS[number]
            name = "dropout_%d" % number
            pngio.save(ground(icons.icon(kind, colour + (255,) if len(colour) == 3 else colour)),
                       os.path.join(scratch, name + ".png"))
            lines.append("%s %s.png" % (name, name))
        listing = os.path.join(scratch, "grounditem.regions")
        with open(listing, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        data = vmpk.build_from_list(listing, "grounditem", [scratch])
    finally:
        shutil.rmtree(scratch)
    with open(os.path.join(out, "grounditem.vmpk"), "wb") as f:
        f.write(data)

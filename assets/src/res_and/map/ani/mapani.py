"""The gate animation: eight frames "mapani0_1" .. "mapani0_8" of a glowing
ring that swells and fades, in one pack (mapani.vmpk)."""

import os

import drawing
import pngio
import vmpk


def frame(i):
    img = drawing.canvas(96, 64)
    for k in range(3):
        r = 10 + ((i * 3 + k * 8) % 24)
        alpha = max(40, 220 - r * 6)
        for a in range(0, 360, 6):
            import math
            x = 48 + int(r * 1.4 * math.cos(math.radians(a)))
            y = 32 + int(r * 0.8 * math.sin(math.radians(a)))
            drawing.circle(img, x, y, 2, (120, 200, 255, alpha))
    return img


def draw(out):
    images = [("mapani0_%d" % i, frame(i)) for i in range(1, 9)]
    pages, regions = vmpk.shelf_pack(images)
    data = vmpk.write_pack([("mapani_%d" % n, pngio.encode(p)) for n, p in enumerate(pages)], regions)
    with open(os.path.join(out, "mapani.vmpk"), "wb") as f:
        f.write(data)

"""The boss hub's boss pictures: bossStandTex.vmpk, one atlas "bossStandTex"
on one page. Each boss dress id has a two-frame stand loop ("stand_<dress>_1"
and "_2", 200 x 240): a hunched figure with horns, breathing (the second
frame a little taller, its eyes brighter)."""

import os

import drawing
import pngio
import vmpk

W, H = 200, 240
# dress id -> body colour
DRESSES = {10: (120, 40, 40, 255), 11: (60, 90, 140, 255), 12: (70, 120, 60, 255)}


def figure(colour, frame):
    img = drawing.canvas(W, H)
    lift = 4 if frame == 2 else 0
    dark = tuple(max(0, c - 40) for c in colour[:3]) + (255,)
    drawing.circle(img, 100, 228, 60, (0, 0, 0, 70))
    drawing.rounded_rect(img, 50, 90 - lift, 100, 130 + lift, 30, colour, dark, 3)
    drawing.circle(img, 100, 70 - lift, 38, colour)
    for side in (-1, 1):
        drawing.line(img, 100 + side * 22, 44 - lift, 100 + side * 44, 12 - lift, 8, (230, 220, 190, 255))
        drawing.fill_rect(img, 100 + side * 16 - 5, 62 - lift, 10, 8, (255, 220, 60, 255) if frame == 2 else (220, 160, 40, 255))
        drawing.rounded_rect(img, 100 + side * 62 - 14, 110 - lift, 28, 90, 12, dark, dark, 1)
    drawing.fill_rect(img, 66, 212, 24, 18, dark)
    drawing.fill_rect(img, 110, 212, 24, 18, dark)
    return img


def draw(out):
    frames = [("stand_%d_%d" % (d, f), figure(c, f)) for d, c in sorted(DRESSES.items()) for f in (1, 2)]
    per_row = 4
    rows = (len(frames) + per_row - 1) // per_row
    page = drawing.canvas(per_row * W, rows * H)
    regions = []
    for i, (name, img) in enumerate(frames):
        x, y = (i % per_row) * W, (i // per_row) * H
        for row in range(H):
            src = row * W * 4
            dst = ((y + row) * page.width + x) * 4
            page.pixels[dst:dst + W * 4] = img.pixels[src:src + W * 4]
        regions.append(vmpk.Region(name, 0, x, y, W, H))
    with open(os.path.join(out, "bossStandTex.vmpk"), "wb") as fh:
        fh.write(vmpk.write_pack([("bossStandTex", pngio.encode(page))], regions))

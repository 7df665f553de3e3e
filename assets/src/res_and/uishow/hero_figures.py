"""The hero summoning dialog's figures: hero_1.vmpk .. hero_5.vmpk, one atlas
"hero_<n>" each with the eight frames "y<n>_1" .. "y<n>_8" (160 x 240) of a
standing hero in its colour, its cape swinging."""

import math
import os

import drawing
import pngio
import vmpk

W, H = 160, 240
COLOURS = {1: (170, 60, 40, 255), 2: (60, 90, 170, 255), 3: (60, 140, 80, 255), 4: (110, 60, 140, 255),
           5: (200, 170, 60, 255)}


def figure(colour, frame):
    img = drawing.canvas(W, H)
    swing = int(6 * math.sin(frame / 8 * 2 * math.pi))
    dark = tuple(max(0, c - 60) for c in colour[:3]) + (255,)
    drawing.circle(img, 80, 228, 50, (0, 0, 0, 70))
    drawing.rounded_rect(img, 34 + swing, 84, 92, 130, 20, dark)
    drawing.rounded_rect(img, 46, 80, 68, 110, 18, colour, dark, 3)
    drawing.circle(img, 80, 56, 28, (240, 210, 170, 255))
    drawing.fill_rect(img, 52, 26, 56, 16, dark)
    drawing.line(img, 116, 100, 140, 40 + swing, 6, (220, 220, 230, 255))
    drawing.fill_rect(img, 56, 190, 18, 34, dark)
    drawing.fill_rect(img, 86, 190, 18, 34, dark)
    return img


def draw(out):
    for n, colour in sorted(COLOURS.items()):
        page = drawing.canvas(4 * W, 2 * H)
        regions = []
        for f in range(1, 9):
            img = figure(colour, f)
            x, y = ((f - 1) % 4) * W, ((f - 1) // 4) * H
            for row in range(H):
                src = row * W * 4
                dst = ((y + row) * page.width + x) * 4
                page.pixels[dst:dst + W * 4] = img.pixels[src:src + W * 4]
            regions.append(vmpk.Region("y%d_%d" % (n, f), 0, x, y, W, H))
        with open(os.path.join(out, "hero_%d.vmpk" % n), "wb") as fh:
            fh.write(vmpk.write_pack([("hero_%d" % n, pngio.encode(page))], regions))

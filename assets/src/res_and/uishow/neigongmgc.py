"""The inner-power page's animations: neigongmgc.vmpk, one atlas "neigongmgc"
on one page. The background "neigong_bgmgc" (frames 1 to 10, 220 x 220) is a
ring of embers turning round the orb with a slow pulse; the level-up burst
"neigong_upmgc" (frames 1 to 8, 220 x 220) is a flash that spreads into rays
and fades."""

import math
import os

import drawing
import pngio
import vmpk

SIZE = 220
BG_FRAMES = 10
UP_FRAMES = 8


def background(f):
    img = drawing.canvas(SIZE, SIZE)
    c = SIZE / 2
    pulse = 0.5 + 0.5 * math.sin(f / BG_FRAMES * 2 * math.pi)
    for k in range(90):
        a = k / 90.0 * 2 * math.pi
        drawing.circle(img, c + 98 * math.cos(a), c + 98 * math.sin(a), 2, (255, 150, 50, int(60 + 60 * pulse)))
    for k in range(12):
        a = (f / BG_FRAMES + k / 12.0) * 2 * math.pi
        size = 4 + (k % 3)
        drawing.circle(img, c + 98 * math.cos(a), c + 98 * math.sin(a), size, (255, 200 - 8 * k, 60, 230))
    for k in range(6):
        a = -(f / BG_FRAMES + k / 6.0) * 2 * math.pi
        drawing.circle(img, c + 80 * math.cos(a), c + 80 * math.sin(a), 3, (255, 240, 180, int(120 + 100 * pulse)))
    return img


def burst(f):
    img = drawing.canvas(SIZE, SIZE)
    c = SIZE / 2
    fade = 1.0 - (f - 1) / UP_FRAMES
    drawing.circle(img, c, c, 20 + 10 * f, (255, 230, 150, int(90 * fade)))
    drawing.circle(img, c, c, max(4, 40 - 5 * f), (255, 255, 230, int(230 * fade)))
    for k in range(16):
        t = k / 16.0 * 2 * math.pi + f * 0.05
        r0, r1 = 14 + 9 * f, 30 + 11 * f
        drawing.line(img, c + r0 * math.cos(t), c + r0 * math.sin(t), c + r1 * math.cos(t), c + r1 * math.sin(t), 4,
                     (255, 210, 90, int(255 * fade)))
    return img


def draw(out):
    frames = [("neigong_bgmgc_%d" % f, background(f)) for f in range(1, BG_FRAMES + 1)]
    frames += [("neigong_upmgc_%d" % f, burst(f)) for f in range(1, UP_FRAMES + 1)]
    per_row = 6
    rows = (len(frames) + per_row - 1) // per_row
    page = drawing.canvas(per_row * SIZE, rows * SIZE)
    regions = []
    for i, (name, img) in enumerate(frames):
        x, y = (i % per_row) * SIZE, (i // per_row) * SIZE
        for row in range(SIZE):
            src = row * SIZE * 4
            dst = ((y + row) * page.width + x) * 4
            page.pixels[dst:dst + SIZE * 4] = img.pixels[src:src + SIZE * 4]
        regions.append(vmpk.Region(name, 0, x, y, SIZE, SIZE))
    with open(os.path.join(out, "neigongmgc.vmpk"), "wb") as fh:
        fh.write(vmpk.write_pack([("neigongmgc", pngio.encode(page))], regions))

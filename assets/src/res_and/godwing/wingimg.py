"""The god wing's animated pictures: one pack per wing picture id,
wingimg_<id>.vmpk, with the atlas "wingimg_<id>" and six frames
"wingimg_<id>_<frame>_1" (260 x 180): a pair of feathered wings in the
wing's colour beating once over the six frames, a glow at their root."""

import math
import os

import drawing
import pngio
import vmpk

W, H = 260, 180
FRAMES = 6
# picture id -> colour
WINGS = {100001: (120, 200, 255), 100002: (255, 130, 60), 100003: (200, 120, 255)}


def frame(colour, f):
    img = drawing.canvas(W, H)
    beat = math.sin((f - 1) / FRAMES * 2 * math.pi)
    cx, cy = W // 2, 100
    drawing.circle(img, cx, cy, 22, colour + (90,))
    for side in (-1, 1):
        for k in range(7):
            a = math.radians(10 + k * 13 + beat * 12)
            length = 110 - k * 7
            x1 = cx + side * math.cos(a) * length
            y1 = cy - math.sin(a) * length * 0.8
            shade = tuple(min(255, c + k * 12) for c in colour)
            drawing.line(img, cx + side * 6, cy, x1, y1, 9 - k // 2, shade + (235,))
    drawing.circle(img, cx, cy, 9, (255, 245, 210, 255))
    return img


def draw(out):
    for pic, colour in sorted(WINGS.items()):
        atlas = "wingimg_%d" % pic
        page = drawing.canvas(W * 3, H * 2)
        regions = []
        for i in range(FRAMES):
            img = frame(colour, i + 1)
            x, y = (i % 3) * W, (i // 3) * H
            for row in range(H):
                src = row * W * 4
                dst = ((y + row) * page.width + x) * 4
                page.pixels[dst:dst + W * 4] = img.pixels[src:src + W * 4]
            regions.append(vmpk.Region("%s_%d_1" % (atlas, i + 1), 0, x, y, W, H))
        with open(os.path.join(out, atlas + ".vmpk"), "wb") as fh:
            fh.write(vmpk.write_pack([(atlas, pngio.encode(page))], regions))

"""The festival hub's kind pictures: one atlas per picture name, each holding
one texture of that name (the hub loads "assets/icon/yunActOp/<name>.vmpk"
and shows its texture <name>), 760 x 130 like the hub's picture panel."""

import math
import os

import drawing
import pngio
import vmpk

GOLD = (236, 200, 120, 255)
W, H = 760, 130


def lantern(img, x, y, colour):
    drawing.fill_rect(img, x - 1, y - 40, 2, 24, GOLD)
    drawing.rounded_rect(img, x - 26, y - 18, 52, 64, 22, colour, GOLD, 3)
    drawing.fill_rect(img, x - 4, y + 46, 8, 16, GOLD)


def firework(img, cx, cy, colour):
    for k in range(12):
        a = k * math.pi / 6
        drawing.line(img, cx, cy, cx + 40 * math.cos(a), cy + 40 * math.sin(a), 3, colour)
    drawing.circle(img, cx, cy, 6, (255, 255, 230, 255))


def picture(top, bottom, motif):
    img = drawing.canvas(W, H, (20, 10, 10, 255))
    drawing.gradient(img, 0, 0, W, H, top, bottom)
    motif(img)
    drawing.outline_rect(img, 0, 0, W, H, GOLD, 3)
    return img


PICTURES = {
    "festival_gift": ((150, 30, 30, 255), (60, 10, 10, 255),
                      lambda i: [lantern(i, x, 60, (220, 40, 30, 255)) for x in (520, 610, 700)]),
    "festival_online": ((40, 30, 110, 255), (10, 10, 40, 255),
                        lambda i: [firework(i, x, y, c) for x, y, c in
                                   ((540, 60, (255, 200, 60, 255)), (640, 90, (120, 220, 255, 255)))]),
    "festival_map": ((30, 80, 50, 255), (10, 30, 20, 255),
                     lambda i: [lantern(i, x, 70, (240, 160, 40, 255)) for x in (560, 680)]),
}


def draw(out):
    for name, (top, bottom, motif) in PICTURES.items():
        data = pngio.encode(picture(top, bottom, motif))
        region = vmpk.Region(name, 0, 0, 0, W, H)
        with open(os.path.join(out, name + ".vmpk"), "wb") as f:
            f.write(vmpk.write_pack([(name, data)], [region]))

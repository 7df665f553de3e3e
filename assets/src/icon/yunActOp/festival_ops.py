"""The kind pictures of the festival family (the festival, wonderful-event and
hundred-server hubs): one atlas per picture name, each holding one texture of
that name (a hub loads "assets/icon/yunActOp/<name>.vmpk" and shows its
texture <name>), 760 x 130 like the hubs' picture panel. The hub's title
stands above the panel and its countdown below it, so the banners carry
ornaments only, kept to the right where the hub writes nothing near them."""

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


def coins(img, x, y, n):
    for i in range(n):
        drawing.rounded_rect(img, x + i * 10, y - i * 12, 90 - i * 14, 20, 9, GOLD, (150, 110, 40, 255), 2)


def gem(img, cx, cy, colour):
    drawing.line(img, cx - 26, cy - 10, cx + 26, cy - 10, 4, GOLD)
    for x0, y0, x1, y1 in ((cx - 26, cy - 10, cx, cy + 30), (cx + 26, cy - 10, cx, cy + 30),
                           (cx - 16, cy - 24, cx - 26, cy - 10), (cx + 16, cy - 24, cx + 26, cy - 10)):
        drawing.line(img, x0, y0, x1, y1, 4, GOLD)
    drawing.fill_rect(img, cx - 16, cy - 26, 32, 4, GOLD)
    for dx in (-12, 0, 12):
        drawing.line(img, cx + dx, cy - 8, cx, cy + 26, 2, colour)


def chest(img, x, y, colour):
    drawing.rounded_rect(img, x, y, 90, 60, 6, colour, GOLD, 3)
    drawing.fill_rect(img, x, y + 18, 90, 5, GOLD)
    drawing.rounded_rect(img, x + 37, y + 14, 16, 18, 3, (255, 230, 140, 255), (150, 110, 40, 255), 2)


def wheel(img, cx, cy, r):
    colours = ((220, 60, 50, 255), (240, 190, 60, 255), (60, 150, 220, 255), (80, 180, 90, 255))
    drawing.circle(img, cx, cy, r + 4, GOLD)
    for k in range(8):
        a0 = 2 * math.pi * k / 8
        for t in range(0, 12):
            a = a0 + 2 * math.pi / 8 * t / 12
            drawing.line(img, cx, cy, cx + r * math.sin(a), cy - r * math.cos(a), 3, colours[k % 4])
    drawing.circle(img, cx, cy, 10, GOLD)
    drawing.line(img, cx, cy - r - 14, cx, cy - r + 10, 6, (255, 255, 230, 255))


def castle(img, x, y, colour):
    drawing.fill_rect(img, x, y, 120, 50, colour)
    for k in range(6):
        drawing.fill_rect(img, x + k * 21, y - 12, 12, 12, colour)
    drawing.rounded_rect(img, x + 46, y + 18, 28, 32, 12, (40, 25, 20, 255))
    drawing.fill_rect(img, x + 58, y - 44, 3, 32, GOLD)
    drawing.fill_rect(img, x + 61, y - 44, 22, 14, (220, 60, 50, 255))


def hundred(img, x, y, colour):
    """"100" drawn in strokes."""
    drawing.fill_rect(img, x, y - 30, 10, 60, colour)
    drawing.line(img, x - 10, y - 20, x + 4, y - 30, 6, colour)
    for cx in (x + 44, x + 96):
        for k in range(36):
            a0, a1 = 2 * math.pi * k / 36, 2 * math.pi * (k + 1) / 36
            drawing.line(img, cx + 25 * math.cos(a0), y + 25 * math.sin(a0),
                         cx + 25 * math.cos(a1), y + 25 * math.sin(a1), 9, colour)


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
    "festival_shop": ((120, 60, 20, 255), (40, 20, 10, 255),
                      lambda i: [lantern(i, 700, 60, (220, 40, 30, 255)), coins(i, 520, 96, 5)]),
    "festival_wheel": ((110, 20, 60, 255), (30, 10, 30, 255),
                       lambda i: [wheel(i, 620, 68, 44), lantern(i, 720, 60, (240, 160, 40, 255))]),
    "wonderful_gift": ((30, 70, 140, 255), (10, 20, 50, 255),
                       lambda i: [gem(i, 560, 62, (200, 240, 255, 255)), chest(i, 630, 40, (170, 60, 40, 255))]),
    "wonderful_rank": ((60, 40, 130, 255), (20, 10, 50, 255),
                       lambda i: [drawing.rounded_rect(i, 520 + k * 70, 100 - h, 56, h, 6, c, GOLD, 2)
                                  for k, (h, c) in enumerate(((50, (200, 200, 210, 255)), (80, (255, 205, 60, 255)),
                                                              (36, (200, 120, 60, 255))))]
                       + [gem(i, 470, 62, (255, 240, 200, 255))]),
    "wonderful_shop": ((20, 100, 110, 255), (10, 30, 40, 255),
                       lambda i: [coins(i, 520, 96, 5), gem(i, 690, 62, (200, 255, 230, 255))]),
    "wonderful_treasure": ((20, 60, 100, 255), (10, 20, 40, 255),
                           lambda i: [chest(i, 540, 44, (150, 80, 30, 255)), wheel(i, 690, 66, 40)]),
    "hundredSer_gift": ((140, 90, 20, 255), (50, 30, 10, 255),
                        lambda i: [hundred(i, 520, 66, (255, 225, 110, 255)), chest(i, 660, 40, (180, 50, 40, 255))]),
    "hundredSer_map": ((60, 90, 40, 255), (20, 30, 10, 255),
                       lambda i: [castle(i, 560, 64, (200, 190, 170, 255)), hundred(i, 420, 66, (255, 225, 110, 180))]),
    "hundredSer_shop": ((110, 70, 30, 255), (40, 20, 10, 255),
                        lambda i: [coins(i, 450, 96, 5), hundred(i, 590, 66, (255, 225, 110, 255))]),
}


def draw(out):
    for name, (top, bottom, motif) in PICTURES.items():
        data = pngio.encode(picture(top, bottom, motif))
        region = vmpk.Region(name, 0, 0, 0, W, H)
        with open(os.path.join(out, name + ".vmpk"), "wb") as f:
            f.write(vmpk.write_pack([(name, data)], [region]))

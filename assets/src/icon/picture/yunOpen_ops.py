"""The open-server hub's fund picture (PNG data in a .jpg file, as the
picture decoder reads the format from the bytes), 770 x 400 like the fund's
page, which it lies behind: a rising row of gold bars under a night sky,
with ingots at their foot."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
DEEP_GOLD = (150, 110, 40, 255)
W, H = 770, 400


def ingot(img, cx, cy, scale):
    # The boat-shaped ingot: a wide base with a rounded crown.
    drawing.rounded_rect(img, int(cx - 30 * scale), int(cy - 6 * scale), int(60 * scale), int(18 * scale), int(8 * scale),
                         GOLD, DEEP_GOLD, 2)
    drawing.circle(img, cx, cy - 8 * scale, 12 * scale, (250, 220, 130, 255))
    drawing.circle(img, cx, cy - 8 * scale, 7 * scale, GOLD)


def draw(out):
    img = drawing.canvas(W, H, (16, 14, 34, 255))
    drawing.gradient(img, 0, 0, W, H, (40, 30, 80, 255), (14, 10, 24, 255))
    for x, y in ((60, 40), (180, 90), (320, 30), (470, 70), (610, 24), (720, 110), (250, 150), (540, 160)):
        drawing.circle(img, x, y, 2, (255, 250, 220, 255))
    # Five bars, one a level of the fund, each higher than the last.
    for i in range(5):
        h = 60 + i * 50
        x = 70 + i * 140
        drawing.rounded_rect(img, x, H - 40 - h, 90, h, 8, (120, 90, 40, 200), GOLD, 2)
    drawing.line(img, 115, H - 110, 675, H - 300, 4, (255, 230, 150, 255))
    for cx, cy, s in ((80, 376, 1.0), (160, 384, 0.8), (620, 380, 1.0), (700, 386, 0.8)):
        ingot(img, cx, cy, s)
    drawing.outline_rect(img, 0, 0, W, H, GOLD, 3)
    with open(os.path.join(out, "yun_active_op18.jpg"), "wb") as f:
        f.write(pngio.encode(img))

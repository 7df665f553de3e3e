"""The celebration hub's charge picture (PNG data in a .jpg file, as the
picture decoder reads the format from the bytes), 760 x 300 like the charge
page's picture panel: fireworks over a stack of coins."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
W, H = 760, 300


def draw(out):
    img = drawing.canvas(W, H, (20, 16, 30, 255))
    drawing.gradient(img, 0, 0, W, H, (120, 30, 60, 255), (30, 10, 30, 255))
    drawing.outline_rect(img, 0, 0, W, H, GOLD, 3)
    for cx, cy, r, colour in ((170, 90, 60, (255, 200, 90, 255)), (380, 70, 48, (255, 120, 120, 255)),
                              (590, 100, 66, (140, 220, 255, 255))):
        for k in range(12):
            a = k * 3.14159 / 6
            drawing.line(img, cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), 4, colour)
        drawing.circle(img, cx, cy, 8, (255, 255, 255, 255))
    for i in range(5):
        drawing.rounded_rect(img, 300 + i * 34, 220 - i * 14, 150 - i * 24, 24, 10, GOLD, (150, 110, 40, 255), 2)
    with open(os.path.join(out, "celebration_op1.jpg"), "wb") as f:
        f.write(pngio.encode(img))

"""The advertisement after the login notice (ad_brov_1.jpg, PNG data: the
picture decoder reads the format from the bytes): a night sky over a castle
wall with a banner, 800 x 450 like the advertisement dialog."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def draw(out):
    w, h = 800, 450
    img = drawing.canvas(w, h, (20, 16, 40, 255))
    drawing.gradient(img, 0, 0, w, 300, (18, 20, 60, 255), (120, 60, 90, 255))
    drawing.gradient(img, 0, 300, w, 150, (60, 40, 50, 255), (20, 14, 20, 255))
    drawing.circle(img, 640, 90, 46, (255, 240, 200, 255))
    for i, (sx, sy) in enumerate(((80, 60), (180, 120), (300, 40), (420, 100), (520, 30), (720, 180), (60, 200))):
        drawing.circle(img, sx, sy, 3 + i % 2, (255, 250, 220, 255))
    # the wall with its battlements and a gate
    drawing.fill_rect(img, 0, 280, w, 170, (70, 60, 70, 255))
    for x in range(0, w, 60):
        drawing.fill_rect(img, x, 256, 36, 28, (70, 60, 70, 255))
    drawing.rounded_rect(img, 340, 320, 120, 130, 50, (30, 20, 20, 255), GOLD, 4)
    # the banner with a crossed sword and staff
    drawing.rounded_rect(img, 150, 110, 500, 120, 30, (140, 34, 24, 240), GOLD, 5)
    drawing.line(img, 330, 130, 470, 210, 10, (220, 220, 235, 255))
    drawing.line(img, 470, 130, 330, 210, 8, (150, 110, 60, 255))
    drawing.circle(img, 470, 130, 14, (140, 220, 255, 255))
    drawing.outline_rect(img, 0, 0, w, h, GOLD, 4)
    with open(os.path.join(out, "ad_brov_1.jpg"), "wb") as f:
        f.write(pngio.encode(img))

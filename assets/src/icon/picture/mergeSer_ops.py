"""The merge-server hub's kind pictures (PNG data in .jpg files, as the
picture decoder reads the format from the bytes), 760 x 130 like the hub's
picture panel: a castle for the siege, a chest for the mystery shop and the
limited purchases, coins for the charge gift and a cave for the monster maps."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
W, H = 760, 130


def base(top, bottom):
    img = drawing.canvas(W, H, (20, 16, 30, 255))
    drawing.gradient(img, 0, 0, W, H, top, bottom)
    drawing.outline_rect(img, 0, 0, W, H, GOLD, 3)
    return img


def castle(img):
    drawing.fill_rect(img, 480, 50, 220, 80, (80, 70, 80, 255))
    for x in range(480, 700, 40):
        drawing.fill_rect(img, x, 34, 24, 20, (80, 70, 80, 255))
    drawing.rounded_rect(img, 560, 80, 60, 50, 24, (30, 20, 20, 255), GOLD, 2)
    drawing.fill_rect(img, 586, 10, 4, 30, GOLD)
    drawing.fill_rect(img, 590, 10, 30, 16, (200, 40, 30, 255))


def chest(img):
    drawing.rounded_rect(img, 520, 36, 170, 84, 10, (130, 70, 30, 255), GOLD, 4)
    drawing.fill_rect(img, 520, 66, 170, 6, GOLD)
    drawing.rounded_rect(img, 592, 58, 26, 30, 6, GOLD)


def coins(img):
    for i, (x, y) in enumerate(((540, 90), (600, 76), (660, 94), (570, 50), (640, 46))):
        drawing.circle(img, x, y, 26, GOLD)
        drawing.circle(img, x, y, 18, (250, 220, 120, 255))


def cave(img):
    drawing.circle(img, 600, 150, 110, (50, 44, 40, 255))
    drawing.circle(img, 600, 150, 64, (10, 8, 8, 255))
    for x, y in ((560, 104), (640, 108)):
        drawing.circle(img, x, y, 6, (255, 60, 40, 255))


PICTURES = {
    "mergeSer_siege": ((90, 30, 30, 255), (30, 14, 14, 255), castle),
    "mergeSer_shop": ((30, 60, 90, 255), (14, 20, 40, 255), chest),
    "mergeSer_gift": ((90, 70, 20, 255), (40, 26, 10, 255), coins),
    "mergeSer_map": ((40, 70, 40, 255), (14, 26, 14, 255), cave),
}


def draw(out):
    for name, (top, bottom, motif) in PICTURES.items():
        img = base(top, bottom)
        motif(img)
        with open(os.path.join(out, name + ".jpg"), "wb") as f:
            f.write(pngio.encode(img))

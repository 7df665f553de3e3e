"""The guild dialog's page pictures (PNG data in .jpg files, as the picture
decoder reads the format from the bytes), 1060 x 220 like the pages' picture
panels: the boss's lair for the boss page and the camp fire for the bonfire
page."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
W, H = 1060, 220


def base(top, bottom):
    img = drawing.canvas(W, H, (20, 16, 30, 255))
    drawing.gradient(img, 0, 0, W, H, top, bottom)
    return img


def lair(img):
    # A cave mouth on the ground with the boss's eyes in the dark, behind a
    # row of stakes.
    drawing.circle(img, 760, 190, 120, (50, 30, 30, 255))
    drawing.circle(img, 760, 190, 80, (12, 6, 6, 255))
    for x, y in ((730, 150), (790, 150)):
        drawing.circle(img, x, y, 9, (255, 60, 40, 255))
    drawing.fill_rect(img, 0, 186, W, 34, (40, 24, 20, 255))
    for x in range(120, 520, 90):
        drawing.line(img, x, 196, x + 24, 130, 8, (90, 80, 80, 255))


def fire(img):
    drawing.fill_rect(img, 0, 176, W, 44, (40, 30, 20, 255))
    for r, c in ((60, (230, 90, 30, 255)), (40, (250, 160, 40, 255)), (22, (255, 230, 120, 255))):
        drawing.circle(img, 530, 180 - r, r, c)
    for dx in (-60, 0, 60):
        drawing.line(img, 530 + dx - 40, 196, 530 + dx + 40, 176, 10, (110, 70, 40, 255))
    for x, y in ((300, 60), (380, 40), (700, 50), (780, 70)):
        drawing.circle(img, x, y, 3, (255, 220, 140, 255))


PICTURES = {
    "guild_op1": ((70, 30, 30, 255), (24, 12, 12, 255), lair),
    "guild_op2": ((30, 30, 70, 255), (14, 12, 30, 255), fire),
}


def draw(out):
    for name, (top, bottom, motif) in PICTURES.items():
        img = base(top, bottom)
        motif(img)
        # The border goes on last: nothing of the picture runs over it.
        drawing.outline_rect(img, 0, 0, W, H, GOLD, 3)
        with open(os.path.join(out, name + ".jpg"), "wb") as f:
            f.write(pngio.encode(img))

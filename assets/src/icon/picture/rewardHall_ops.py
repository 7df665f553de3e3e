"""The welfare hall's pictures (PNG data in .jpg files, as the picture
decoder reads the format from the bytes): the supreme gifts' banner with its
two gift boxes, the offline experience's moonlit camp, the redeem code's
ticket, and one login background per day (loginBg_1 to loginBg_7, the day's
number of lanterns over a warm sky)."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def base(w, h, top, bottom):
    img = drawing.canvas(w, h, (20, 16, 30, 255))
    drawing.gradient(img, 0, 0, w, h, top, bottom)
    drawing.outline_rect(img, 0, 0, w, h, GOLD, 3)
    return img


def gifts(img):
    for x in (190, 570):
        drawing.rounded_rect(img, x - 90, 140, 180, 150, 14, (170, 40, 40, 255), GOLD, 4)
        drawing.fill_rect(img, x - 10, 140, 20, 150, GOLD)
        drawing.fill_rect(img, x - 90, 200, 180, 16, GOLD)
        drawing.circle(img, x - 24, 128, 22, GOLD)
        drawing.circle(img, x + 24, 128, 22, GOLD)


def camp(img):
    drawing.circle(img, 620, 90, 46, (250, 240, 200, 255))
    drawing.circle(img, 640, 80, 40, (30, 30, 70, 255))
    for i in range(5):
        drawing.line(img, 300 + i * 14, 330, 380, 200, 6, (120, 80, 40, 255))
        drawing.line(img, 460 - i * 14, 330, 380, 200, 6, (120, 80, 40, 255))
    drawing.circle(img, 380, 320, 24, (255, 150, 40, 255))
    drawing.circle(img, 380, 312, 12, (255, 230, 120, 255))


def ticket(img):
    drawing.rounded_rect(img, 180, 90, 400, 200, 20, (200, 150, 60, 255), (255, 240, 200, 255), 4)
    drawing.circle(img, 180, 190, 30, (40, 30, 60, 255))
    drawing.circle(img, 580, 190, 30, (40, 30, 60, 255))
    for i in range(6):
        drawing.fill_rect(img, 250 + i * 46, 170, 30, 40, (120, 60, 20, 255))


def lanterns(n):
    def paint(img):
        for i in range(n):
            x = 60 + i * 100
            drawing.line(img, x + 20, 0, x + 20, 60, 2, GOLD)
            drawing.rounded_rect(img, x, 60, 40, 56, 16, (220, 50, 40, 255), GOLD, 2)
            drawing.circle(img, x + 20, 88, 8, (255, 220, 120, 255))
    return paint


PICTURES = {
    "rewardHall_op1": (760, 400, (120, 40, 40, 255), (40, 14, 14, 255), gifts),
    "rewardHall_op2": (760, 380, (30, 30, 70, 255), (10, 10, 26, 255), camp),
    "rewardHall_op3": (760, 380, (40, 30, 60, 255), (16, 10, 26, 255), ticket),
}
for day in range(1, 8):
    PICTURES["loginBg_%d" % day] = (760, 300, (150, 80, 40, 255), (60, 24, 20, 255), lanterns(day))


def draw(out):
    for name, (w, h, top, bottom, motif) in PICTURES.items():
        img = base(w, h, top, bottom)
        motif(img)
        with open(os.path.join(out, name + ".jpg"), "wb") as f:
            f.write(pngio.encode(img))

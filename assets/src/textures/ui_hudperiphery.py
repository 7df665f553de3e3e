"""The pictures of the HUD periphery demo: the top icons main_icon_1 ..
main_icon_10 (a round plate in a colour of its own with a simple sign: a
chest, a star, a cup, a gem), a red dot, a tip icon with its glow, and the
panels behind the ticker, the marquee, the buff list and the countdown."""

import math
import os

import drawing
import pngio

COLOURS = [(200, 60, 50), (230, 160, 40), (60, 150, 220), (120, 190, 70), (170, 90, 200),
           (220, 100, 150), (60, 180, 170), (200, 200, 90), (110, 120, 220), (230, 120, 60)]
NAMES = ["main_icon_%d_1" % i for i in range(1, 11)]


def icon(i):
    img = drawing.canvas(80, 80)
    r, g, b = COLOURS[i % len(COLOURS)]
    drawing.circle(img, 40, 40, 36, (90, 60, 20, 255))
    drawing.circle(img, 40, 40, 32, (r, g, b, 255))
    drawing.gradient(img, 16, 12, 48, 20, (255, 255, 255, 120), (255, 255, 255, 0))
    sign = i % 4
    white = (255, 250, 230, 255)
    if sign == 0:      # a chest
        drawing.rounded_rect(img, 22, 30, 36, 26, 4, white)
        drawing.fill_rect(img, 22, 38, 36, 3, (r, g, b, 255))
    elif sign == 1:    # a star
        for k in range(5):
            a = -math.pi / 2 + k * 2 * math.pi / 5
            drawing.line(img, 40, 40, 40 + 20 * math.cos(a), 40 + 20 * math.sin(a), 6, white)
    elif sign == 2:    # a cup
        drawing.fill_rect(img, 28, 26, 24, 18, white)
        drawing.fill_rect(img, 37, 44, 6, 10, white)
        drawing.fill_rect(img, 30, 54, 20, 4, white)
    else:              # a gem
        drawing.circle(img, 40, 40, 14, white)
        drawing.circle(img, 40, 40, 7, (r, g, b, 255))
    return img


def draw(out):
    for i, name in enumerate(NAMES):
        pngio.save(icon(i), os.path.join(out, name + ".png"))
    dot = drawing.canvas(22, 22)
    drawing.circle(dot, 11, 11, 10, (255, 255, 255, 255))
    drawing.circle(dot, 11, 11, 8, (230, 30, 30, 255))
    pngio.save(dot, os.path.join(out, "hp_reddot_1.png"))
    tip = drawing.rounded_panel(76, 76, 16, (60, 40, 20, 235), (236, 200, 120, 255), 3)
    pngio.save(tip, os.path.join(out, "hp_tip_1.png"))
    glow = drawing.canvas(76, 76)
    drawing.circle(glow, 38, 38, 36, (255, 230, 120, 140))
    pngio.save(glow, os.path.join(out, "hp_tipglow_1.png"))
    pngio.save(drawing.rounded_panel(60, 40, 8, (10, 10, 20, 170)), os.path.join(out, "hp_dark_scale9.png"))
    pngio.save(drawing.rounded_panel(60, 40, 12, (30, 20, 10, 220), (236, 200, 120, 255), 2), os.path.join(out, "hp_frame_scale9.png"))

"""The newcomer guide's pictures: the arrow of each direction
(guild_<dir>_arrow_1, its tip at the pivot the arrow uses) with its glow
(guild_<dir>_arrowmc_1), and the function reveal's base, effects and
description plate."""

import math
import os

import drawing
import pngio

BODY = (255, 200, 60, 255)
EDGE = (120, 60, 10, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def arrow(direction):
    # Drawn pointing up in a 168 x 88 box (tip at (84, 0)), then turned.
    up = drawing.canvas(170, 90)
    for k in range(44):
        w = 2 + k * 1.6
        drawing.fill_rect(up, int(84 - w / 2), 2 + k, int(w), 1, BODY)
    drawing.fill_rect(up, 60, 46, 48, 40, BODY)
    drawing.outline_rect(up, 60, 46, 48, 40, EDGE, 2)
    if direction == "top":      # tip at the pivot (84, 88): the arrow points up from below
        img = drawing.canvas(170, 90)
        for y in range(90):
            for x in range(170):
                i = ((89 - y) * 170 + x) * 4
                px = tuple(up.pixels[i:i + 4])
                if px[3]:
                    drawing.blend(img, x, y, px)
        return img
    if direction == "bottom":   # tip at (84, 0)
        return up
    side = drawing.canvas(200, 60)
    for k in range(40):
        h = 2 + k * 1.2
        x = 199 - k if direction == "left" else k
        drawing.fill_rect(side, x, int(30 - h / 2), 1, int(h), BODY)
    if direction == "left":
        drawing.fill_rect(side, 20, 14, 140, 32, BODY)
        drawing.outline_rect(side, 20, 14, 140, 32, EDGE, 2)
    else:
        drawing.fill_rect(side, 40, 14, 140, 32, BODY)
        drawing.outline_rect(side, 40, 14, 140, 32, EDGE, 2)
    return side


def draw(out):
    for d in ("top", "bottom", "left", "right"):
        a = arrow(d)
        save(a, out, "guild_%s_arrow_1" % d)
        glow = drawing.canvas(a.width + 40, a.height + 40)
        drawing.rounded_rect(glow, 0, 0, glow.width, glow.height, 30, (255, 240, 160, 90))
        save(glow, out, "guild_%s_arrowmc_1" % d)
    base = drawing.canvas(400, 260)
    drawing.circle(base, 200, 130, 120, (255, 210, 120, 90))
    save(base, out, "guider_main_icon_di_1")
    for m in range(1, 8):
        img = drawing.canvas(300, 80)
        drawing.rounded_rect(img, 0, 0, 300, 80, 20, (255, 200, 60, 60 + 25 * m), (255, 240, 200, 255), 2)
        save(img, out, "guider_main_addnewFunIcon_%d" % m)
    save(drawing.rounded_panel(540, 70, 14, (20, 16, 14, 220), (236, 200, 120, 255), 2), out, "guider_main_des_di_1")

"""The pictures of the synthesis window: its frame and panels, the tab,
category and action buttons, the recipe cell, the ingredient and result
slots, the bag picker's cell, the detail's opaque backdrop and the success burst
(a golden ring that widens and fades)."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def burst(frame, frames):
    img = drawing.canvas(240, 240)
    t = frame / frames
    r = int(24 + 86 * t)
    alpha = int(235 * (1 - t) + 20)
    drawing.circle(img, 120, 120, r, (255, 214, 90, alpha // 3))
    for k in range(12):
        a = k * math.pi / 6 + t * 0.8
        drawing.line(img, 120 + math.cos(a) * r * 0.45, 120 + math.sin(a) * r * 0.45,
                     120 + math.cos(a) * r, 120 + math.sin(a) * r, 4, (255, 236, 150, alpha))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (30, 24, 20, 255), GOLD, 3), out, "eqsyn_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (50, 40, 30, 235), (150, 120, 70, 255), 2), out, "eqsyn_panel_scale9")
    save(drawing.rounded_panel(48, 48, 10, (36, 30, 26, 240), (110, 90, 60, 255), 2), out, "eqsyn_area_scale9")
    save(drawing.rounded_panel(48, 48, 10, (62, 48, 34, 240), (170, 135, 80, 255), 2), out, "eqsyn_cell_scale9")
    button(150, 52, (150, 85, 20, 255), out, "eqsyn_btn")
    button(130, 48, (70, 55, 40, 255), out, "eqsyn_tab")
    button(56, 48, (110, 40, 30, 255), out, "eqsyn_close")
    button(220, 70, (66, 52, 38, 255), out, "eqsyn_cat")
    slot = drawing.rounded_panel(83, 83, 8, (40, 32, 26, 255), (140, 110, 70, 255), 2)
    save(slot, out, "eqsyn_slot_1")
    cell = drawing.rounded_panel(90, 90, 8, (44, 36, 28, 255), (120, 95, 60, 255), 2)
    save(cell, out, "eqsyn_tex_h_1")
    save(drawing.rounded_panel(48, 48, 10, (44, 36, 28, 255), (150, 120, 70, 255), 2), out, "eqsyn_detail_scale9")
    for f in range(1, 9):
        save(burst(f, 8), out, "eqsyn_ok_%d" % f)

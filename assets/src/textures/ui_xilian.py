"""The pictures of the refine window: its frame, panels, buttons and page
tabs, the grid cell, the three page titles (a banner per page, tinted), the
back button of auto mode (plain and while the loop runs), the row arrows
(up green, down red), the check box, and the three effects (a ring that
grows and fades: refine gold, transfer blue, decomposition orange)."""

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


def ring(frame, frames, colour, size=200):
    img = drawing.canvas(size, size)
    c = size // 2
    t = frame / frames
    r = int(16 + (c - 20) * t)
    alpha = int(220 * (1 - t) + 30)
    drawing.circle(img, c, c, r, colour[:3] + (alpha // 3,))
    drawing.circle(img, c, c, max(2, r - 8), (0, 0, 0, 0))
    for k in range(12):
        a = k * math.pi / 6 + 2 * t
        drawing.line(img, c + math.cos(a) * r * 0.5, c + math.sin(a) * r * 0.5,
                     c + math.cos(a) * r, c + math.sin(a) * r, 4, colour[:3] + (alpha,))
    return img


def arrow(up):
    """A triangle over a stem, pointing up or down."""
    img = drawing.canvas(16, 20)
    colour = (116, 230, 14, 255) if up else (240, 70, 50, 255)
    for k in range(9):
        half = k if up else 8 - k
        y = 1 + k if up else 10 + k
        drawing.fill_rect(img, 8 - half, y, max(1, 2 * half), 1, colour)
    drawing.fill_rect(img, 5, 10 if up else 1, 6, 9, colour)
    return img


def title(tint):
    img = drawing.rounded_panel(300, 48, 14, tint + (255,), GOLD, 2)
    for x in range(20, 280, 24):
        drawing.circle(img, x, 24, 3, (255, 230, 170, 160))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (26, 22, 30, 255), GOLD, 3), out, "xilian_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 38, 48, 235), (150, 120, 70, 255), 2), out, "xilian_panel_scale9")
    save(drawing.rounded_panel(48, 48, 10, (20, 16, 24, 245), GOLD, 2), out, "xilian_pop_scale9")
    button(150, 52, (150, 85, 20, 255), out, "xilian_btn")
    button(130, 48, (70, 55, 70, 255), out, "xilian_tab")
    button(56, 48, (110, 40, 30, 255), out, "xilian_close")
    button(44, 40, (70, 55, 40, 255), out, "xilian_help")
    button(130, 48, (60, 60, 60, 255), out, "xilian_block")
    button(120, 48, (40, 90, 140, 255), out, "xilian_bbtt")
    button(120, 48, (90, 90, 90, 255), out, "xilian_bbtt1")
    save(drawing.rounded_panel(83, 83, 8, (40, 32, 40, 255), (120, 95, 60, 255), 2), out, "xilian_itemiconMc5_1")
    save(title((120, 60, 140)), out, "xilian_zbzy_1")
    save(title((150, 80, 30)), out, "xilian_zbfj_1")
    save(title((40, 90, 150)), out, "xilian_zbxl_1")
    save(arrow(True), out, "xilian_up_1")
    save(arrow(False), out, "xilian_down_1")
    # 1 and 21 unticked, 11 and 31 ticked (21 and 31 while the box takes no taps)
    # The box is 30 wide in a picture of 38: an attribute row puts its label at
    # the box's x plus the picture's width minus 4, just clear of the box.
    for idx, ticked in (("1", False), ("11", True), ("21", False), ("31", True)):
        img = drawing.canvas(38, 32)
        drawing.rounded_rect(img, 0, 1, 30, 30, 6, (40, 32, 26, 255), GOLD, 2)
        if ticked:
            drawing.line(img, 7, 16, 13, 23, 4, (140, 240, 90, 255))
            drawing.line(img, 13, 23, 24, 9, 4, (140, 240, 90, 255))
        save(img, out, "checkbox_" + idx)
    # The transfer effect (2) plays over the target piece only, leaving the
    # transferred attributes under it readable.
    for name, colour, size in (("xilian_eff1", (255, 210, 80, 255), 200), ("xilian_eff2", (90, 190, 255, 255), 92),
                               ("xilian_eff3", (255, 140, 50, 255), 200)):
        for f in range(1, 9):
            save(ring(f, 8, colour, size), out, "%s_%d" % (name, f))

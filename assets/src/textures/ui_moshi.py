"""The pictures of the ornament window: its frame, panels, buttons, tabs and
category rows, the recipe cell, the grid cell, the short-material mark (a red
disc with a bar), and three effects: the compose success (a golden star that
opens and fades, 10 frames), the compose failure (a grey ring that breaks
apart, 8 frames) and the identification (a violet ring that grows, 8 frames)."""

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


def star(frame, frames):
    img = drawing.canvas(200, 200)
    t = frame / frames
    r = 20 + 70 * t
    alpha = int(240 * (1 - t) + 15)
    for k in range(10):
        a = k * math.pi / 5 - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.45
        a2 = (k + 1) * math.pi / 5 - math.pi / 2
        rr2 = r if (k + 1) % 2 == 0 else r * 0.45
        drawing.line(img, 100 + math.cos(a) * rr, 100 + math.sin(a) * rr,
                     100 + math.cos(a2) * rr2, 100 + math.sin(a2) * rr2, 5, (255, 215, 90, alpha))
    drawing.circle(img, 100, 100, int(8 + 10 * t), (255, 245, 200, alpha))
    return img


def broken(frame, frames):
    img = drawing.canvas(200, 200)
    t = frame / frames
    r = 40 + 30 * t
    alpha = int(220 * (1 - t) + 30)
    for k in range(8):
        a = k * math.pi / 4 + t
        a2 = a + math.pi / 6
        off = 20 * t
        cx, cy = 100 + math.cos(a + 0.26) * off, 100 + math.sin(a + 0.26) * off
        drawing.line(img, cx + math.cos(a) * r, cy + math.sin(a) * r,
                     cx + math.cos(a2) * r, cy + math.sin(a2) * r, 6, (150, 150, 160, alpha))
    return img


def ring(frame, frames, colour):
    img = drawing.canvas(183, 183)
    t = frame / frames
    r = int(14 + 70 * t)
    alpha = int(220 * (1 - t) + 30)
    for k in range(16):
        a = k * math.pi / 8 + 2 * t
        drawing.line(img, 91 + math.cos(a) * r * 0.6, 91 + math.sin(a) * r * 0.6,
                     91 + math.cos(a) * r, 91 + math.sin(a) * r, 4, colour[:3] + (alpha,))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (24, 20, 34, 255), GOLD, 3), out, "moshi_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (42, 36, 54, 235), (150, 120, 70, 255), 2), out, "moshi_panel_scale9")
    save(drawing.rounded_panel(48, 48, 10, (18, 14, 26, 245), GOLD, 2), out, "moshi_pop_scale9")
    button(56, 48, (110, 40, 30, 255), out, "moshi_close")
    button(130, 48, (70, 55, 80, 255), out, "moshi_tab")
    button(160, 56, (140, 70, 150, 255), out, "moshi_btn")
    button(44, 40, (70, 55, 40, 255), out, "moshi_help")
    button(206, 66, (60, 48, 78, 255), out, "moshi_cat")
    save(drawing.rounded_panel(250, 120, 10, (34, 28, 44, 255), (110, 90, 130, 255), 2), out, "moshi_cell_1")
    save(drawing.rounded_panel(83, 83, 8, (40, 32, 48, 255), (120, 95, 60, 255), 2), out, "moshi_itemiconMc5_1")
    mark = drawing.canvas(34, 34)
    drawing.circle(mark, 17, 17, 15, (220, 50, 40, 255))
    drawing.fill_rect(mark, 8, 14, 18, 6, (255, 240, 230, 255))
    save(mark, out, "moshi_short_1")
    for f in range(1, 11):
        save(star(f, 10), out, "moshi_CG_%d" % f)
    for f in range(1, 9):
        save(broken(f, 8), out, "moshi_BA_%d" % f)
        save(ring(f, 8, (190, 110, 255, 255)), out, "moshi_JD_%d" % f)

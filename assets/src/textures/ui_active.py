"""The pictures of the activity maps' side panels and rank panel, the
experience refining dialog, the level-up gift and coming-soon preview, the
full-package tip and the festival merchant: frames, buttons, slide arrows,
the treasure panel's three title banners, the level digits, the preview
pictures of two features and the merchant's grid cell, the offline map rows' mark."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 10, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 10, bright, (255, 240, 200, 255), 2), out, name + "_21")


def arrow(w, h, left, fill):
    img = drawing.rounded_panel(w, h, 8, fill, GOLD, 2)
    half_h = h // 6
    for dy in range(-half_h, half_h + 1):
        half = half_h - abs(dy)
        x = w // 2 + half_h // 2 - half if left else w // 2 - half_h // 2
        drawing.fill_rect(img, x, h // 2 + dy, half, 1, (255, 230, 170, 255))
    return img


def banner(style):
    # One, two or three diamonds tell the three treasure styles apart.
    colours = {1: (200, 60, 40, 240), 2: (40, 110, 200, 240), 3: (120, 60, 180, 240)}
    img = drawing.rounded_panel(240, 44, 14, colours[style], GOLD, 2)
    for k in range(style):
        cx = 120 + (k - (style - 1) / 2.0) * 36
        for dy in range(-12, 13):
            half = 12 - abs(dy)
            drawing.fill_rect(img, int(cx - half), 22 + dy, 2 * half + 1, 1, (255, 226, 140, 255))
    return img


def preview(kind, w, h, colour):
    img = drawing.rounded_panel(w, h, 12, colour, GOLD, 2)
    drawing.circle(img, w // 2, h // 2, min(w, h) // 3, (255, 240, 200, 200))
    g = drawing.glyph(str(kind), 30, 48, (90, 50, 20, 255), 6)
    for y in range(g.height):
        for x in range(g.width):
            i = (y * g.width + x) * 4
            px = tuple(g.pixels[i:i + 4])
            if px[3]:
                drawing.blend(img, w // 2 - 15 + x, h // 2 - 24 + y, px)
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 16, (24, 20, 18, 255), GOLD, 3), out, "active_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 36, 28, 230), (150, 120, 70, 255), 2), out, "active_panel_scale9")
    button(150, 50, (150, 85, 20, 255), out, "active_btn")
    button(48, 48, (120, 40, 30, 255), out, "active_close")
    # The offline map rows' selection mark: an empty ring, and a ticked one.
    off = drawing.canvas(36, 36)
    drawing.circle(off, 18, 18, 15, GOLD)
    drawing.circle(off, 18, 18, 12, (44, 36, 28, 255))
    save(off, out, "offline_mark_1")
    on = drawing.canvas(36, 36)
    drawing.circle(on, 18, 18, 15, GOLD)
    drawing.circle(on, 18, 18, 12, (44, 36, 28, 255))
    drawing.line(on, 10, 18, 16, 25, 4, (140, 240, 120, 255))
    drawing.line(on, 16, 25, 27, 11, 4, (140, 240, 120, 255))
    save(on, out, "offline_mark_21")
    for name, left, fill in (("tarinfo_rBtn", False, (70, 40, 20, 240)), ("tarinfo_lBtn", True, (70, 40, 20, 240)),
                             ("main_rbtn2", False, (120, 80, 10, 240)), ("main_lbtn2", True, (120, 80, 10, 240))):
        save(arrow(32, 90, left, fill), out, name + "_1")
    # The rank panel's slide button (28 by 80 in its layout).
    for name, left in (("main_rTaskBtn", False), ("main_lTaskBtn", True)):
        save(arrow(28, 80, left, (60, 50, 30, 240)), out, name + "_1")
    for s in (1, 2, 3):
        save(banner(s), out, "tarinfo_type%d_str_1" % s)
    save(drawing.rounded_panel(86, 86, 8, (40, 32, 26, 255), (140, 110, 70, 255), 2), out, "main_item_1")
    save(drawing.rounded_panel(91, 91, 8, (46, 36, 30, 255), (170, 130, 80, 255), 2), out, "merchant_item1_1")
    for d in range(10):
        save(drawing.glyph(str(d), 30, 46, (255, 214, 90, 255), 6), out, "lvupaward_num%d_1" % d)
    for oc, colour in ((1, (60, 90, 150, 240)), (2, (120, 60, 130, 240))):
        save(drawing.rounded_panel(300, 60, 12, colour, GOLD, 2), out, "coming_tital_txt%d_1" % oc)
        save(drawing.rounded_panel(300, 90, 12, (40, 34, 28, 230), colour, 2), out, "coming_body_txt%d_1" % oc)
        save(preview(oc, 200, 200, colour), out, "coming_pic_txt%d_1" % oc)
    calendar(out)


def calendar(out):
    """The activity calendar's, its detail's and its tip's pictures: tabs,
    rows, the join and enter buttons, the liveness bar and the claim glow."""
    button(180, 60, (90, 60, 30, 255), out, "active_tab")
    button(120, 44, (40, 130, 60, 255), out, "active_join")
    button(150, 50, (150, 85, 20, 255), out, "active_btn1")
    save(drawing.rounded_panel(150, 50, 10, (80, 80, 80, 255), (140, 140, 140, 255), 2), out, "active_btn2_1")
    save(drawing.rounded_panel(48, 48, 10, (54, 44, 34, 235), (170, 130, 80, 255), 2), out, "active_row_scale9")
    save(drawing.rounded_panel(48, 48, 10, (36, 46, 58, 235), (110, 140, 170, 255), 2), out, "active_recycle_scale9")
    save(drawing.rounded_panel(40, 22, 10, (30, 24, 20, 255), (120, 100, 70, 255), 2), out, "active_barbg_scale9")
    bar = drawing.canvas(40, 22)
    drawing.gradient(bar, 0, 0, 40, 22, (250, 210, 80, 255), (200, 120, 20, 255))
    save(bar, out, "active_bar_scale9")
    # The claim glow: a halo that swells and fades in eight frames, drawn
    # over a clear tap area of the same size.
    for f in range(1, 9):
        glow = drawing.canvas(90, 90)
        a = 0.5 + 0.5 * math.sin((f - 1) / 8 * 2 * math.pi)
        for r, alpha in ((44, 40), (40, 80), (36, 120)):
            drawing.circle(glow, 45, 45, r - 4 + 4 * a, (255, 220, 90, int(alpha + 70 * a)))
        save(glow, out, "active_glow_%d" % f)
    save(drawing.canvas(90, 90), out, "active_glowtap_1")
    dot = drawing.canvas(24, 24)
    drawing.circle(dot, 12, 12, 11, (230, 40, 30, 255))
    save(dot, out, "active_reddot_1")
    for k, colour in ((1, (170, 70, 40, 255)), (2, (60, 120, 170, 255))):
        head = drawing.rounded_panel(110, 110, 55, colour, GOLD, 3)
        save(head, out, "active_rechead%d_1" % k)
        save(drawing.rounded_panel(160, 40, 10, colour, GOLD, 2), out, "active_recname%d_1" % k)

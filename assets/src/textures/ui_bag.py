"""The bag's, the warehouse's and the item tooltip's pictures: the window
frame, the cell backgrounds by quality, the locked cell, the tooltip frame and
its button, and the pictures the tooltip's layout names (its frame, dividers,
strengthen stars, soul bar and action button)."""

import math
import os

import drawing
import pngio

TIERS = {1: (120, 116, 100), 2: (60, 150, 40), 3: (30, 120, 200), 4: (150, 70, 190), 5: (220, 120, 30)}


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def draw(out):
    # Window frames stretched through a nine-grid (the middle 40 x 40 grows).
    frame = drawing.rounded_panel(120, 120, 20, (30, 25, 36, 255), (196, 160, 96, 255), 4)
    save(frame, out, "bag_bg_scale9")
    for tier, c in TIERS.items():
        cell = drawing.rounded_panel(91, 91, 10, (24, 20, 18, 255), c + (255,), 2)
        save(cell, out, "bag_item_di%d_1" % tier)
    lock = drawing.rounded_panel(83, 83, 10, (20, 18, 16, 255), (90, 80, 60, 255), 2)
    drawing.rounded_rect(lock, 30, 36, 24, 20, 3, (150, 130, 90, 255))
    drawing.circle(lock, 42, 34, 8, (150, 130, 90, 255))
    drawing.circle(lock, 42, 34, 4, (20, 18, 16, 255))
    save(lock, out, "bag_lock_1")
    # The warehouse's cell picture: one 83 x 83 square a cell.
    well = drawing.rounded_panel(83, 83, 10, (24, 20, 18, 255), (120, 100, 70, 255), 2)
    save(well, out, "bag_itemBg_1")
    tip = drawing.rounded_panel(120, 120, 18, (16, 14, 22, 255), (170, 140, 80, 255), 3)
    save(tip, out, "tip_bg_scale9")
    btn = drawing.rounded_panel(110, 50, 14, (176, 112, 34, 255), (90, 54, 18, 255), 3)
    drawing.gradient(btn, 5, 4, 100, 20, (255, 255, 255, 110), (255, 255, 255, 0))
    save(btn, out, "tip_btn_1")
    draw_selector_and_gain(out)
    draw_itempanel(out)


def star_points(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def inside(pts, x, y):
    hit = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def star(size, fill, edge):
    """A five-pointed star, its edge soft (4 x 4 samples a pixel)."""
    img = drawing.canvas(size, size)
    c = size / 2.0
    outer_pts = star_points(c, c + 1, c - 1, (c - 1) * 0.45)
    inner_pts = star_points(c, c + 1, c - 4, (c - 4) * 0.45)
    for y in range(size):
        for x in range(size):
            o = i = 0
            for sy in range(4):
                for sx in range(4):
                    px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                    if inside(outer_pts, px, py):
                        o += 1
                        if inside(inner_pts, px, py):
                            i += 1
            if o:
                drawing.blend(img, x, y, edge, o / 16.0)
            if i:
                drawing.blend(img, x, y, fill, i / 16.0)
    return img


def draw_itempanel(out):
    """The tooltip layout's pictures."""
    frame = drawing.rounded_panel(120, 120, 18, (14, 12, 20, 255), (196, 160, 96, 255), 3)
    drawing.rounded_rect(frame, 6, 6, 108, 108, 14, (0, 0, 0, 0), (90, 70, 40, 255), 1)
    save(frame, out, "itempanel_bg_scale9")
    line = drawing.canvas(546, 3)
    drawing.gradient(line, 0, 1, 273, 1, (150, 120, 70, 0), (200, 165, 100, 255), vertical=False)
    drawing.gradient(line, 273, 1, 273, 1, (200, 165, 100, 255), (150, 120, 70, 0), vertical=False)
    save(line, out, "itempanel_line_1")
    save(star(30, (255, 214, 64, 255), (150, 90, 20, 255)), out, "itempanel_star1")
    save(star(30, (70, 64, 58, 255), (40, 36, 32, 255)), out, "itempanel_star2")
    track = drawing.rounded_panel(300, 16, 7, (36, 30, 26, 255), (120, 100, 70, 255), 2)
    save(track, out, "itempanel_bartrack_1")
    fill = drawing.canvas(300, 16)
    drawing.rounded_rect(fill, 2, 2, 296, 12, 6, (0, 170, 230, 255))
    drawing.gradient(fill, 4, 3, 292, 4, (255, 255, 255, 120), (255, 255, 255, 0))
    save(fill, out, "itempanel_soulbar_1")
    btn = drawing.rounded_panel(150, 56, 16, (176, 112, 34, 255), (90, 54, 18, 255), 3)
    for row in range(22):
        # A soft light over the upper half, laid over the face.
        drawing.fill_rect(btn, 10, 5 + row, 130, 1, (255, 240, 200, int(90 * (1 - row / 22.0))))
    save(btn, out, "itempanel_btn_1")


def draw_selector_and_gain(out):
    """The tooltip's count selector (bar, knob, small button) and the HUD's
    better-gear arrows and attack-gain pictures."""
    bar = drawing.rounded_panel(300, 14, 6, (50, 40, 30, 255), (150, 120, 70, 255), 2)
    drawing.gradient(bar, 3, 3, 294, 8, (210, 160, 60, 255), (150, 100, 30, 255))
    save(bar, out, "tip_bar_1")
    knob = drawing.canvas(36, 36)
    drawing.circle(knob, 18, 18, 16, (120, 80, 30, 255))
    drawing.circle(knob, 18, 18, 13, (240, 200, 110, 255))
    save(knob, out, "tip_knob_1")
    small = drawing.rounded_panel(56, 50, 12, (176, 112, 34, 255), (90, 54, 18, 255), 3)
    save(small, out, "tip_btn_small_1")
    up = drawing.canvas(20, 22)
    for row in range(11):
        drawing.fill_rect(up, 10 - row, row, 2 * row + 1, 1, (90, 230, 70, 255))
    drawing.fill_rect(up, 6, 11, 9, 11, (90, 230, 70, 255))
    save(up, out, "main_up_1")
    down = drawing.canvas(20, 22)
    for row in range(11):
        drawing.fill_rect(down, 10 - row, 21 - row, 2 * row + 1, 1, (240, 80, 60, 255))
    drawing.fill_rect(down, 6, 0, 9, 11, (240, 80, 60, 255))
    save(down, out, "main_down_1")
    kinds = {"wlgj": (230, 120, 50), "mfgj": (90, 150, 240), "dsgj": (120, 210, 110)}
    for kind, c in kinds.items():
        img = drawing.canvas(200, 44)
        drawing.rounded_rect(img, 0, 2, 84, 40, 10, c + (235,), (255, 240, 200, 255), 2)
        drawing.line(img, 20, 32, 62, 10, 5, (255, 250, 230, 255))
        drawing.line(img, 24, 18, 36, 30, 4, (255, 250, 230, 255))
        save(img, out, "main_%s_1" % kind)
    for ch in "0123456789-":
        save(drawing.glyph(ch, 24, 36, (255, 230, 90, 255), 5), out, "main_hpnumber_add_%s_1" % ch)

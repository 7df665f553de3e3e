"""The pictures of the forging window, the dungeon side panel, the dungeon
entry and daily confirmation dialogs and the boss hub: frames, buttons and
tabs, the grid cell, the two stars, the result animations (a burst that
grows and fades, green for success, red for failure, one colour per tab),
the side panel's collapse arrows and the boss hub's currency marks."""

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


def star(lit):
    img = drawing.canvas(36, 36)
    fill = (255, 210, 60, 255) if lit else (90, 80, 70, 255)
    edge = (255, 240, 180, 255) if lit else (150, 130, 110, 255)
    cx, cy = 18, 19
    for dy in range(-15, 16):
        for dx in range(-15, 16):
            a = math.atan2(dy, dx)
            r = math.hypot(dx, dy)
            lim = 7 + 8 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
            if r <= lim:
                drawing.fill_rect(img, cx + dx, cy + dy, 1, 1, fill if r < lim - 1.5 else edge)
    return img


def burst(frame, frames, colour):
    img = drawing.canvas(240, 240)
    t = frame / frames
    r = int(20 + 90 * t)
    alpha = int(230 * (1 - t) + 25)
    drawing.circle(img, 120, 120, r, colour[:3] + (alpha // 3,))
    for k in range(8):
        a = k * math.pi / 4 + t
        drawing.line(img, 120 + math.cos(a) * r * 0.4, 120 + math.sin(a) * r * 0.4,
                     120 + math.cos(a) * r, 120 + math.sin(a) * r, 5, colour[:3] + (alpha,))
    return img


def arrow(left):
    img = drawing.rounded_panel(28, 80, 8, (60, 45, 30, 240), GOLD, 2)
    for dy in range(-12, 13):
        half = 12 - abs(dy)
        x = 20 - half if left else 8
        drawing.fill_rect(img, x, 40 + dy, half, 1, (255, 230, 170, 255))
    return img


def score_node(k):
    """Where node k of a score page stands: two rows of six, the second going back."""
    row, col = divmod(k, 6)
    x = 50 + (col if row == 0 else 5 - col) * 90
    return x, 90 + row * 190 + (20 if col % 2 else 0)


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (28, 22, 18, 255), GOLD, 3), out, "forge_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (48, 38, 28, 235), (150, 120, 70, 255), 2), out, "forge_panel_scale9")
    button(150, 52, (150, 85, 20, 255), out, "forge_btn")
    button(130, 48, (70, 55, 40, 255), out, "forge_tab")
    # The corner buttons drawn at the size their frames give them.
    button(56, 48, (110, 40, 30, 255), out, "forge_close")
    button(44, 40, (70, 55, 40, 255), out, "forge_help")
    # The soul drawer's handle, a narrow tab standing at the drawer's edge.
    button(28, 80, (70, 55, 40, 255), out, "forge_drawer")
    button(210, 56, (70, 55, 40, 255), out, "boss_cell")
    button(84, 44, (150, 85, 20, 255), out, "boss_buy")
    button(86, 40, (150, 85, 20, 255), out, "forge_buy")
    save(drawing.rounded_panel(83, 83, 8, (40, 32, 26, 255), (120, 95, 60, 255), 2), out, "forging_itemiconMc5_1")
    save(star(False), out, "forging_star_1")
    save(star(True), out, "forging_starm_1")
    for name, frames, colour in (("forging_suc", 10, (120, 240, 90, 255)), ("forging_sb", 8, (240, 80, 60, 255)),
                                 ("forging1_suc", 10, (90, 200, 255, 255)), ("forging2_suc", 10, (200, 120, 255, 255)),
                                 ("forging3_suc", 10, (255, 220, 90, 255)), ("forging_staranim", 6, (255, 240, 150, 255))):
        for f in range(1, frames + 1):
            save(burst(f, frames, colour), out, "%s_%d" % (name, f))
    save(arrow(False), out, "main_rTaskBtn_1")
    save(arrow(True), out, "main_lTaskBtn_1")
    for name, colour in (("boss_pic_texj", (255, 210, 60, 255)), ("boss_pic_texxx", (200, 200, 200, 255)),
                         ("boss_pic_texk", (255, 120, 60, 255)), ("boss_pic_texyy", (120, 200, 255, 255))):
        img = drawing.canvas(28, 28)
        drawing.circle(img, 14, 14, 12, colour)
        save(img, out, name + "_1")
    save(drawing.rounded_panel(48, 48, 10, (90, 60, 20, 220), (255, 220, 120, 255), 2), out, "fb_glow_scale9")
    # The boss score page: a page picture per page (a winding road over a
    # tinted ground), the node, the glow of reached nodes and of the next one,
    # the page arrows and the drawer's toggle.
    for page, tint in enumerate(((60, 45, 30), (40, 50, 70), (60, 35, 55)), start=1):
        img = drawing.rounded_panel(600, 442, 14, tint + (255,), GOLD, 2)
        for k in range(11):
            x0, y0 = score_node(k)
            x1, y1 = score_node(k + 1)
            drawing.line(img, x0 + 30, y0 + 30, x1 + 30, y1 + 30, 10, (150, 120, 70, 255))
        save(img, out, "boss_op%d_1" % page)
    node = drawing.canvas(61, 61)
    drawing.circle(node, 30, 30, 26, GOLD)
    drawing.circle(node, 30, 30, 20, (70, 55, 40, 255))
    save(node, out, "boss_pointtex1_1")
    for f in range(1, 11):
        pulse = 0.5 + 0.5 * math.sin(f / 10 * 2 * math.pi)
        img = drawing.canvas(76, 76)
        drawing.circle(img, 38, 38, 30, (255, 200, 60, int(120 + 100 * pulse)))
        drawing.circle(img, 38, 38, 18, (255, 240, 180, 255))
        save(img, out, "boss_mc_%d" % f)
        img = drawing.canvas(109, 110)
        for k in range(8):
            a = (f / 10 + k / 8) * 2 * math.pi
            drawing.circle(img, 54 + 40 * math.cos(a), 55 + 40 * math.sin(a), 6, (120, 230, 255, int(150 + 100 * pulse)))
        save(img, out, "boss_mc1_%d" % f)
    for name, left, lit in (("boss_arrowBtn_left", True, True), ("boss_arrowBtnG_left", True, False),
                            ("boss_arrowBtn_right", False, True)):
        img = drawing.rounded_panel(40, 80, 8, (60, 45, 30, 240), GOLD if lit else (110, 100, 90, 255), 2)
        for dy in range(-14, 15):
            half = 14 - abs(dy)
            x = 30 - half if left else 10
            drawing.fill_rect(img, x, 40 + dy, half, 1, (255, 230, 170, 255) if lit else (120, 110, 100, 255))
        save(img, out, name + "_1")
    button(50, 30, (70, 55, 40, 255), out, "boss_toggle")
    # The certain-success box and the soul bars, in this atlas as well.
    for idx, ticked in (("1", False), ("11", False), ("21", True), ("31", True)):
        img = drawing.rounded_panel(32, 32, 6, (40, 32, 26, 255), GOLD, 2)
        if ticked:
            drawing.line(img, 8, 16, 14, 23, 4, (140, 240, 90, 255))
            drawing.line(img, 14, 23, 25, 9, 4, (140, 240, 90, 255))
        save(img, out, "checkbox_" + idx)
    save(drawing.rounded_panel(60, 24, 10, (30, 24, 20, 255), (120, 95, 60, 255), 2), out, "progress_bg_1")
    save(drawing.rounded_panel(60, 24, 10, (70, 160, 230, 255)), out, "progress_bg_2")
    save(drawing.canvas(4, 4), out, "progress_bg_3")

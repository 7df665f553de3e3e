"""The pictures of the god furnace, the god wing and the wing's unlock
splash: frames and panels, buttons and tabs (the wing's disabled button
greyed), the red dot, the four currency marks of the fragment shop, the
upgrade burst (eight frames, growing and fading), the current side's
furnace mark, the experience bar, the auto-buy box, the next side's marker
and one name ribbon per sample wing."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
# The sample wings' picture ids and their ribbon colours.
WINGS = {100001: (120, 200, 255), 100002: (255, 130, 60), 100003: (200, 120, 255)}


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name, states=("_1", "_21")):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + states[0])
    if len(states) > 1:
        bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
        save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + states[1])


def coin(colour, mark, out, name):
    img = drawing.canvas(32, 32)
    drawing.circle(img, 16, 16, 14, (90, 60, 20, 255))
    drawing.circle(img, 16, 16, 12, colour)
    if mark == "ingot":
        drawing.rounded_rect(img, 8, 12, 16, 9, 4, (255, 245, 200, 255))
    else:
        drawing.fill_rect(img, 13, 9, 6, 14, (255, 245, 200, 255))
    save(img, out, name)


def burst(frame, frames):
    img = drawing.canvas(240, 240)
    t = frame / frames
    r = int(24 + 90 * t)
    alpha = int(230 * (1 - t) + 25)
    drawing.circle(img, 120, 120, r, (255, 200, 80, alpha // 3))
    for k in range(10):
        a = k * math.pi / 5 + t
        drawing.line(img, 120 + math.cos(a) * r * 0.35, 120 + math.sin(a) * r * 0.35,
                     120 + math.cos(a) * r, 120 + math.sin(a) * r, 5, (255, 240, 160, alpha))
    return img


def ribbon(colour):
    img = drawing.rounded_panel(200, 44, 18, (40, 30, 24, 230), colour + (255,), 3)
    for k in range(5):
        cx = 40 + k * 30
        drawing.circle(img, cx, 22, 7 if k % 2 else 9, colour + (255,))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (26, 20, 30, 255), GOLD, 3), out, "gf_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (46, 36, 30, 235), (150, 120, 70, 255), 2), out, "gf_panel_scale9")
    save(drawing.rounded_panel(48, 48, 10, (34, 30, 44, 240), (120, 110, 160, 255), 2), out, "gf_side_scale9")
    save(drawing.rounded_panel(40, 40, 8, (60, 46, 34, 235), (130, 100, 60, 255), 2), out, "gf_row_scale9")
    save(drawing.rounded_panel(48, 48, 12, (30, 26, 22, 255), GOLD, 3), out, "gf_shop_scale9")
    save(drawing.rounded_panel(40, 40, 8, (20, 18, 26, 245), (200, 180, 120, 255), 2), out, "gf_help_scale9")
    button(160, 56, (150, 85, 20, 255), out, "gf_btn")
    button(130, 48, (70, 55, 40, 255), out, "gf_tab")
    button(56, 48, (110, 40, 30, 255), out, "gf_close")
    button(44, 40, (70, 55, 40, 255), out, "gf_help")
    button(170, 56, (60, 110, 160, 255), out, "gw_btn")
    save(drawing.rounded_panel(170, 56, 12, (80, 80, 80, 255), (130, 130, 130, 255), 2), out, "gw_btnh")
    dot = drawing.canvas(22, 22)
    drawing.circle(dot, 11, 11, 10, (255, 255, 255, 255))
    drawing.circle(dot, 11, 11, 8, (230, 40, 30, 255))
    save(dot, out, "gf_dot")
    coin((230, 190, 60, 255), "bar", out, "godfun_tq")
    coin((170, 150, 110, 255), "bar", out, "godfun_tqlock")
    coin((255, 200, 40, 255), "ingot", out, "godfun_rmbicon")
    coin((200, 170, 200, 255), "ingot", out, "godfun_rmblockicon")
    for f in range(1, 9):
        save(burst(f, 8), out, "gf_effect_%d" % f)
    # The current side's furnace mark: a tripod cauldron over its flame, in
    # a frame the size of the next side's item slot.
    mark = drawing.rounded_panel(83, 83, 10, (40, 30, 26, 255), GOLD, 3)
    for x0, x1 in ((28, 22), (55, 61)):
        drawing.line(mark, x0, 50, x1, 70, 4, (170, 120, 60, 255))
    drawing.rounded_rect(mark, 18, 30, 47, 28, 12, (190, 130, 60, 255), (255, 220, 150, 255), 2)
    drawing.fill_rect(mark, 14, 28, 55, 6, (230, 180, 90, 255))
    for cx, top, colour in ((30, 12, (255, 150, 40, 255)), (41, 6, (255, 210, 80, 255)), (52, 12, (255, 150, 40, 255))):
        drawing.line(mark, cx - 4, 27, cx, top, 4, colour)
        drawing.line(mark, cx + 4, 27, cx, top, 4, colour)
    drawing.circle(mark, 41, 43, 5, (255, 230, 160, 255))
    save(mark, out, "gf_current_1")
    # The bar's track (a framed panel behind it) and its fill in three pieces.
    save(drawing.rounded_panel(60, 28, 12, (20, 16, 14, 255), (120, 95, 60, 255), 2), out, "gf_track_scale9")
    fill = drawing.rounded_panel(60, 24, 10, (90, 200, 255, 255))
    drawing.gradient(fill, 4, 2, 52, 8, (255, 255, 255, 110), (255, 255, 255, 0))
    for index, piece in drawing.three_slice(fill, 12, 12).items():
        save(piece, out, "gf_bar_%d" % index)
    for idx, ticked in (("1", False), ("11", False), ("21", True), ("31", True)):
        img = drawing.rounded_panel(32, 32, 6, (40, 32, 26, 255), GOLD, 2)
        if ticked:
            drawing.line(img, 8, 16, 14, 23, 4, (140, 240, 90, 255))
            drawing.line(img, 14, 23, 25, 9, 4, (140, 240, 90, 255))
        save(img, out, "gf_check_" + idx)
    marker = drawing.rounded_panel(56, 40, 10, (200, 60, 40, 255), (255, 220, 150, 255), 2)
    for dy in range(-10, 11):
        half = 10 - abs(dy)
        drawing.fill_rect(marker, 18, 20 + dy, half * 2, 1, (255, 240, 200, 255))
    save(marker, out, "gw_marker")
    splash = drawing.canvas(200, 120)
    for side in (-1, 1):
        for k in range(6):
            a = math.radians(20 + k * 14)
            drawing.line(splash, 100, 70, 100 + side * math.cos(a) * 90, 70 - math.sin(a) * 60, 6,
                         (140, 210, 255, 200 - k * 20))
    drawing.circle(splash, 100, 70, 14, (255, 240, 180, 255))
    save(splash, out, "gw_splash")
    for pic, colour in sorted(WINGS.items()):
        save(ribbon(colour), out, "gw_wingword_%d" % pic)

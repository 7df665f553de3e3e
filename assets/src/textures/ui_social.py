"""The pictures of the social dialogs: item-slot and doll backgrounds, the
page buttons of another player's equipment, the ranking board's tabs, rows,
popups, rank digits, paging arrows and god-equipment icons, the achievement
cells, rows, coin icons and red dot, the achievement icons icon_1 .. icon_9,
the experience orb's background, flight, burst and digit frames, and the
welcome screen's background."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def digit_img(d, w, h, colour, back=None):
    img = drawing.canvas(w, h)
    if back:
        drawing.circle(img, w / 2, h / 2, min(w, h) / 2 - 1, back)
    g = drawing.glyph(str(d), int(w * 0.8), int(h * 0.8), colour)
    ox, oy = int(w * 0.1), int(h * 0.1)
    for y in range(g.height):
        for x in range(g.width):
            i = (y * g.width + x) * 4
            px = tuple(g.pixels[i:i + 4])
            if px[3]:
                drawing.blend(img, x + ox, y + oy, px)
    return img


def draw(out):
    save(drawing.rounded_panel(86, 86, 8, (40, 30, 22, 230), (150, 120, 70, 255), 2), out, "soc_slot_1")
    doll = drawing.rounded_panel(48, 48, 10, (40, 32, 46, 220), (110, 90, 60, 255), 1)
    save(doll, out, "soc_dollbg_scale9")
    for name, c in (("otherhero_Btn8_1", (120, 60, 160, 255)), ("otherhero_Btn9_1", (60, 110, 170, 255))):
        save(drawing.rounded_panel(140, 50, 12, c, GOLD, 2), out, name)
    save(drawing.rounded_panel(150, 60, 10, (70, 50, 30, 240), (150, 120, 70, 255), 2), out, "rank_tab_1")
    save(drawing.rounded_panel(150, 60, 10, (170, 110, 40, 255), (255, 220, 140, 255), 2), out, "rank_tab_21")
    save(drawing.rounded_panel(48, 48, 6, (40, 32, 26, 200)), out, "rank_row_scale9")
    save(drawing.rounded_panel(48, 48, 6, (190, 140, 60, 120), (255, 220, 140, 255), 2), out, "rank_rowsel_scale9")
    save(drawing.rounded_panel(48, 48, 12, (20, 16, 14, 240), GOLD, 2), out, "rank_popup_scale9")
    # Opaque: a window behind a dialog must not show through as ghost text.
    save(drawing.rounded_panel(64, 64, 20, (26, 22, 30, 255), GOLD, 3), out, "soc_dialog_scale9")
    # The recycling panel's band buttons and its two lower buttons, at their layout sizes.
    for name, (w, h) in (("erd_band", (340, 50)), ("erd_btn", (160, 44))):
        save(drawing.rounded_panel(w, h, 10, (90, 60, 30, 255), (190, 150, 80, 255), 2), out, name + "_1")
        save(drawing.rounded_panel(w, h, 10, (170, 110, 40, 255), (255, 220, 140, 255), 2), out, name + "_21")
    medal = [(255, 200, 40, 255), (200, 210, 230, 255), (210, 140, 80, 255)]
    for r in (1, 2, 3):
        save(digit_img(r, 50, 50, (80, 40, 0, 255), medal[r - 1]), out, "rank_num3_%d_1" % r)
    for d in range(10):
        save(digit_img(d, 18, 24, (255, 240, 200, 255)), out, "rank_num1_%d_1" % d)
    for name, on, left in (("rank_prevPage", True, True), ("rank_prevPageG", False, True),
                           ("rank_nextPage", True, False), ("rank_nextPageG", False, False)):
        save(drawing.paging_arrow(on, left, GOLD), out, name + "_1")
    for k, c in enumerate([(90, 200, 90), (80, 150, 230), (190, 90, 220), (240, 170, 40)], 1):
        img = drawing.canvas(42, 42)
        drawing.circle(img, 21, 21, 19, (c[0], c[1], c[2], 255))
        drawing.circle(img, 21, 21, 10, (255, 255, 255, 200))
        save(img, out, "rank_buff_icon_%d_1" % k)
    dot = drawing.canvas(22, 22)
    drawing.circle(dot, 11, 11, 10, (255, 255, 255, 255))
    drawing.circle(dot, 11, 11, 8, (230, 30, 30, 255))
    save(dot, out, "soc_reddot_1")
    save(drawing.rounded_panel(210, 70, 10, (60, 44, 30, 240), (150, 120, 70, 255), 2), out, "ach_cat_1")
    save(drawing.rounded_panel(210, 70, 10, (160, 100, 40, 255), (255, 220, 140, 255), 2), out, "ach_cat_21")
    save(drawing.rounded_panel(48, 48, 8, (36, 30, 26, 210), (110, 90, 60, 255), 1), out, "ach_row_scale9")
    save(drawing.rounded_panel(48, 48, 12, (28, 24, 30, 200), (110, 90, 60, 255), 1), out, "ach_medalbg_scale9")
    for name, c in (("soc_gold_1", (240, 200, 60)), ("soc_yb_1", (250, 170, 40)), ("soc_bindyb_1", (200, 120, 230)),
                    ("soc_bindgold_1", (200, 200, 200))):
        img = drawing.canvas(28, 28)
        drawing.circle(img, 14, 14, 12, (c[0], c[1], c[2], 255))
        drawing.circle(img, 14, 14, 6, (255, 255, 255, 160))
        save(img, out, name)
    for k in range(1, 10):
        img = drawing.canvas(64, 64)
        a = k / 9 * 2 * math.pi
        col = (int(150 + 100 * math.cos(a)), int(150 + 100 * math.sin(a)), 120, 255)
        drawing.rounded_rect(img, 2, 2, 60, 60, 12, col, (255, 240, 200, 255), 2)
        drawing.circle(img, 32, 32, 14, (255, 255, 255, 180))
        save(img, out, "icon_%d_1" % k)
    bg = drawing.canvas(141, 136)
    save(bg, out, "expad_bg_1")
    for f in range(1, 11):
        img = drawing.canvas(141, 136)
        r = 26 + 4 * math.sin(f / 10 * 2 * math.pi)
        drawing.circle(img, 70, 68, r + 14, (120, 220, 255, 70))
        drawing.circle(img, 70, 68, r, (90, 200, 255, 230))
        drawing.circle(img, 62, 58, r / 3, (255, 255, 255, 200))
        save(img, out, "expad_ballfly_%d_1" % f)
    for f in range(1, 7):
        img = drawing.canvas(204, 192)
        for k in range(10):
            a = k / 10 * 2 * math.pi
            d = 16 * f
            drawing.circle(img, 102 + d * math.cos(a), 96 + d * math.sin(a), 9 - f, (160, 230, 255, 230))
        drawing.circle(img, 102, 96, 40 - 5 * f, (200, 245, 255, 180))
        save(img, out, "expad_ballboom_%d_1" % f)
    wel = drawing.canvas(300, 400)
    drawing.rounded_rect(wel, 0, 0, 300, 400, 24, (90, 60, 30, 255), GOLD, 3)
    drawing.circle(wel, 150, 170, 90, (255, 220, 150, 120))
    drawing.circle(wel, 150, 150, 34, (236, 200, 170, 255))
    drawing.rounded_rect(wel, 110, 190, 80, 120, 20, (160, 40, 40, 255))
    save(wel, out, "welcom_wcl_1")
    # The wide editions' picture: the same frame in blue, its figure turned.
    wel = drawing.canvas(300, 400)
    drawing.rounded_rect(wel, 0, 0, 300, 400, 24, (30, 50, 90, 255), GOLD, 3)
    drawing.circle(wel, 150, 170, 90, (150, 200, 255, 120))
    drawing.circle(wel, 150, 150, 34, (236, 200, 170, 255))
    drawing.rounded_rect(wel, 110, 190, 80, 120, 20, (40, 70, 160, 255))
    save(wel, out, "welcom_wcl1_1")
    # The achievement level-up burst: a ring of sparks that grows and fades.
    for f in range(1, 7):
        img = drawing.canvas(240, 240)
        a = 1 - (f - 1) / 6
        drawing.circle(img, 120, 120, 30 + f * 12, (255, 220, 120, int(30 + 60 * a)))
        for k in range(12):
            t = k / 12 * 2 * math.pi
            r = 40 + f * 12
            drawing.circle(img, 120 + r * math.cos(t), 120 + r * math.sin(t), 7 - f // 2, (255, 245, 190, int(90 + 160 * a)))
        save(img, out, "ach_up_%d" % f)
    # The light behind the experience orb: a halo that swells and shrinks.
    for f in range(1, 9):
        img = drawing.canvas(260, 200)
        a = 0.5 + 0.5 * math.sin(f / 8 * 2 * math.pi)
        drawing.circle(img, 130, 100, 70 + 20 * a, (160, 230, 255, int(40 + 60 * a)))
        drawing.circle(img, 130, 100, 45 + 10 * a, (220, 250, 255, int(60 + 80 * a)))
        save(img, out, "expad_light_%d" % f)
    # The glow around the welcome screen's button.
    for f in range(1, 7):
        img = drawing.canvas(260, 110)
        a = 0.5 + 0.5 * math.sin(f / 6 * 2 * math.pi)
        drawing.rounded_rect(img, 4, 4, 252, 102, 40, (255, 210, 90, int(30 + 70 * a)), (255, 240, 160, int(110 + 130 * a)), 4)
        save(img, out, "welcom_glow_%d" % f)

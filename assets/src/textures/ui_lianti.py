"""The pictures of the body-training window: its frame, panels and buttons
(the train buttons usable, "lianti_bbtt", and not, "lianti_bbtt1"), the figure
(a seated silhouette with its meridians), the body point, the selection mark
(a turning ring, 4 frames), the five grade glows (white, green, blue, purple,
orange; 8 frames of a pulsing halo each), the two success effects (8 frames
each), the experience bar (its track and a three-slice fill) and the check box."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
GLOWS = (("lianti_white", (233, 224, 195)), ("lianti_green", (102, 204, 0)), ("lianti_blue", (12, 189, 255)),
         ("lianti_purple", (193, 88, 242)), ("lianti_orange", (255, 138, 24)))


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def figure():
    img = drawing.rounded_panel(520, 560, 14, (20, 18, 28, 240), (110, 90, 60, 255), 2)
    body = (70, 60, 90, 255)
    drawing.circle(img, 260, 60, 46, body)
    drawing.rounded_rect(img, 200, 110, 120, 200, 40, body)
    drawing.line(img, 210, 140, 110, 250, 34, body)
    drawing.line(img, 310, 140, 410, 250, 34, body)
    drawing.line(img, 110, 250, 90, 400, 28, body)
    drawing.line(img, 410, 250, 430, 400, 28, body)
    drawing.line(img, 235, 300, 180, 460, 40, body)
    drawing.line(img, 285, 300, 340, 460, 40, body)
    drawing.line(img, 180, 460, 260, 510, 30, body)
    drawing.line(img, 340, 460, 260, 510, 30, body)
    for y in range(120, 500, 14):
        drawing.circle(img, 260, y, 2, (200, 170, 110, 200))
    return img


def point(lit):
    img = drawing.canvas(56, 56)
    drawing.circle(img, 28, 28, 22, (60, 40, 30, 255) if not lit else (120, 80, 40, 255))
    drawing.circle(img, 28, 28, 16, (236, 200, 120, 255))
    drawing.circle(img, 28, 28, 9, (255, 250, 220, 255) if lit else (150, 110, 60, 255))
    return img


def halo(frame, colour):
    img = drawing.canvas(80, 80)
    t = 0.5 + 0.5 * math.sin(frame * math.pi / 4)
    for r, a in ((38, 50), (32, 90), (26, 140)):
        drawing.circle(img, 40, 40, int(r - 4 + 4 * t), colour + (int(a * (0.6 + 0.4 * t)),))
    return img


def selection(frame):
    img = drawing.canvas(90, 90)
    for k in range(12):
        a = k * math.pi / 6 + frame * math.pi / 12
        if k % 3 == 0:
            continue
        drawing.line(img, 45 + math.cos(a) * 40, 45 + math.sin(a) * 40,
                     45 + math.cos(a + 0.4) * 40, 45 + math.sin(a + 0.4) * 40, 4, (255, 230, 120, 255))
    return img


def burst(size, frame, colour):
    img = drawing.canvas(size, size)
    c = size / 2
    t = frame / 8
    r = size * (0.1 + 0.38 * t)
    alpha = int(230 * (1 - t) + 25)
    for k in range(14):
        a = k * math.pi / 7
        drawing.line(img, c + math.cos(a) * r * 0.4, c + math.sin(a) * r * 0.4,
                     c + math.cos(a) * r, c + math.sin(a) * r, 5, colour + (alpha,))
    drawing.circle(img, int(c), int(c), int(r * 0.3), colour + (alpha // 2,))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (26, 20, 24, 255), GOLD, 3), out, "lianti_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 36, 40, 235), (150, 120, 70, 255), 2), out, "lianti_panel_scale9")
    save(drawing.rounded_panel(48, 48, 10, (20, 16, 20, 245), GOLD, 2), out, "lianti_pop_scale9")
    button(56, 48, (110, 40, 30, 255), out, "lianti_close")
    button(44, 40, (70, 55, 40, 255), out, "lianti_help")
    button(180, 56, (160, 90, 20, 255), out, "lianti_bbtt")
    button(180, 56, (85, 85, 85, 255), out, "lianti_bbtt1")
    save(figure(), out, "lianti_figure_1")
    save(point(False), out, "lianti_point_1")
    save(point(True), out, "lianti_point_21")
    for f in range(1, 5):
        save(selection(f), out, "lianti_sel_%d" % f)
    for name, colour in GLOWS:
        for f in range(1, 9):
            save(halo(f, colour), out, "%s_%d" % (name, f))
    for f in range(1, 9):
        save(burst(140, f, (255, 220, 120)), out, "lianti_eff_%d" % f)
        save(burst(200, f, (255, 150, 60)), out, "lianti_eff2_%d" % f)
    # the bar's fill in three slices (left cap, stretched middle, right cap) over its track
    fill = drawing.rounded_panel(30, 26, 12, (230, 150, 40, 255))
    left, right, middle = drawing.canvas(13, 26), drawing.canvas(13, 26), drawing.canvas(4, 26)
    for y in range(26):
        for x in range(13):
            left.pixels[(y * 13 + x) * 4:(y * 13 + x) * 4 + 4] = fill.pixels[(y * 30 + x) * 4:(y * 30 + x) * 4 + 4]
            rx = 17 + x
            right.pixels[(y * 13 + x) * 4:(y * 13 + x) * 4 + 4] = fill.pixels[(y * 30 + rx) * 4:(y * 30 + rx) * 4 + 4]
        for x in range(4):
            middle.pixels[(y * 4 + x) * 4:(y * 4 + x) * 4 + 4] = fill.pixels[(y * 30 + 13 + x) * 4:(y * 30 + 13 + x) * 4 + 4]
    save(left, out, "lianti_bar_1")
    save(middle, out, "lianti_bar_2")
    save(right, out, "lianti_bar_3")
    save(drawing.rounded_panel(40, 30, 14, (30, 24, 20, 255), (120, 95, 60, 255), 2), out, "lianti_track_scale9")
    for idx, ticked in (("1", False), ("11", True), ("21", False), ("31", True)):
        img = drawing.rounded_panel(32, 32, 6, (40, 32, 26, 255), GOLD, 2)
        if ticked:
            drawing.line(img, 8, 16, 14, 23, 4, (140, 240, 90, 255))
            drawing.line(img, 14, 23, 25, 9, 4, (140, 240, 90, 255))
        save(img, out, "checkbox_" + idx)

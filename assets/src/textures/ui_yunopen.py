"""The pictures of the open-server hub: its window and panels, the tab and
kind buttons (usable, pressed and grey, at two sizes), the red dot, the
title banner, the status mark, the fund's selection frame, the gift bags'
pictures and titles, and the turntable's wheel and pointer."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
GREY = (120, 120, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(out, name, w, h, fill, grey=None):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")
    if grey:
        save(drawing.rounded_panel(w, h, 12, (70, 70, 70, 255), GREY, 2), out, grey + "_1")


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (22, 26, 40, 255), GOLD, 3), out, "yunOpen_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (34, 38, 54, 235), (120, 140, 190, 255), 2), out, "yunOpen_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (44, 48, 70, 240), (150, 170, 220, 255), 2), out, "yunOpen_cell_scale9")
    button(out, "yunOpen_cellbtn", 230, 70, (50, 60, 110, 255))
    button(out, "yunOpen_tab", 150, 52, (60, 70, 120, 255))
    button(out, "yunOpen_btn", 150, 52, (170, 90, 20, 255), "yunOpen_btnGray")
    button(out, "yunOpen_btn1", 130, 46, (170, 90, 20, 255), "yunOpen_btnGray1")
    button(out, "yunOpen_close", 48, 48, (150, 40, 30, 255))
    dot = drawing.canvas(24, 24)
    drawing.circle(dot, 12, 12, 11, (230, 40, 30, 255))
    save(dot, out, "yunOpen_reddot_1")
    save(drawing.rounded_panel(760, 60, 16, (110, 40, 40, 240), GOLD, 2), out, "yunOpen_title_1")
    save(drawing.rounded_panel(130, 46, 10, (40, 40, 40, 200), GREY, 2), out, "yunOpen_mark_1")
    frame = drawing.canvas(148, 128)
    drawing.outline_rect(frame, 0, 0, 148, 128, (255, 220, 90, 255), 4)
    save(frame, out, "yunOpen_frame_1")
    colours = [(200, 80, 40, 255), (60, 140, 200, 255), (120, 70, 180, 255), (210, 170, 40, 255)]
    for k, colour in enumerate(colours, 1):
        box = drawing.rounded_panel(120, 120, 18, colour, GOLD, 3)
        drawing.fill_rect(box, 54, 4, 12, 112, GOLD)
        drawing.fill_rect(box, 4, 54, 112, 12, GOLD)
        save(box, out, "yunOpen_giftBagOp%d_1" % k)
        save(drawing.rounded_panel(300, 40, 10, colour, GOLD, 2), out, "yunOpen_giftBagWord%d_1" % k)
    size = 300
    wheel = drawing.canvas(size, size)
    c = size / 2
    drawing.circle(wheel, c, c, c - 2, GOLD)
    drawing.circle(wheel, c, c, c - 8, (150, 50, 40, 255))
    for k in range(8):
        a = 2 * math.pi * k / 8
        drawing.line(wheel, c, c, c + (c - 8) * math.sin(a), c - (c - 8) * math.cos(a), 3, GOLD)
    drawing.circle(wheel, c, c, 20, (90, 40, 20, 255))
    save(wheel, out, "yunOpen_wheel_1")
    pointer = drawing.canvas(36, 140)
    for y in range(70):
        half = (y / 70.0) * 12 + 2
        drawing.fill_rect(pointer, int(18 - half), y, int(2 * half) + 1, 1, (250, 240, 220, 255))
    drawing.circle(pointer, 18, 70, 16, (250, 240, 220, 255))
    drawing.circle(pointer, 18, 70, 8, (170, 60, 40, 255))
    save(pointer, out, "yunOpen_pointer_1")

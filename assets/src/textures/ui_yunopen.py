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


def banner(w, h):
    """The title banner over a kind's page: a red ribbon with swallow-tail
    ends, a sheen on its upper half, a gold rule along each edge and gold
    lozenges at both ends of the title's place."""
    img = drawing.canvas(w, h)
    red, dark = (170, 40, 36, 255), (110, 22, 20, 255)
    tail = h // 2
    for y in range(h):
        notch = abs(y - h / 2.0) * tail / (h / 2.0)  # the swallow tails' cut
        x0, x1 = int(tail - notch), int(w - tail + notch)
        drawing.fill_rect(img, x0, y, x1 - x0, 1, dark if y < 6 or y >= h - 6 else red)
    drawing.fill_rect(img, tail + 10, 0, w - 2 * tail - 20, h, red)
    drawing.gradient(img, tail + 10, 6, w - 2 * tail - 20, h // 2 - 6, (255, 255, 255, 70), (255, 255, 255, 0))
    drawing.fill_rect(img, tail + 10, 3, w - 2 * tail - 20, 3, GOLD)
    drawing.fill_rect(img, tail + 10, h - 6, w - 2 * tail - 20, 3, GOLD)
    for cx in (tail + 60, w - tail - 60):
        for d in range(12):
            drawing.fill_rect(img, cx - d, h // 2 - 12 + d, 2 * d + 1, 1, GOLD)
            drawing.fill_rect(img, cx - d, h // 2 + 12 - d, 2 * d + 1, 1, GOLD)
        drawing.circle(img, cx, h // 2, 4, dark)
    return img


def wheel(size):
    """The turntable's wheel: eight sectors in two alternating colours, each
    with a prize disc half-way out, gold spokes, rim studs and a hub."""
    img = drawing.canvas(size, size)
    c = size / 2.0
    drawing.circle(img, c, c, c - 2, GOLD)
    colours = [(190, 50, 40, 255), (240, 190, 90, 255)]
    inner = c - 10
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            if dx * dx + dy * dy > inner * inner:
                continue
            a = math.atan2(dx, -dy) % (2 * math.pi)  # clockwise from the top
            drawing.blend(img, x, y, colours[int(a / (2 * math.pi) * 8) % 2])
    for k in range(8):
        a = 2 * math.pi * k / 8
        drawing.line(img, c, c, c + inner * math.sin(a), c - inner * math.cos(a), 3, GOLD)
        drawing.circle(img, c + (c - 5) * math.sin(a), c - (c - 5) * math.cos(a), 3, (255, 250, 230, 255))
        m = a + math.pi / 8  # the sector's middle
        px, py = c + inner * 0.62 * math.sin(m), c - inner * 0.62 * math.cos(m)
        drawing.circle(img, px, py, 20, (255, 245, 220, 255))
        drawing.circle(img, px, py, 16, colours[(k + 1) % 2])
    drawing.circle(img, c, c, 24, GOLD)
    drawing.circle(img, c, c, 18, (90, 40, 20, 255))
    return img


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
    save(banner(760, 60), out, "yunOpen_title_1")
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
    save(wheel(300), out, "yunOpen_wheel_1")
    pointer = drawing.canvas(36, 140)
    for y in range(70):
        half = (y / 70.0) * 12 + 2
        drawing.fill_rect(pointer, int(18 - half), y, int(2 * half) + 1, 1, (250, 240, 220, 255))
    drawing.circle(pointer, 18, 70, 16, (250, 240, 220, 255))
    drawing.circle(pointer, 18, 70, 8, (170, 60, 40, 255))
    save(pointer, out, "yunOpen_pointer_1")

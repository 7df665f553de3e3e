"""The pictures of the open-server hub: its window and panels, the tab and
kind buttons (usable, pressed and grey, at two sizes), the red dot, the
title banner, the status mark, the fund's selection frame, the gift bags'
pictures and titles, the boss pages' arrows (usable and grey) and the
bosses' portraits, the list rows' icons, the fund's yield and ingot plates
for each level, and the turntable's wheel and pointer."""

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


def page_arrow(left, on):
    """A boss page's arrow (36 x 90): a tall plate with a chevron, gold
    while it turns the page, grey on the last page."""
    img = drawing.rounded_panel(36, 90, 10, (50, 40, 30, 230) if on else (60, 60, 60, 230), GOLD if on else GREY, 2)
    xs = (24, 12) if left else (12, 24)
    drawing.line(img, xs[0], 30, xs[1], 45, 4, GOLD if on else GREY)
    drawing.line(img, xs[1], 45, xs[0], 60, 4, GOLD if on else GREY)
    return img


def portrait(k):
    """A boss portrait (120 x 120): a dark medallion with horns, eyes and a
    fanged mouth, its hue turning with the boss."""
    img = drawing.rounded_panel(120, 120, 16, (40, 30, 30, 255), GOLD, 3)
    hue = [(150, 50, 40, 255), (60, 110, 60, 255), (70, 70, 150, 255), (140, 100, 40, 255)][k % 4]
    drawing.circle(img, 60, 64, 38, hue)
    drawing.line(img, 34, 40, 22, 14, 6, (230, 220, 200, 255))
    drawing.line(img, 86, 40, 98, 14, 6, (230, 220, 200, 255))
    for ex in (46, 74):
        drawing.circle(img, ex, 56, 6, (255, 230, 80, 255))
    drawing.fill_rect(img, 44, 80, 32, 6, (30, 10, 10, 255))
    drawing.fill_rect(img, 48, 80, 4, 10, (240, 240, 240, 255))
    drawing.fill_rect(img, 68, 80, 4, 10, (240, 240, 240, 255))
    return img


def row_icon(k, top_up):
    """A list row's icon (82 x 82): a coin stack for the top-up rows, a
    trophy for the ranking rows, marked with the row's number of dots."""
    img = drawing.rounded_panel(82, 82, 12, (60, 50, 40, 255), GOLD, 2)
    if top_up:
        for i in range(3):
            drawing.fill_rect(img, 22, 52 - i * 12, 38, 10, (240, 200, 60, 255))
            drawing.outline_rect(img, 22, 52 - i * 12, 38, 10, (150, 110, 20, 255), 1)
    else:
        drawing.fill_rect(img, 26, 18, 30, 26, (240, 200, 60, 255))
        drawing.fill_rect(img, 37, 44, 8, 12, (240, 200, 60, 255))
        drawing.fill_rect(img, 28, 56, 26, 6, (200, 160, 40, 255))
    for i in range(min(k, 8)):
        drawing.circle(img, 12 + i * 8, 72, 2, (255, 250, 230, 255))
    return img


def level_plate(level, colour):
    """The fund's plate for a level (200 x 40): a panel with one bar per
    level, so the higher levels read fuller."""
    img = drawing.rounded_panel(200, 40, 10, (40, 36, 30, 230), GOLD, 2)
    for i in range(level):
        drawing.fill_rect(img, 14 + i * 36, 12, 28, 16, colour)
    return img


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
    save(page_arrow(True, True), out, "yunOpen_arrowBtn_left_1")
    save(page_arrow(False, True), out, "yunOpen_arrowBtn_right_1")
    save(page_arrow(True, False), out, "yunOpen_arrowLGray_1")
    save(page_arrow(False, False), out, "yunOpen_arrowRightGray_1")
    for k in range(1, 17):
        save(portrait(k), out, "yunopen_bossionboss%d_1" % k)
    for k in range(1, 9):
        save(row_icon(k, True), out, "yunOpen_cz_icon%d_1" % k)
        save(row_icon(k, False), out, "yunOpen_cb_icon%d_1" % k)
    for level in range(1, 6):
        save(level_plate(level, (120, 200, 90, 255)), out, "yunOpen_yieldRate%d_1" % level)
        save(level_plate(level, (240, 200, 60, 255)), out, "yunOpen_sycee%d_1" % level)
    save(wheel(300), out, "yunOpen_wheel_1")
    pointer = drawing.canvas(36, 140)
    for y in range(70):
        half = (y / 70.0) * 12 + 2
        drawing.fill_rect(pointer, int(18 - half), y, int(2 * half) + 1, 1, (250, 240, 220, 255))
    drawing.circle(pointer, 18, 70, 16, (250, 240, 220, 255))
    drawing.circle(pointer, 18, 70, 8, (170, 60, 40, 255))
    save(pointer, out, "yunOpen_pointer_1")

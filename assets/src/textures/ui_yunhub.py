"""The pictures of the event hubs: the hub window and its panels, the tab
buttons of the merge-server and festival hubs (normal and pressed), the
usable and grey buttons of their kinds at their layout sizes, the red dot,
the countdown plate, the shop and award cells, and the turntable's wheel and
pointer."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
GREY = (120, 120, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(out, name, w, h, fill, grey_name=None):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")
    if grey_name:
        save(drawing.rounded_panel(w, h, 12, (70, 70, 70, 255), GREY, 2), out, grey_name + "_1")


def wheel(size, sectors):
    img = drawing.canvas(size, size)
    c = size / 2
    r = c - 4
    colours = [(170, 60, 40, 255), (220, 170, 60, 255)]
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            if d > r:
                continue
            # Clockwise from straight up, as the pointer turns.
            a = (math.atan2(dx, -dy) + 2 * math.pi) % (2 * math.pi)
            k = int(a / (2 * math.pi / sectors))
            col = GOLD if d > r - 6 else colours[k % 2]
            drawing.blend(img, x, y, col)
    drawing.circle(img, c, c, 18, (90, 40, 20, 255))
    return img


def pointer(w, h, hub_y):
    """Tip up, its hub (where it turns) at (w / 2, hub_y)."""
    img = drawing.canvas(w, h)
    cx = w / 2
    for y in range(hub_y):
        half = (y / hub_y) * (w / 2 - 6) + 2
        drawing.fill_rect(img, int(cx - half), y, int(2 * half) + 1, 1, (250, 240, 220, 255))
    drawing.circle(img, cx, hub_y, 16, (250, 240, 220, 255))
    drawing.circle(img, cx, hub_y, 8, (170, 60, 40, 255))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (28, 22, 30, 255), GOLD, 3), out, "yun_dialog_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 34, 28, 235), (150, 120, 70, 255), 2), out, "yun_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (56, 42, 30, 240), (190, 150, 80, 255), 2), out, "yun_cell_scale9")
    save(drawing.rounded_panel(48, 48, 12, (20, 16, 14, 200), (120, 100, 60, 255), 1), out, "yun_plate_scale9")
    button(out, "mergeSer_cellbtn", 230, 70, (70, 50, 90, 255))
    button(out, "festival_cellbtn", 230, 70, (130, 40, 40, 255))
    button(out, "mergeSer_btn", 170, 56, (160, 90, 20, 255), "mergeSer_btnGray")
    button(out, "mergeSer_btn1", 130, 46, (40, 120, 70, 255), "mergeSer_btnGray1")
    button(out, "festival_btn", 170, 56, (170, 50, 40, 255), "festival_btnGray")
    button(out, "festival_btn1", 130, 46, (180, 100, 30, 255), "festival_btnGray1")
    button(out, "festival_btn2", 170, 50, (200, 70, 40, 255), "festival_btnGray2")
    cover = drawing.canvas(107, 107)
    drawing.rounded_rect(cover, 2, 2, 103, 103, 14, (0, 0, 0, 0), GOLD, 3)
    save(cover, out, "festival_itemCover1_1")
    dot = drawing.canvas(24, 24)
    drawing.circle(dot, 12, 12, 11, (255, 255, 255, 255))
    drawing.circle(dot, 12, 12, 9, (230, 30, 30, 255))
    save(dot, out, "yun_reddot_1")
    save(wheel(260, 8), out, "yun_wheel_1")
    save(pointer(36, 90, 68), out, "yun_pointer_1")

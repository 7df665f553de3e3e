"""The pictures of the trade window and the top-up dialog: their frames,
the bag and offer cells, the lock mark, the pack cell with its bonus tag
and price button, and the busy spinner."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def lock_mark():
    img = drawing.canvas(64, 64)
    drawing.rounded_rect(img, 14, 28, 36, 30, 6, (200, 160, 60, 255), (255, 230, 160, 255), 2)
    drawing.line(img, 20, 30, 20, 18, 4, (220, 220, 220, 255))
    drawing.line(img, 44, 30, 44, 18, 4, (220, 220, 220, 255))
    drawing.line(img, 20, 16, 44, 16, 4, (220, 220, 220, 255))
    drawing.circle(img, 32, 42, 5, (80, 50, 20, 255))
    return img


def spinner():
    img = drawing.canvas(80, 80)
    for k in range(8):
        import math
        a = k * math.pi / 4
        x, y = 40 + 28 * math.cos(a), 40 + 28 * math.sin(a)
        shade = 90 + k * 20
        drawing.circle(img, int(x), int(y), 7, (shade, shade, 255, 255))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (26, 22, 30, 255), GOLD, 3), out, "trade_dialog_scale9")
    save(drawing.rounded_panel(48, 48, 10, (16, 14, 12, 240), (130, 110, 70, 255), 2), out, "trade_panel_scale9")
    save(drawing.rounded_panel(82, 82, 6, (46, 38, 30, 255), (120, 100, 64, 255), 2), out, "business_item_1")
    save(drawing.rounded_panel(48, 48, 8, (12, 10, 10, 255), (140, 120, 80, 255), 1), out, "trade_field_scale9")
    save(lock_mark(), out, "business_lock_1")
    save(drawing.rounded_panel(140, 52, 10, (110, 70, 30, 255), (230, 190, 110, 255), 2), out, "trade_btn_1")
    save(drawing.rounded_panel(140, 52, 10, (170, 110, 40, 255), (255, 230, 160, 255), 2), out, "trade_btn_2")
    save(drawing.rounded_panel(225, 216, 14, (52, 34, 60, 255), (220, 170, 240, 255), 2), out, "chong_cell_scale9")
    save(drawing.rounded_panel(96, 40, 10, (200, 40, 40, 255), (255, 200, 120, 255), 2), out, "chong_tag_1")
    ingot = drawing.canvas(90, 60)
    drawing.rounded_rect(ingot, 6, 20, 78, 34, 14, (250, 200, 60, 255), (255, 240, 170, 255), 2)
    drawing.circle(ingot, 45, 22, 16, (255, 220, 90, 255))
    save(ingot, out, "chong_ingot_1")
    save(spinner(), out, "chong_spin_1")

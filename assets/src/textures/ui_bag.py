"""The bag's, the warehouse's and the item tooltip's pictures: the window
frame, the cell backgrounds by quality, the locked cell, the tooltip frame and
its button."""

import os

import drawing
import pngio

TIERS = {1: (120, 116, 100), 2: (60, 150, 40), 3: (30, 120, 200), 4: (150, 70, 190), 5: (220, 120, 30)}


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def draw(out):
    # Window frames stretched through a nine-grid (the middle 40 x 40 grows).
    frame = drawing.rounded_panel(120, 120, 20, (30, 25, 36, 245), (196, 160, 96, 255), 4)
    save(frame, out, "bag_bg_scale9")
    for tier, c in TIERS.items():
        cell = drawing.rounded_panel(91, 91, 10, (24, 20, 18, 255), c + (255,), 2)
        save(cell, out, "bag_item_di%d_1" % tier)
    lock = drawing.rounded_panel(83, 83, 10, (20, 18, 16, 255), (90, 80, 60, 255), 2)
    drawing.rounded_rect(lock, 30, 36, 24, 20, 3, (150, 130, 90, 255))
    drawing.circle(lock, 42, 34, 8, (150, 130, 90, 255))
    drawing.circle(lock, 42, 34, 4, (20, 18, 16, 255))
    save(lock, out, "bag_lock_1")
    tip = drawing.rounded_panel(120, 120, 18, (16, 14, 22, 240), (170, 140, 80, 255), 3)
    save(tip, out, "tip_bg_scale9")
    btn = drawing.rounded_panel(110, 50, 14, (176, 112, 34, 255), (90, 54, 18, 255), 3)
    drawing.gradient(btn, 5, 4, 100, 20, (255, 255, 255, 110), (255, 255, 255, 0))
    save(btn, out, "tip_btn_1")

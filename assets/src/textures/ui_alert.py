"""The alert box's pictures: the dim cover (one texture with a nine-grid), the
box, its ornament and its button."""

import os

import drawing
import pngio


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def draw(out):
    # A dark cover; stretched over the stage through its nine-grid "#25,25,50,50".
    save(drawing.canvas(100, 100, (0, 0, 0, 150)), out, "alert_colorBg_scale9")

    box = drawing.rounded_panel(573, 422, 22, (26, 22, 36, 255), (196, 160, 96, 255), 4)
    drawing.rounded_rect(box, 12, 12, 549, 398, 16, (0, 0, 0, 0), (110, 86, 50, 255), 2)
    drawing.gradient(box, 10, 10, 553, 40, (255, 255, 255, 34), (255, 255, 255, 0))
    drawing.fill_rect(box, 40, 300, 493, 2, (120, 96, 60, 200))
    save(box, out, "alert_bg_1")

    tip = drawing.canvas(81, 38)
    drawing.rounded_rect(tip, 4, 6, 73, 26, 13, (120, 70, 24, 255), (236, 200, 120, 255), 2)
    for cx in (20, 40, 60):
        drawing.circle(tip, cx, 19, 4, (250, 226, 160, 255))
    save(tip, out, "alert_fhwztip_1")

    btn = drawing.rounded_panel(170, 60, 16, (176, 112, 34, 255), (90, 54, 18, 255), 3)
    drawing.gradient(btn, 6, 4, 158, 24, (255, 255, 255, 110), (255, 255, 255, 0))
    save(btn, out, "alert_btn1_1")

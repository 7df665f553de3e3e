"""The launcher's own pictures, built into the launcher library.

The launcher draws its alert box and download bar before the UI kit and its
atlases exist, so these PNG files are compiled into the launcher (see
src/launcher/CMakeLists.txt) instead of being read from the assets:
- alertbg: the alert's background, whose size is the alert's size;
- alert_btn_1 / alert_btn_21: an alert button, normal and pressed;
- char_loding_bbg_1: the bar's background; char_loding_b_1: the bar itself;
- char_loding_1_1 .. char_loding_5_1: the five glow frames (drawn additively).
"""

import math
import os

import drawing
import pngio

ALERT_W, ALERT_H = 500, 300
BUTTON_W, BUTTON_H = 180, 56
BAR_W, BAR_H = 645, 62
FILL_W, FILL_H = 605, 22
GLOW_W, GLOW_H = 180, 62


def alert_background():
    img = drawing.canvas(ALERT_W, ALERT_H)
    # The alert has no title: a plain frame with a thin inner rim, the text
    # from y 115 and the buttons at y 205.
    drawing.rounded_rect(img, 0, 0, ALERT_W, ALERT_H, 18, (28, 22, 40, 240), (214, 176, 96, 255), 3)
    drawing.rounded_rect(img, 10, 10, ALERT_W - 20, ALERT_H - 20, 12, (34, 27, 48, 240), (120, 92, 52, 255), 1)
    return img


def button(top, bottom, border):
    img = drawing.canvas(BUTTON_W, BUTTON_H)
    drawing.rounded_rect(img, 0, 0, BUTTON_W, BUTTON_H, 12, bottom, border, 3)
    drawing.rounded_rect(img, 8, 6, BUTTON_W - 16, BUTTON_H // 2 - 6, 8, top)
    return img


def bar_background():
    img = drawing.canvas(BAR_W, BAR_H)
    drawing.rounded_rect(img, 7, 14, BAR_W - 14, 34, 12, (20, 16, 24, 230), (170, 134, 70, 255), 3)
    return img


def bar_fill():
    img = drawing.canvas(FILL_W, FILL_H)
    drawing.gradient(img, 0, 0, FILL_W, FILL_H, (255, 214, 90, 255), (214, 108, 24, 255))
    drawing.fill_rect(img, 0, 3, FILL_W, 3, (255, 246, 200, 200))
    return img


def glow(frame):
    """A soft light whose core widens and narrows over the five frames."""
    img = drawing.canvas(GLOW_W, GLOW_H)
    # The bar places the picture 90 to the left of the fill's end: the core
    # lies there.
    cx, cy = 90, GLOW_H / 2
    spread = 22 + 6 * math.sin(frame * math.pi / 2.5)
    for y in range(GLOW_H):
        for x in range(GLOW_W):
            dx, dy = (x + 0.5 - cx) / (spread * 2.2), (y + 0.5 - cy) / spread
            # Faded out towards the picture's edges, so the light has no
            # rim where the picture ends (it is drawn additively).
            edge = min(x + 0.5, GLOW_W - x - 0.5, (y + 0.5) * 2, (GLOW_H - y - 0.5) * 2)
            a = math.exp(-(dx * dx + dy * dy) * 1.6) * min(1.0, edge / 24)
            if a > 0.02:
                img.pixels[(y * GLOW_W + x) * 4:(y * GLOW_W + x) * 4 + 4] = bytes(
                    (255, 230, 150, int(255 * a)))
    return img


def draw(out):
    pngio.save(alert_background(), os.path.join(out, "alertbg.png"))
    pngio.save(button((120, 84, 40, 255), (70, 44, 20, 255), (230, 190, 100, 255)), os.path.join(out, "alert_btn_1.png"))
    pngio.save(button((70, 44, 20, 255), (40, 26, 12, 255), (255, 230, 150, 255)), os.path.join(out, "alert_btn_21.png"))
    pngio.save(bar_background(), os.path.join(out, "char_loding_bbg_1.png"))
    pngio.save(bar_fill(), os.path.join(out, "char_loding_b_1.png"))
    for i in range(1, 6):
        pngio.save(glow(i - 1), os.path.join(out, "char_loding_%d_1.png" % i))

"""The map-loading screen's pictures: its bar and the runner, eleven frames of
a small figure running."""

import math
import os

import drawing
import pngio


def draw(out):
    trough = drawing.rounded_panel(800, 30, 12, (20, 16, 24, 230), (196, 160, 96, 255), 2)
    pngio.save(trough, os.path.join(out, "load_trough_1.png"))
    fill = drawing.canvas(792, 22)
    drawing.gradient(fill, 0, 0, 792, 22, (255, 210, 90, 255), (200, 110, 20, 255))
    pngio.save(fill, os.path.join(out, "load_fill_1.png"))
    for f in range(1, 12):
        img = drawing.canvas(80, 80)
        phase = (f - 1) / 11.0 * 2 * math.pi
        drawing.circle(img, 44, 16, 9, (255, 226, 170, 255))
        drawing.line(img, 42, 26, 38, 50, 7, (200, 60, 40, 255))
        swing = 12 * math.sin(phase)
        drawing.line(img, 38, 50, 38 + swing, 72, 5, (90, 60, 40, 255))
        drawing.line(img, 38, 50, 38 - swing, 72, 5, (90, 60, 40, 255))
        drawing.line(img, 41, 32, 41 - swing, 46, 4, (200, 60, 40, 255))
        drawing.line(img, 41, 32, 41 + swing, 46, 4, (200, 60, 40, 255))
        pngio.save(img, os.path.join(out, "char_loding_%d_1.png" % f))
    # The hang-up animation: ten frames of a turning ring of swords.
    for f in range(1, 11):
        img = drawing.canvas(100, 100)
        for k in range(6):
            a = (k / 6.0 + f / 10.0 / 6.0) * 2 * math.pi
            x, y = 50 + 38 * math.cos(a), 50 + 38 * math.sin(a)
            drawing.line(img, 50 + 24 * math.cos(a), 50 + 24 * math.sin(a), x, y, 4, (255, 210, 90, 220))
        pngio.save(img, os.path.join(out, "main_autoattack_mc1_%d.png" % f))
    # The guide's skip button.
    skip = drawing.rounded_panel(120, 50, 12, (40, 30, 20, 230), (196, 160, 96, 255), 2)
    pngio.save(skip, os.path.join(out, "main_guide_pass_1.png"))

    # The auto-attack banner (8 frames) and the auto-walk banner (14 frames).
    # The banner stands centred on the player, so it is a thin ring round his
    # feet with a light running along it, open in the middle: the fight and
    # the walk stay in sight.
    for prefix, frames, w, h, colour in (("char_autoatt_", 8, 245, 115, (255, 120, 60)),
                                         ("char_autoroad_", 14, 264, 94, (120, 230, 120))):
        cx, cy = w / 2.0, h * 0.62
        rx, ry = w / 2.0 - 14, h * 0.22
        for f in range(1, frames + 1):
            img = drawing.canvas(w, h)
            steps = 120
            for k in range(steps):
                a = 2 * math.pi * k / steps
                drawing.circle(img, cx + rx * math.cos(a), cy + ry * math.sin(a), 1.6, colour + (150,))
            head = 2 * math.pi * (f - 1) / frames
            for k in range(6):
                a = head - k * 0.14
                drawing.circle(img, cx + rx * math.cos(a), cy + ry * math.sin(a), 5 - 0.6 * k,
                               (255, 245, 200, 230 - 30 * k))
            pngio.save(img, os.path.join(out, "%s%d_1.png" % (prefix, f)))

    # The wine buff tip's pictures: a wine cup per buff id.
    for buff, colour in ((5001, (170, 40, 40, 255)), (5002, (150, 60, 160, 255)), (5003, (200, 150, 40, 255))):
        img = drawing.canvas(50, 40)
        drawing.rounded_rect(img, 12, 4, 26, 20, 8, colour, (255, 230, 170, 255), 2)
        drawing.line(img, 25, 24, 25, 34, 3, (255, 230, 170, 255))
        drawing.line(img, 16, 36, 34, 36, 3, (255, 230, 170, 255))
        pngio.save(img, os.path.join(out, "main_winebuff_%d_1.png" % buff))

    # The quest start (a gold "!" seal) and completion (a green tick seal)
    # animations: nine frames each, the seal swelling in and a light running round.
    for prefix, fill, mark in (("char_startquest_", (150, 90, 20, 230), "start"),
                               ("char_overquest_", (30, 120, 50, 230), "over")):
        for f in range(1, 10):
            img = drawing.rounded_panel(264, 100, 24, fill, (255, 226, 140, 255), 3)
            r = 14 + 3 * min(f, 6)
            drawing.circle(img, 132, 50, r + 4, (255, 226, 140, 255))
            drawing.circle(img, 132, 50, r, (70, 40, 10, 255) if mark == "start" else (10, 60, 20, 255))
            if mark == "start":
                drawing.line(img, 132, 50 - r + 8, 132, 50 + r - 16, 6, (255, 240, 180, 255))
                drawing.circle(img, 132, 50 + r - 8, 4, (255, 240, 180, 255))
            else:
                drawing.line(img, 132 - r + 8, 50, 128, 50 + r - 10, 6, (220, 255, 200, 255))
                drawing.line(img, 128, 50 + r - 10, 132 + r - 6, 50 - r + 10, 6, (220, 255, 200, 255))
            a = (f - 1) / 9.0 * 2 * math.pi
            drawing.circle(img, int(132 + 100 * math.cos(a)), int(50 + 34 * math.sin(a)), 7, (255, 255, 220, 230))
            pngio.save(img, os.path.join(out, "%s%d_1.png" % (prefix, f)))

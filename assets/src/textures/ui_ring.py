"""The pictures of the repeatable quests' NPC panels (the ring, completion,
travel, weekly and mining panels): the panel frame, buttons, the close
button, the lit and unlit stars, the full-stars effect, the hand-in glow,
the re-roll highlight and the reward frame."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def star(size, fill, border):
    """A five-pointed star filled by testing each pixel against its outline."""
    img = drawing.canvas(size, size)
    cx = cy = size / 2
    outer, inner = size / 2 - 2, size / 5
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(px, py):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    for y in range(size):
        for x in range(size):
            centre = inside(x + 0.5, y + 0.5)
            if not centre:
                continue
            edge = not all(inside(x + 0.5 + dx, y + 0.5 + dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)))
            drawing.blend(img, x, y, border if edge else fill)
    return img


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (24, 26, 34, 255), GOLD, 3), out, "ring_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 40, 52, 230), (150, 120, 70, 255), 2), out, "ring_frame_scale9")
    button(160, 56, (160, 90, 20, 255), out, "ring_btn")
    button(160, 56, (60, 110, 150, 255), out, "ring_btn2")
    close = drawing.canvas(48, 48)
    drawing.circle(close, 24, 24, 22, (120, 40, 30, 255))
    drawing.circle(close, 24, 24, 19, (170, 60, 40, 255))
    drawing.line(close, 15, 15, 33, 33, 4, (255, 230, 200, 255))
    drawing.line(close, 33, 15, 15, 33, 4, (255, 230, 200, 255))
    save(close, out, "ring_close_1")
    save(close, out, "ring_close_21")
    save(star(40, (255, 214, 60, 255), (200, 120, 20, 255)), out, "char_star1_1")
    save(star(40, (90, 90, 100, 255), (60, 60, 70, 255)), out, "char_star2_1")
    # The full-stars effect: a ring of light that grows and fades.
    for f in range(1, 9):
        img = drawing.canvas(460, 70)
        a = 1 - (f - 1) / 8
        for k in range(10):
            drawing.circle(img, 30 + k * 45, 35, 6 + f * 2, (255, 240, 150, int(40 + 150 * a)))
        save(img, out, "ring_fx_%d" % f)
    for f in range(1, 9):
        img = drawing.canvas(180, 76)
        a = 0.5 + 0.5 * math.sin(f / 8 * 2 * math.pi)
        drawing.rounded_rect(img, 2, 2, 176, 72, 20, (255, 210, 90, int(40 + 90 * a)), (255, 240, 160, int(120 + 120 * a)), 3)
        save(img, out, "ring_glow_%d" % f)
    save(drawing.rounded_panel(180, 76, 20, (120, 220, 255, 110), (180, 240, 255, 220), 3), out, "ring_blink_1")

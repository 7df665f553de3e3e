"""The login background: a night sky over dark hills, at the design stage size."""

import math
import os
import random

import drawing
import pngio

WIDTH, HEIGHT = 1366, 768


def crescent(img, cx, cy, r, sx, sy, sr, colour):
    """The part of one disc that a second disc does not cover."""
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            inside = min(1.0, max(0.0, r + 0.5 - math.hypot(x + 0.5 - cx, y + 0.5 - cy)))
            shadow = min(1.0, max(0.0, sr + 0.5 - math.hypot(x + 0.5 - sx, y + 0.5 - sy)))
            drawing.blend(img, x, y, colour, inside * (1.0 - shadow))


def draw(out):
    img = drawing.canvas(WIDTH, HEIGHT)
    drawing.gradient(img, 0, 0, WIDTH, HEIGHT, (14, 18, 48, 255), (92, 52, 96, 255))
    rng = random.Random(7)  # fixed seed: the same picture on every build
    for _ in range(90):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT * 2 // 3)
        drawing.circle(img, x, y, rng.choice((0.8, 1.0, 1.4)), (255, 250, 230, rng.randrange(120, 255)))
    crescent(img, 1080, 170, 60, 1104, 156, 56, (250, 236, 200, 255))
    # Hills: one row run per column, drawn as vertical strips.
    for layer, (colour, base, amp, freq) in enumerate((((40, 26, 60, 255), 560, 60, 0.004),
                                                       ((22, 14, 34, 255), 640, 40, 0.007))):
        for x in range(WIDTH):
            top = int(base + amp * math.sin(x * freq + layer * 1.7))
            drawing.fill_rect(img, x, top, 1, HEIGHT - top, colour)
    pngio.save(img, os.path.join(out, "bg.png"))

"""The map-loading screen's runner: eleven frames of a small figure running."""

import math
import os

import drawing
import pngio


def draw(out):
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

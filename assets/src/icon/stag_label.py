"""The centre notice's backing picture: a dark band fading out at both ends."""

import os

import drawing
import pngio


def draw(out):
    img = drawing.canvas(346, 33)
    for x in range(346):
        edge = min(x, 345 - x)
        a = int(170 * min(1.0, edge / 80.0))
        for y in range(33):
            drawing.blend(img, x, y, (20, 12, 6, a))
    drawing.fill_rect(img, 40, 0, 266, 1, (230, 186, 96, 160))
    drawing.fill_rect(img, 40, 32, 266, 1, (230, 186, 96, 160))
    pngio.save(img, os.path.join(out, "stag_label_1.png"))

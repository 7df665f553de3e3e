"""The launcher's splash picture (chameleon/1.png in the application folder),
at the design stage size: a title card shown with a fade before the update check."""

import os

import drawing
import pngio

W, H = 1366, 768


def draw(out):
    img = drawing.canvas(W, H)
    drawing.gradient(img, 0, 0, W, H, (8, 10, 22, 255), (40, 22, 48, 255))
    drawing.rounded_rect(img, 383, 234, 600, 300, 36, (30, 24, 46, 255), (214, 176, 96, 255), 4)
    drawing.rounded_rect(img, 433, 284, 500, 200, 24, (58, 40, 70, 255), (150, 112, 60, 255), 2)
    for k, x in enumerate(range(503, 903, 100)):
        drawing.circle(img, x + 30, 384, 26 - 3 * abs(k - 1.5), (230, 190, 100, 255))
    pngio.save(img, os.path.join(out, "1.png"))

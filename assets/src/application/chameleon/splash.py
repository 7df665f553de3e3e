"""The launcher's splash picture (chameleon/1.png in the application folder):
a title card shown with a fade before the update check, drawn at half the
design stage size (the launcher stretches a splash to the screen)."""

import os

import drawing
import pngio

W, H = 683, 384


def draw(out):
    img = drawing.canvas(W, H)
    drawing.gradient(img, 0, 0, W, H, (8, 10, 22, 255), (40, 22, 48, 255))
    drawing.rounded_rect(img, 191, 117, 300, 150, 18, (30, 24, 46, 255), (214, 176, 96, 255), 2)
    drawing.rounded_rect(img, 216, 142, 250, 100, 12, (58, 40, 70, 255), (150, 112, 60, 255), 1)
    for k, x in enumerate(range(251, 451, 50)):
        drawing.circle(img, x + 15, 192, 13 - 1.5 * abs(k - 1.5), (230, 190, 100, 255))
    pngio.save(img, os.path.join(out, "1.png"))

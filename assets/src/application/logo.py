"""The game logo (logo.png in the application folder): the login screen loads
it by name and shows it at its own size, centred above the logged-in page."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
RED = (120, 36, 20, 235)
W, H = 460, 180


def draw(out):
    logo = drawing.canvas(W, H)
    drawing.rounded_rect(logo, 8, 14, W - 16, H - 28, 36, RED, GOLD, 5)
    drawing.gradient(logo, 18, 24, W - 36, 50, (255, 230, 160, 120), (255, 230, 160, 0))
    for cx in (44, W - 44):
        drawing.circle(logo, cx, H // 2, 24, GOLD)
        drawing.circle(logo, cx, H // 2, 13, RED)
    pngio.save(logo, os.path.join(out, "logo.png"))

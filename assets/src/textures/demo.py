"""Pictures of the demo pack: a logo, a button in its up and down states and a
nine-slice panel frame."""

import os

import drawing
import pngio

GOLD = (236, 190, 92, 255)
DARK = (38, 30, 52, 255)


def button(fill_top, fill_bottom, border):
    img = drawing.rounded_panel(120, 40, 10, fill_bottom, border, 2)
    sheen = drawing.canvas(120, 40)
    drawing.gradient(sheen, 0, 0, 120, 20, fill_top[:3] + (160,), fill_top[:3] + (0,))
    for y in range(3, 20):
        for x in range(4, 116):
            drawing.blend(img, x, y, sheen.get(x, y))
    return img


def draw(out):
    logo = drawing.rounded_panel(200, 80, 16, DARK, GOLD, 3)
    drawing.circle(logo, 40, 40, 22, GOLD)
    drawing.circle(logo, 40, 40, 14, DARK)
    drawing.line(logo, 75, 28, 180, 28, 6, GOLD)
    drawing.line(logo, 75, 52, 150, 52, 6, (200, 160, 80, 255))
    pngio.save(logo, os.path.join(out, "logo.png"))
    pngio.save(button((255, 230, 170, 255), (196, 128, 40, 255), (90, 50, 10, 255)),
               os.path.join(out, "button_up.png"))
    pngio.save(button((200, 170, 120, 255), (140, 88, 24, 255), (70, 36, 6, 255)),
               os.path.join(out, "button_down.png"))
    frame = drawing.rounded_panel(96, 96, 20, (28, 24, 40, 235), GOLD, 4)
    for index, piece in drawing.nine_slice(frame, 24, 24, 24, 24).items():
        pngio.save(piece, os.path.join(out, "panel_%d.png" % index))

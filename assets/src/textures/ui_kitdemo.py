"""Pictures of the kit's demo dialog: a sliced header bar, a title name plate,
an icon with its pressed look for a button's front image, and four frames of
a twinkling star."""

import math
import os

import drawing
import pngio

GOLD = (230, 186, 96, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def star(size, points, inner, colour, phase):
    img = drawing.canvas(size, size)
    c = size / 2.0
    pts = []
    for i in range(points * 2):
        r = (size / 2.0 - 2) if i % 2 == 0 else (size / 2.0 - 2) * inner
        a = phase + math.pi * i / points
        pts.append((c + r * math.sin(a), c - r * math.cos(a)))
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        drawing.line(img, x0, y0, x1, y1, 2.5, colour)
    drawing.circle(img, c, c, size * 0.18, colour)
    return img


def draw(out):
    bar = drawing.rounded_panel(60, 36, 10, (58, 40, 22, 255), GOLD, 2)
    drawing.gradient(bar, 3, 3, 54, 14, (255, 255, 255, 60), (255, 255, 255, 0))
    for i, piece in drawing.three_slice(bar, 14, 14).items():
        save(piece, out, "kd_bar_%d" % i)

    plate = drawing.canvas(180, 44)
    drawing.rounded_rect(plate, 0, 4, 180, 36, 18, (120, 40, 30, 255), GOLD, 3)
    for x in range(24, 160, 22):
        drawing.circle(plate, x, 22, 5, (250, 220, 150, 255))
    save(plate, out, "kd_title_1")

    for name, colour in (("kd_icon_1", (255, 236, 170, 255)), ("kd_icon_21", (200, 160, 90, 255))):
        icon = drawing.canvas(28, 28)
        drawing.circle(icon, 14, 14, 12, (70, 44, 20, 255))
        drawing.line(icon, 8, 14, 20, 14, 4, colour)
        drawing.line(icon, 14, 8, 14, 20, 4, colour)
        save(icon, out, name)

    for i in range(4):
        alpha = (255, 200, 140, 200)[i]
        save(star(48, 5, 0.45, (255, 226, 120, alpha), i * math.pi / 10), out, "kd_star_%d" % (i + 1))

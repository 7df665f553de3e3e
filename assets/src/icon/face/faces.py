"""Portraits of the HUD frames: the main player's own (face_1..3 men, face_4..6
women, by job), players as targets (bigman_<job>, bigwoman_<job>) and the
sample boss (boss_2002)."""

import os

import drawing
import pngio

JOBS = {1: (200, 60, 50), 2: (70, 110, 220), 3: (80, 170, 90)}


def face(size, colour, female, horns=False):
    img = drawing.canvas(size, size)
    drawing.rounded_rect(img, 0, 0, size, size, size // 6, colour + (255,), (230, 186, 96, 255), 2)
    c = size / 2
    if horns:
        drawing.line(img, c - 18 * size / 80, c - 10, c - 30 * size / 80, c - 34 * size / 80, 5, (240, 230, 200, 255))
        drawing.line(img, c + 18 * size / 80, c - 10, c + 30 * size / 80, c - 34 * size / 80, 5, (240, 230, 200, 255))
        drawing.circle(img, c, c + 4, size * 0.3, (150, 40, 30, 255))
    else:
        if female:
            drawing.circle(img, c, c - 2, size * 0.32, (60, 30, 20, 255))
        drawing.circle(img, c, c, size * 0.26, (250, 220, 180, 255))
    drawing.circle(img, c - size * 0.1, c - 2, size * 0.035, (30, 20, 20, 255))
    drawing.circle(img, c + size * 0.1, c - 2, size * 0.035, (30, 20, 20, 255))
    return img


def draw(out):
    for job, colour in JOBS.items():
        pngio.save(face(96, colour, False), os.path.join(out, "face_%d.png" % job))
        pngio.save(face(96, colour, True), os.path.join(out, "face_%d.png" % (job + 3)))
        pngio.save(face(70, colour, False), os.path.join(out, "bigman_%d.png" % job))
        pngio.save(face(70, colour, True), os.path.join(out, "bigwoman_%d.png" % job))
    pngio.save(face(84, (120, 40, 30), False, True), os.path.join(out, "boss_2002.png"))

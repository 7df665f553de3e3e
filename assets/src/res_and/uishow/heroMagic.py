"""The hero effect animations of role selection and creation: heroMagic.vmpk,
one atlas "heroMagic" on one page with the frames "heroMagic" + job + sex +
effect number + "_" + frame (1 to 10), 96 x 96 each: sparks circling a glow
in the job's colour (the second effect, of the wizards, is a slower ring)."""

import math
import os

import drawing
import pngio
import vmpk

SIZE = 96
FRAMES = 10
COLOUR = {1: (255, 120, 60), 2: (120, 200, 255), 3: (140, 255, 120)}
# The effects each job and sex has: the wizards two, the others one.
EFFECTS = {(job, sex): (1, 2) if job == 2 else (1,) for job in (1, 2, 3) for sex in (1, 2)}


def frame(job, effect, f):
    img = drawing.canvas(SIZE, SIZE)
    r, g, b = COLOUR[job]
    c = SIZE / 2
    pulse = 0.5 + 0.5 * math.sin(f / FRAMES * 2 * math.pi)
    if effect == 1:
        drawing.circle(img, c, c, 14 + 6 * pulse, (r, g, b, 90))
        drawing.circle(img, c, c, 7, (255, 255, 240, 200))
        for k in range(5):
            a = (f / FRAMES + k / 5.0) * 2 * math.pi
            drawing.circle(img, c + 34 * math.cos(a), c + 34 * math.sin(a), 5, (r, g, b, 230))
    else:
        for k in range(12):
            a = (f / FRAMES / 2 + k / 12.0) * 2 * math.pi
            drawing.circle(img, c + 42 * math.cos(a), c + 20 * math.sin(a), 3, (r, g, b, 120 + int(100 * pulse)))
    return img


def draw(out):
    names = [(job, sex, e) for (job, sex), effects in sorted(EFFECTS.items()) for e in effects]
    per_row = 10
    rows = len(names) * FRAMES // per_row
    page = drawing.canvas(per_row * SIZE, rows * SIZE)
    regions = []
    i = 0
    for job, sex, e in names:
        for f in range(1, FRAMES + 1):
            x, y = (i % per_row) * SIZE, (i // per_row) * SIZE
            img = frame(job, e, f)
            for row in range(SIZE):
                src = row * SIZE * 4
                dst = ((y + row) * page.width + x) * 4
                page.pixels[dst:dst + SIZE * 4] = img.pixels[src:src + SIZE * 4]
            regions.append(vmpk.Region("heroMagic%d%d%d_%d" % (job, sex, e, f), 0, x, y, SIZE, SIZE))
            i += 1
    with open(os.path.join(out, "heroMagic.vmpk"), "wb") as fh:
        fh.write(vmpk.write_pack([("heroMagic", pngio.encode(page))], regions))

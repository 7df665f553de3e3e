"""The always-loaded creature pictures: shadow, selection and boss rings, bar
pictures, stock figures, the chatter bubble and the damage digits."""

import math
import os

import drawing
import pngio

DAMAGE_CHARS = "0123456789-adhimnstw"
# 5 x 7 letters of the words "miss" and "withstand".
LETTERS = {
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10011", "01101"],
    "h": ["10000", "10000", "10110", "11001", "10001", "10001", "10001"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "m": ["00000", "00000", "11010", "10101", "10101", "10101", "10101"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "s": ["00000", "00000", "01111", "10000", "01110", "00001", "11110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "w": ["00000", "00000", "10001", "10001", "10101", "10101", "01010"],
}


def letter(c, height, colour):
    cell = max(2, height // 8)
    img = drawing.canvas(cell * 6, cell * 8)
    for y, row in enumerate(LETTERS[c]):
        for x, bit in enumerate(row):
            if bit == "1":
                drawing.fill_rect(img, x * cell, y * cell + cell // 2, cell, cell, colour)
    return img


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def ellipse(w, h, colour, ring=0):
    img = drawing.canvas(w, h)
    cx, cy, rx, ry = (w - 1) / 2, (h - 1) / 2, w / 2, h / 2
    for y in range(h):
        for x in range(w):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d <= 1 and (not ring or d >= (1 - ring) ** 2):
                drawing.blend(img, x, y, colour)
    return img


def figure(colour, w, h, top, feet):
    """A grey silhouette standing in a w x h frame from top to feet, the size
    of the creature figures it stands in for while theirs load."""
    img = drawing.canvas(w, h)
    tall = feet - top
    r = tall // 9
    drawing.circle(img, w // 2, top + r, r, (200, 200, 200, 200))
    body_w = min(w - 8, tall // 3)
    drawing.rounded_rect(img, (w - body_w) // 2, top + 2 * r + 2, body_w, feet - top - 2 * r - 2, 8, colour)
    return img


def draw(out):
    # A monster's shadow is scaled to 1.5 times its frame width; the ellipse
    # fills a little over half the picture so that it stays about as wide as
    # the beast itself. A player's or NPC's shadow is placed with its top 20
    # above the drawn position, a monster's centred 20 below it (where the
    # feet stand): an ellipse centred 40 below the top of an 80 high picture
    # lies under the feet in both.
    shadow = drawing.canvas(96, 80)
    shadow.paste(ellipse(54, 20, (0, 0, 0, 110)), 21, 30)
    save(shadow, out, "shadow")
    for n in range(1, 11):
        ring = ellipse(90, 40, (255, 60 + n * 10, 40, 230), ring=0.18)
        save(ring, out, "select_red_%d_1" % n)
    for n in range(1, 9):
        glow = int(120 + 100 * math.sin(n / 8 * 2 * math.pi) ** 2)
        save(ellipse(130, 56, (255, 200, 40, glow), ring=0.22), out, "select_boss_%d_1" % n)
    # The touch marker: a green ring that widens and fades over six frames.
    for n in range(1, 7):
        save(ellipse(24 + n * 8, 10 + n * 4, (90, 255, 120, 250 - n * 25), ring=0.3), out, "mainclick_%d_1" % n)
    bg = drawing.canvas(43, 6, (20, 10, 10, 230))
    save(bg, out, "human_bloodbg_1")
    save(drawing.canvas(41, 4, (220, 30, 30, 255)), out, "human_bloodhp_1")
    save(drawing.canvas(41, 4, (60, 140, 255, 255)), out, "human_bloodng_1")
    # Frames drawn centred on the creature's drawn position, feet 20 below it.
    save(figure((90, 110, 170, 200), 64, 224, 22, 132), out, "default_man_1")
    save(figure((190, 100, 150, 200), 64, 224, 22, 132), out, "default_wom_1")
    save(figure((120, 120, 120, 200), 96, 200, 18, 120), out, "default_mot_1")
    save(figure((120, 100, 70, 200), 96, 166, 2, 103), out, "default_npc_1")
    save(drawing.rounded_panel(118, 84, 12, (20, 20, 30, 200), (230, 220, 180, 255), 2), out, "select_talknpc")
    box = drawing.canvas(40, 36)
    drawing.rounded_rect(box, 2, 8, 36, 26, 4, (170, 110, 40, 255), (250, 210, 100, 255), 2)
    save(box, out, "main_headicon1tiem_1")
    for crit, colour in (("", (255, 60, 40, 255)), ("_crit", (255, 210, 40, 255))):
        for c in DAMAGE_CHARS:
            size = 26 if crit else 20
            name = "minus" if c == "-" else c
            pic = letter(c, size, colour) if c in LETTERS else drawing.glyph(c, size * 3 // 4, size, colour)
            save(pic, out, "num_damage%s_%s" % (crit, name))

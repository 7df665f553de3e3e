"""The item slot's pictures: the quality backgrounds, the default background,
the selection mark, the better-gear arrow, the cannot-wear mask, the god-item
frames and one icon per sample item (drawn shapes by kind)."""

import os

import drawing
import pngio

TIERS = {1: (120, 116, 100), 2: (60, 150, 40), 3: (30, 120, 200), 4: (150, 70, 190), 5: (220, 120, 30)}

# icon number -> (kind, colour)
ICONS = {
    10001: ("sword", (170, 120, 70)), 10002: ("staff", (140, 100, 200)), 10003: ("sword", (90, 170, 200)),
    10004: ("sword", (190, 190, 200)), 10201: ("blade", (230, 60, 40)),
    10101: ("armour", (150, 130, 100)), 10102: ("armour", (110, 130, 170)), 10401: ("helmet", (190, 140, 60)),
    10801: ("shoes", (130, 100, 70)), 10501: ("ring", (170, 170, 180)), 10502: ("ring", (240, 200, 60)),
    10601: ("bracelet", (170, 170, 180)), 10701: ("necklace", (240, 200, 60)),
    10301: ("gem", (120, 220, 250)), 10302: ("ore", (80, 80, 90)),
    30001: ("potion", (220, 40, 40)), 30002: ("potion", (50, 90, 230)), 30003: ("potion", (250, 80, 120)),
    30101: ("scroll", (200, 180, 120)), 30201: ("scroll", (120, 200, 140)),
    40001: ("orb", (250, 230, 90)), 40002: ("chest", (180, 110, 40)), 85: ("stone", (120, 200, 230)),
    0: ("unknown", (110, 110, 110)),
}


# God-item frame sets: colour of the glow (1 orange, 2 purple, 3 red, 4 gold).
GOD_FRAMES = {1: (255, 150, 40), 2: (200, 90, 255), 3: (255, 60, 60), 4: (255, 220, 60)}
# The slot is 82 square and its frame image stands at (-34, -34): a frame of
# 150 square centres on the slot.
FRAME_SIZE = 150


def god_frame(c, f):
    """Frame f (1..10) of a set: a glowing border round the slot with a bright
    spark that runs round it once in ten frames."""
    import math
    img = drawing.canvas(FRAME_SIZE, FRAME_SIZE)
    o = 34
    pulse = 0.75 + 0.25 * math.cos(f * math.pi / 5)
    for grow, alpha in ((9, 50), (6, 90), (3, 150)):
        drawing.rounded_rect(img, o - grow, o - grow, 82 + 2 * grow, 82 + 2 * grow, 12 + grow, (0, 0, 0, 0),
                             c + (int(alpha * pulse),), 3)
    drawing.rounded_rect(img, o - 1, o - 1, 84, 84, 12, (0, 0, 0, 0), c + (255,), 3)
    # The spark: along the border, clockwise from the top left corner.
    t = (f - 1) / 10.0 * 4
    side, k = int(t), t - int(t)
    lo, hi = o, o + 82
    x, y = [(lo + k * 82, lo), (hi, lo + k * 82), (hi - k * 82, hi), (lo, hi - k * 82)][side]
    drawing.circle(img, int(x), int(y), 9, c + (140,))
    drawing.circle(img, int(x), int(y), 5, (255, 255, 230, 255))
    return img


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


def icon(kind, c):
    img = drawing.canvas(64, 64)
    dark, light = shade(c, 0.55), shade(c, 1.3)
    if kind in ("sword", "blade"):
        w = 9 if kind == "sword" else 14
        drawing.line(img, 14, 50, 50, 12, w, light)
        drawing.line(img, 14, 50, 50, 12, 3, shade(c, 1.0))
        drawing.line(img, 10, 40, 24, 54, 6, dark)
        drawing.line(img, 6, 58, 14, 50, 6, (90, 60, 30, 255))
    elif kind == "staff":
        drawing.line(img, 16, 56, 46, 16, 6, (120, 80, 40, 255))
        drawing.circle(img, 48, 14, 9, light)
        drawing.circle(img, 48, 14, 4, (255, 255, 255, 255))
    elif kind == "armour":
        drawing.rounded_rect(img, 14, 12, 36, 44, 8, shade(c, 1.0), dark, 3)
        drawing.fill_rect(img, 6, 14, 10, 20, dark)
        drawing.fill_rect(img, 48, 14, 10, 20, dark)
        drawing.line(img, 32, 16, 32, 52, 3, light)
    elif kind == "helmet":
        drawing.circle(img, 32, 34, 20, shade(c, 1.0))
        drawing.fill_rect(img, 12, 34, 40, 18, (0, 0, 0, 0))
        drawing.fill_rect(img, 12, 32, 40, 8, dark)
    elif kind == "shoes":
        drawing.rounded_rect(img, 8, 34, 26, 18, 6, shade(c, 1.0), dark, 2)
        drawing.rounded_rect(img, 30, 38, 26, 18, 6, shade(c, 1.0), dark, 2)
    elif kind == "ring":
        drawing.circle(img, 32, 36, 18, shade(c, 1.0))
        drawing.circle(img, 32, 36, 11, (0, 0, 0, 0))
        drawing.circle(img, 32, 16, 7, (230, 60, 90, 255))
    elif kind == "bracelet":
        drawing.circle(img, 32, 32, 22, shade(c, 1.0))
        drawing.circle(img, 32, 32, 15, (0, 0, 0, 0))
    elif kind == "necklace":
        drawing.circle(img, 32, 26, 20, shade(c, 1.0))
        drawing.circle(img, 32, 26, 17, (0, 0, 0, 0))
        drawing.circle(img, 32, 48, 9, (60, 200, 120, 255))
    elif kind in ("gem", "stone"):
        for r, k in ((20, 0.7), (15, 1.0), (8, 1.4)):
            drawing.circle(img, 32, 32, r, shade(c, k))
    elif kind == "ore":
        drawing.rounded_rect(img, 12, 18, 40, 30, 10, shade(c, 1.2), shade(c, 0.6), 3)
    elif kind == "potion":
        drawing.fill_rect(img, 26, 8, 12, 12, (200, 200, 210, 255))
        drawing.circle(img, 32, 38, 18, shade(c, 1.0))
        drawing.circle(img, 26, 32, 5, (255, 255, 255, 160))
    elif kind == "scroll":
        drawing.rounded_rect(img, 12, 14, 40, 36, 6, shade(c, 1.0), dark, 2)
        for y in (24, 32, 40):
            drawing.fill_rect(img, 18, y, 28, 2, dark)
    elif kind == "orb":
        drawing.circle(img, 32, 32, 20, shade(c, 1.0))
        drawing.circle(img, 25, 25, 6, (255, 255, 255, 200))
    elif kind == "chest":
        drawing.rounded_rect(img, 10, 20, 44, 32, 5, shade(c, 1.0), dark, 3)
        drawing.fill_rect(img, 10, 30, 44, 3, dark)
        drawing.fill_rect(img, 28, 28, 8, 10, (240, 210, 80, 255))
    else:
        drawing.circle(img, 32, 32, 18, shade(c, 1.0))
        drawing.fill_rect(img, 29, 20, 6, 16, (255, 255, 255, 255))
        drawing.fill_rect(img, 29, 40, 6, 6, (255, 255, 255, 255))
    return img


def draw(out):
    for tier, c in TIERS.items():
        bg = drawing.rounded_panel(82, 82, 10, (28, 24, 22, 255), c + (255,), 3)
        drawing.gradient(bg, 4, 4, 74, 74, c + (90,), (0, 0, 0, 0))
        save(bg, out, "itemiconMc5_%d" % tier)
    save(drawing.rounded_panel(82, 82, 10, (28, 24, 22, 255), (80, 70, 60, 255), 2), out, "itemicon_default_1")
    # The selection and pick mark: a bright frame 6 px inside the slot's edge
    # (the slot puts it in its bottom-right corner, 6 px in), open in the
    # middle so the icon shows through it. Its lines keep clear of the
    # slot's texts at the right: the "+N" along the top right and the count
    # along the bottom right; there the frame is open, and nothing is filled
    # in, so no corner reads as a patch.
    sel = drawing.canvas(70, 70)
    green = (80, 240, 80, 255)
    drawing.rounded_rect(sel, 0, 0, 70, 70, 10, (0, 0, 0, 0), green, 3)
    for yy in range(70):
        for xx in range(70):
            top_right = xx >= 30 and yy < 18
            bottom_right = xx >= 26 and yy >= 50
            if top_right or bottom_right:
                i = (yy * sel.width + xx) * 4
                sel.pixels[i:i + 4] = bytes(4)
    # A tick in the open middle left.
    drawing.line(sel, 12, 36, 20, 44, 4, green)
    drawing.line(sel, 20, 44, 34, 28, 4, green)
    save(sel, out, "itemicon_select_1")
    up = drawing.canvas(20, 26)
    drawing.line(up, 10, 4, 10, 24, 6, (60, 230, 60, 255))
    drawing.line(up, 2, 12, 10, 3, 5, (60, 230, 60, 255))
    drawing.line(up, 18, 12, 10, 3, 5, (60, 230, 60, 255))
    save(up, out, "main_up_1")
    save(drawing.rounded_panel(78, 78, 9, (160, 20, 20, 110)), out, "main_disable_1")
    for s, c in GOD_FRAMES.items():
        for f in range(1, 11):
            save(god_frame(c, f), out, "itemiconMc%d_%d" % (s, f))
    for number, (kind, c) in ICONS.items():
        save(icon(kind, c), out, "itemicon_%d" % number)

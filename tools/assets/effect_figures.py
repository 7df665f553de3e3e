"""Spell effect packs of the sample set, drawn as simple shapes (used by
assets/src/res_and/magic/packs.py).

One pack per effect id, magic/magic_<id>.vmpk, with one page (atlas) per phase
named as the effect sprite asks for it, and the phase's frames in it, numbered
from 1:

- flight: page "magic_<id>_fly_0", frames "fly_001"...; drawn pointing up (the
  picture turns to the flight's bearing);
- explosion: page "magic_<id>_bomb_0", frames "bomb_001"...;
- ground effect: pages "magic_<id>g_s_0" (start, "g_s_001"...), "magic_<id>_g_0"
  (lasting, "g_001"...) and "magic_<id>g_e_0" (end, "g_e_001"...);
- lasting effect on a creature: page "magic_<id>_last_0", frames "last_001"...
  (and the four-digit names "last_0001"... that monsters ask for);
- beam: page "magic_<id>", frames "lock_001"..., drawn upright (the beam is
  stretched from the caster to the target).

The frame counts are those of the sample effect document
(assets/src/config/magicinfo.xml).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawing  # noqa: E402
import pngio  # noqa: E402
import vmpk  # noqa: E402


def write(path, pages):
    """pages: [(atlas name, [(frame name, Image)])], frames of one page of one size."""
    pngs, regions = [], []
    for index, (atlas, frames) in enumerate(pages):
        w, h = frames[0][1].width, frames[0][1].height
        img = pngio.Image(w * len(frames), h)
        for i, (name, frame) in enumerate(frames):
            img.paste(frame, i * w, 0)
            regions.append(vmpk.Region(name, index, i * w, 0, w, h))
        pngs.append((atlas, pngio.encode(img)))
    with open(path, "wb") as f:
        f.write(vmpk.write_pack(pngs, regions))


def named(stem, frames, digits=3):
    return [("%s%0*d" % (stem, digits, i + 1), f) for i, f in enumerate(frames)]


def fireball(frame, frames):
    """A ball of fire heading up, its tail below it."""
    img = drawing.canvas(40, 72)
    flicker = 2 * math.sin(frame / frames * 2 * math.pi)
    for k in range(8):
        r = 4 + k * 0.6
        drawing.circle(img, 20 + math.sin(k + frame) * 1.5, 58 - k * 5, r, (255, 120 + k * 10, 30, 40 + k * 20))
    drawing.circle(img, 20, 18, 13 + flicker, (255, 140, 20, 220))
    drawing.circle(img, 20, 16, 8, (255, 230, 120, 250))
    drawing.circle(img, 20, 15, 4, (255, 255, 235, 255))
    return img


def burst(frame, frames, size, inner, outer, sparks=10):
    """An explosion: a flash that grows into a ring and fades."""
    img = drawing.canvas(size, size)
    c = size / 2
    t = (frame + 1) / frames
    fade = max(0.0, 1.0 - t * 0.85)
    ring = size * 0.12 + t * size * 0.36
    for a in range(0, 360, 4):
        x = c + ring * math.cos(math.radians(a))
        y = c + ring * math.sin(math.radians(a)) * 0.7
        drawing.circle(img, x, y, 3 + 3 * (1 - t), outer[:3] + (int(200 * fade),))
    if t < 0.7:
        drawing.circle(img, c, c, size * 0.22 * (1 - t), inner[:3] + (int(240 * fade),))
        drawing.circle(img, c, c, size * 0.1 * (1 - t), (255, 255, 240, int(255 * fade)))
    for s in range(sparks):
        a = math.radians(s * 360 / sparks + frame * 7)
        r0, r1 = ring * 0.6, ring * 1.15
        drawing.line(img, c + r0 * math.cos(a), c + r0 * math.sin(a) * 0.7, c + r1 * math.cos(a),
                     c + r1 * math.sin(a) * 0.7, 2, inner[:3] + (int(220 * fade),))
    return img


def pillar(frame, frames):
    """A column of golden light rising (the level-up effect)."""
    img = drawing.canvas(96, 160)
    t = (frame + 1) / frames
    top = int(150 - 140 * min(1.0, t * 1.6))
    fade = 1.0 if t < 0.7 else (1 - t) / 0.3
    for y in range(top, 150, 3):
        w = 14 + 8 * math.sin(y / 9 + frame)
        drawing.fill_rect(img, int(48 - w), y, int(2 * w), 3, (255, 215, 90, int(120 * fade)))
    for k in range(6):
        a = frame * 0.7 + k
        drawing.circle(img, 48 + 30 * math.cos(a), 150 - (k * 25 + frame * 9) % 140, 3,
                       (255, 250, 200, int(230 * fade)))
    return img


def flames(frame, frames, height):
    """A patch of fire on a map cell; height from 0 to 1."""
    img = drawing.canvas(72, 64)
    for k in range(5):
        x = 12 + k * 12
        h = (18 + 10 * math.sin(frame * 1.7 + k * 2.1)) * height
        if h < 2:
            continue
        drawing.line(img, x, 56, x + 2 * math.sin(frame + k), 56 - h, 9, (255, 90, 20, 200))
        drawing.line(img, x, 56, x + 1, 56 - h * 0.6, 5, (255, 210, 80, 230))
    drawing.fill_rect(img, 6, 54, 60, 4, (120, 40, 10, int(150 * height)))
    return img


def poison(frame, frames):
    """A green cloud lying on a cell."""
    img = drawing.canvas(72, 48)
    for k in range(7):
        a = k * 0.9 + frame * 0.5
        drawing.circle(img, 36 + 20 * math.cos(a), 26 + 8 * math.sin(a), 9, (80, 200, 60, 110))
    drawing.circle(img, 36, 26, 10, (150, 240, 100, 140))
    return img


def shield(frame, frames):
    """A blue bubble around a creature."""
    img = drawing.canvas(96, 112)
    glow = 0.6 + 0.4 * math.sin(frame / frames * 2 * math.pi)
    for a in range(0, 360, 3):
        x = 48 + 40 * math.cos(math.radians(a))
        y = 56 + 50 * math.sin(math.radians(a))
        drawing.circle(img, x, y, 2.5, (120, 190, 255, int(200 * glow)))
    for k in range(4):
        a = math.radians(frame * 30 + k * 90)
        drawing.circle(img, 48 + 30 * math.cos(a), 56 + 40 * math.sin(a), 3, (220, 240, 255, 220))
    return img


def beam(frame, frames):
    """An upright beam of light, stretched between caster and target."""
    img = drawing.canvas(24, 140)
    for y in range(10, 130, 2):
        w = 4 + 2 * math.sin(y / 7 + frame * 1.5)
        drawing.fill_rect(img, int(12 - w), y, int(2 * w), 2, (190, 120, 255, 170))
        drawing.fill_rect(img, 11, y, 2, 2, (250, 230, 255, 240))
    return img


def draw(out):
    # 1006: a fireball that flies and explodes.
    write(os.path.join(out, "magic_1006.vmpk"), [
        ("magic_1006_fly_0", named("fly_", [fireball(f, 4) for f in range(4)])),
        ("magic_1006_bomb_0", named("bomb_", [burst(f, 8, 128, (255, 170, 40), (255, 90, 20)) for f in range(8)])),
    ])
    # 10000: the level-up pillar on the main player.
    write(os.path.join(out, "magic_10000.vmpk"), [
        ("magic_10000_bomb_0", named("bomb_", [pillar(f, 10) for f in range(10)])),
    ])
    # 303: a fire wall on the ground: rising, burning, dying down.
    write(os.path.join(out, "magic_303.vmpk"), [
        ("magic_303g_s_0", named("g_s_", [flames(f, 3, (f + 1) / 3) for f in range(3)])),
        ("magic_303_g_0", named("g_", [flames(f, 6, 1.0) for f in range(6)])),
        ("magic_303g_e_0", named("g_e_", [flames(f, 3, 1 - (f + 1) / 4) for f in range(3)])),
    ])
    # 1: poison lying on a cell.
    write(os.path.join(out, "magic_1.vmpk"), [("magic_1_g_0", named("g_", [poison(f, 6) for f in range(6)]))])
    # 2004: the magic shield, lasting on its creature.
    frames = [shield(f, 6) for f in range(6)]
    write(os.path.join(out, "magic_2004.vmpk"), [
        ("magic_2004_last_0", named("last_0", frames, 2) + named("last_0", frames, 3)),
    ])
    # 9999: the beam.
    write(os.path.join(out, "magic_9999.vmpk"), [("magic_9999", named("lock_", [beam(f, 4) for f in range(4)]))])


def bomb_2001():
    """The explosion page of effect 2001 (its pack also holds its start effect)."""
    return ("magic_2001_bomb_0", named("bomb_", [burst(f, 6, 96, (140, 210, 255), (90, 150, 255), 8)
                                                 for f in range(6)]))

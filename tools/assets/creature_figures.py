"""Sprite packs of the sample creatures, drawn as simple figures (used by the
pack scripts under assets/src/res_and/).

One pack per look id, in the folder the creature classes load it from:
human/hum_<dress>.vmpk, weapon/weapon_<id>.vmpk, wing/wing_<id>.vmpk,
monster/mon_<dress>.vmpk, npc/npc_<dress>.vmpk, npc/npchead.vmpk (quest
marks) and magic/magic_<id>.vmpk (a spell's start effect). Each pack holds one
page (atlas) per action and direction digit 0 to 4, named like the atlas key
("hum_100_walk_2"); its pictures are the frames ("walk_20005"). Directions
5, 6 and 7 are drawn mirrored from 3, 2 and 1, so they have no pages.

The frame counts are those of the sample motion document (actormotion.xml).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawing  # noqa: E402
import pngio  # noqa: E402
import vmpk  # noqa: E402

DIGITS = range(5)
# Player sheets: action -> frames.
HUMAN_ACTIONS = {"stand": 4, "walk": 6, "run": 6, "attack": 6, "skill": 6, "beaten": 2, "die": 3, "hold": 3}
# Monster and NPC sheets use the action entries with their trailing "_".
MONSTER_ACTIONS = {"stand_": 4, "walk_": 6, "run_": 6, "fight_qingkan_": 6, "fight_banyue_": 6,
                   "beaten_": 2, "die_": 3, "hold_": 3}
NPC_ACTIONS = {"stand_": 4}

# (dx, dy) of a step toward each direction digit: 0 up, 2 right, 4 down.
FACING = {0: (0, -1), 1: (1, -1), 2: (1, 0), 3: (1, 1), 4: (0, 1)}


def page(frames, w, h):
    """One page with the frames side by side; returns (Image, [(name, x)])."""
    img = pngio.Image(w * len(frames), h)
    placed = []
    for i, (name, frame) in enumerate(frames):
        img.paste(frame, i * w, 0)
        placed.append((name, i * w))
    return img, placed


def write(path, pages, w, h):
    """pages: [(atlas name, [(frame name, Image)])]."""
    pngs, regions = [], []
    for index, (atlas, frames) in enumerate(pages):
        img, placed = page(frames, w, h)
        pngs.append((atlas, pngio.encode(img)))
        for name, x in placed:
            regions.append(vmpk.Region(name, index, x, 0, w, h))
    with open(path, "wb") as f:
        f.write(vmpk.write_pack(pngs, regions))


def bob(action, frame, frames):
    """Vertical bounce and limb swing of a frame, from -1 to 1."""
    phase = (frame - 1) / max(1, frames) * 2 * math.pi
    if action.startswith(("walk", "run")):
        return math.sin(phase)
    if action.startswith(("attack", "fight", "skill")):
        return 1.0 if frame > frames // 2 else -0.5
    if action.startswith("stand") or action.startswith("hold"):
        return 0.3 * math.sin(phase)
    return 0.0


def human(body, digit, action, frame, frames, female):
    """A figure 48 x 96: head, body in the dress colour, legs swinging."""
    w, h = 48, 96
    img = drawing.canvas(w, h)
    fx, fy = FACING[digit]
    s = bob(action, frame, frames)
    if action == "die":
        lying = frame / frames
        drawing.fill_rect(img, 8, int(84 - 20 * (1 - lying)), 32, 10, body)
        drawing.circle(img, 38, int(86 - 20 * (1 - lying)), 6, (236, 200, 160, 255))
        return img
    lift = int(2 * abs(s)) if action in ("walk", "run") else 0
    # legs
    drawing.line(img, 20, 70 - lift, 20 + int(5 * s), 92, 4, (70, 60, 50, 255))
    drawing.line(img, 28, 70 - lift, 28 - int(5 * s), 92, 4, (70, 60, 50, 255))
    # body (a skirt for the female figure)
    if female:
        for y in range(44, 76):
            half = 8 + (y - 44) // 3
            drawing.fill_rect(img, 24 - half, y - lift, half * 2, 1, body)
    else:
        drawing.rounded_rect(img, 15, 42 - lift, 18, 32, 4, body)
    # arms, swinging or striking toward the facing
    reach = 10 if action in ("attack", "skill") and frame > frames // 2 else 4
    drawing.line(img, 16, 48 - lift, 16 + fx * reach - 4, 62 - lift + fy * 4, 3, (236, 200, 160, 255))
    drawing.line(img, 32, 48 - lift, 32 + fx * reach + 4, 62 - lift + fy * 4, 3, (236, 200, 160, 255))
    # head, turned toward the facing
    drawing.circle(img, 24 + fx * 2, 34 - lift, 8, (236, 200, 160, 255))
    hair = (120, 60, 30, 255) if female else (40, 30, 20, 255)
    drawing.fill_rect(img, 16 + fx * 2, 25 - lift, 16, 5, hair)
    if female:
        drawing.fill_rect(img, 14 + fx * 2, 28 - lift, 4, 14, hair)
        drawing.fill_rect(img, 30 + fx * 2, 28 - lift, 4, 14, hair)
    if fy >= 0:
        drawing.fill_rect(img, 20 + fx * 3, 33 - lift, 2, 2, (20, 20, 20, 255))
        drawing.fill_rect(img, 26 + fx * 3, 33 - lift, 2, 2, (20, 20, 20, 255))
    if action in ("beaten",):
        drawing.outline_rect(img, 12, 24, 24, 52, (255, 80, 80, 200))
    return img


def weapon(digit, action, frame, frames):
    """A sword 48 x 96 held at the figure's right hand."""
    img = drawing.canvas(48, 96)
    if action == "die":
        drawing.line(img, 4, 90, 30, 90, 3, (200, 200, 220, 255))
        return img
    fx, _ = FACING[digit]
    s = bob(action, frame, frames)
    swing = 14 if action in ("attack",) and frame > frames // 2 else 0
    x0, y0 = 33 + fx * 4, 62
    drawing.line(img, x0, y0, x0 + 6 + swing, y0 - 30 + int(3 * s) + swing, 3, (210, 210, 230, 255))
    drawing.line(img, x0 - 3, y0 - 2, x0 + 4, y0 - 2, 3, (150, 110, 40, 255))
    return img


def wing(digit, action, frame, frames):
    """Two wings 48 x 96 behind the shoulders, beating."""
    img = drawing.canvas(48, 96)
    if action == "die":
        return img
    s = bob("walk", frame, frames)
    span = 20 + int(4 * s)
    for side in (-1, 1):
        for i in range(span):
            x = 24 + side * (6 + i)
            top = 34 - int(i * 0.6)
            drawing.fill_rect(img, x, top, 1, 22 - i // 2, (170, 220, 255, 200))
    return img


def beast(colour, size, digit, action, frame, frames, horns=False):
    """A four-legged beast facing its direction; size scales it."""
    w, h = int(64 * size), int(64 * size)
    img = drawing.canvas(w, h)
    fx, fy = FACING[digit]
    s = bob(action, frame, frames)
    cx, cy = w // 2, int(h * 0.55)
    if action.startswith("die"):
        lying = frame / frames
        drawing.fill_rect(img, int(cx - 22 * size), int(h - 14 * size), int(44 * size),
                          int(10 * size * (1.5 - lying * 0.5)), colour)
        return img
    bw, bh = int(36 * size), int(20 * size)
    drawing.rounded_rect(img, cx - bw // 2, cy - bh // 2, bw, bh, int(6 * size), colour)
    for i, lx in enumerate((-12, -5, 5, 12)):
        swing = int(3 * s * (1 if i % 2 else -1))
        drawing.line(img, cx + int(lx * size), cy + bh // 2 - 2, cx + int(lx * size) + swing,
                     int(cy + bh // 2 + 12 * size), max(2, int(3 * size)), (60, 40, 30, 255))
    hx = cx + int(fx * 18 * size) if fx else cx
    hy = cy - int(12 * size) + int(fy * 4 * size)
    lunge = int(6 * size) if action.startswith("fight") and frame > frames // 2 else 0
    drawing.circle(img, hx + fx * lunge, hy, int(9 * size), colour)
    if fy >= 0:
        drawing.fill_rect(img, hx + fx * lunge - int(4 * size), hy - 2, 2, 2, (255, 230, 40, 255))
        drawing.fill_rect(img, hx + fx * lunge + int(3 * size), hy - 2, 2, 2, (255, 230, 40, 255))
    if horns:
        drawing.line(img, hx - int(6 * size), hy - int(6 * size), hx - int(10 * size), hy - int(16 * size), 3,
                     (240, 240, 220, 255))
        drawing.line(img, hx + int(6 * size), hy - int(6 * size), hx + int(10 * size), hy - int(16 * size), 3,
                     (240, 240, 220, 255))
    if action.startswith("beaten"):
        drawing.outline_rect(img, 2, 2, w - 4, h - 4, (255, 80, 80, 200))
    return img


def robed(colour, digit, frame, frames, staff=False):
    """An NPC in a long robe, 56 x 110."""
    img = drawing.canvas(56, 110)
    fx, fy = FACING[digit]
    s = bob("stand_", frame, frames)
    for y in range(46, 104):
        half = 10 + (y - 46) // 4
        drawing.fill_rect(img, 28 - half, y, half * 2, 1, colour)
    drawing.circle(img, 28 + fx * 2, 36 + int(s), 9, (236, 200, 160, 255))
    drawing.fill_rect(img, 18 + fx * 2, 24 + int(s), 20, 6, (230, 230, 230, 255))
    if fy >= 0:
        drawing.fill_rect(img, 24 + fx * 3, 35, 2, 2, (20, 20, 20, 255))
        drawing.fill_rect(img, 30 + fx * 3, 35, 2, 2, (20, 20, 20, 255))
    if staff:
        drawing.line(img, 46, 104, 46, 30, 3, (140, 100, 50, 255))
        drawing.circle(img, 46, 28, 4, (120, 200, 255, 255))
    return img


def sheets(prefix, actions, make, strip=True):
    pages = []
    for action, frames in actions.items():
        key = action[:-1] if action.endswith("_") else action
        for d in DIGITS:
            sep = "" if action.endswith("_") else "_"
            pics = [("%s%s%d%04d" % (action, sep, d, f), make(d, action, f, frames)) for f in range(1, frames + 1)]
            pages.append(("%s_%s_%d" % (prefix, key, d), pics))
    return pages


def draw_human(out):
    # Players: male default body (0), female default body (100), a sword and a wing.
    write(os.path.join(out, "hum_0.vmpk"),
          sheets("hum_0", HUMAN_ACTIONS, lambda d, a, f, n: human((70, 110, 190, 255), d, a, f, n, False)), 48, 96)
    write(os.path.join(out, "hum_100.vmpk"),
          sheets("hum_100", HUMAN_ACTIONS, lambda d, a, f, n: human((200, 80, 140, 255), d, a, f, n, True)), 48, 96)


def draw_weapon(out):
    write(os.path.join(out, "weapon_20001.vmpk"),
          sheets("weapon_20001", HUMAN_ACTIONS, weapon), 48, 96)


def draw_wing(out):
    write(os.path.join(out, "wing_1.vmpk"), sheets("wing_1", HUMAN_ACTIONS, wing), 48, 96)


def draw_monster(out):
    # Monsters: a wolf (2001) and the boss bull (2002).
    write(os.path.join(out, "mon_2001.vmpk"),
          sheets("mon_2001", MONSTER_ACTIONS, lambda d, a, f, n: beast((130, 130, 140, 255), 1.0, d, a, f, n)),
          64, 64)
    write(os.path.join(out, "mon_2002.vmpk"),
          sheets("mon_2002", MONSTER_ACTIONS,
                 lambda d, a, f, n: beast((150, 50, 40, 255), 1.6, d, a, f, n, horns=True)), 102, 102)


def draw_npc(out):
    # NPCs: a smith (3001) and a sage (3002), and the quest marks.
    write(os.path.join(out, "npc_3001.vmpk"),
          sheets("npc_3001", NPC_ACTIONS, lambda d, a, f, n: robed((120, 90, 60, 255), d, f, n)), 56, 110)
    write(os.path.join(out, "npc_3002.vmpk"),
          sheets("npc_3002", NPC_ACTIONS, lambda d, a, f, n: robed((60, 120, 90, 255), d, f, n, staff=True)),
          56, 110)
    marks = []
    for kind, colour in (("start", (255, 210, 40, 255)), ("complete", (80, 220, 80, 255))):
        for n in range(1, 11):
            img = drawing.canvas(24, 32)
            rise = int(3 * math.sin(n / 10 * 2 * math.pi))
            if kind == "start":
                drawing.fill_rect(img, 9, 4 + rise, 6, 16, colour)
            else:
                drawing.circle(img, 12, 10 + rise, 7, colour)
                drawing.circle(img, 12, 10 + rise, 3, (0, 0, 0, 0))
            drawing.fill_rect(img, 9, 24 + rise, 6, 6, colour)
            marks.append(("npc_%s_%d_1" % (kind, n), img))
    write(os.path.join(out, "npchead.vmpk"), [("npchead", marks)], 24, 32)


def draw_magic(out, extra_pages=()):
    # A spell's start effect (2001): a ring of light growing over six frames.
    # extra_pages: more 96 x 96 pages of the same pack (its other phases).
    fx = []
    for f in range(1, 7):
        img = drawing.canvas(96, 96)
        r = 10 + f * 6
        for a in range(0, 360, 6):
            x = 48 + int(r * math.cos(math.radians(a)))
            y = 48 + int(r * math.sin(math.radians(a)) * 0.5)
            drawing.circle(img, x, y, 3, (120, 200, 255, 230 - f * 25))
        fx.append(("start_%03d" % f, img))
    write(os.path.join(out, "magic_2001.vmpk"), [("magic_2001_start_0", fx)] + list(extra_pages), 96, 96)

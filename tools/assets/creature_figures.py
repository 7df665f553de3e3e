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


def encode(pages, w, h):
    """pages: [(atlas name, [(frame name, Image)])] -> ([(atlas, PNG)], regions)."""
    pngs, regions = [], []
    for index, (atlas, frames) in enumerate(pages):
        img, placed = page(frames, w, h)
        pngs.append((atlas, pngio.encode(img)))
        for name, x in placed:
            regions.append(vmpk.Region(name, index, x, 0, w, h))
    return pngs, regions


def write(path, pages, w, h):
    """pages: [(atlas name, [(frame name, Image)])]."""
    pngs, regions = encode(pages, w, h)
    with open(path, "wb") as f:
        f.write(vmpk.write_pack(pngs, regions))


def write_looks(out, file_prefix, ids, drawn):
    """One pack per look id, "<file_prefix><id>.vmpk", from the encoded pack
    drawn(id) gives for prefix "<file_prefix>0": its pages renamed to the id
    (page names begin with the pack's name; frame names do not)."""
    old = file_prefix + "0"
    for look in ids:
        pngs, regions = drawn(look)
        renamed = [(file_prefix + str(look) + atlas[len(old):], png) for atlas, png in pngs]
        with open(os.path.join(out, "%s%d.vmpk" % (file_prefix, look)), "wb") as f:
            f.write(vmpk.write_pack(renamed, regions))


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


# Where a figure stands in its frame. A frame is drawn centred on the
# creature's drawn position (a cell centre lifted by LIFT), moved up by the
# frame's own offset: -5 for a player's body and weapon, -18 (male) or -23
# (female) for a wing, none for monsters and NPCs. The feet stand 20 below
# the drawn position, where the monster shadow and the selection ring lie, and
# the head reaches up to just under the name and the bar over it (a name's
# text ends 104 above the drawn position, the bar starts 100 above it), so a
# figure is about 110 map pixels (150 on screen) from feet to head top.
HUMAN_W, HUMAN_H = 128, 224        # centred 5 above the drawn position
HUMAN_FEET, HUMAN_TOP = 137, 25    # feet 20 below, head top 92 above
WING_SHOULDER = 77                 # the body's shoulders in a wing frame
MONSTER_H = 200                    # centred on the drawn position
MONSTER_FEET, MONSTER_TOP = 120, 8
WOLF_W, BULL_W = 96, 136           # a monster's shadow is 1.5 times its frame width
ROCK_W = 96
# An NPC's name goes one frame height above its drawn position (165 before
# its figure is loaded), so its frame is that tall and the figure fills it.
NPC_W, NPC_H = 96, 166
NPC_FEET, NPC_TOP = 105, 2

SKIN = (236, 200, 160, 255)
BOOTS = (60, 44, 30, 255)
LEGS = (70, 60, 50, 255)


def human(body, digit, action, frame, frames, female):
    """A standing figure: head, hair, body in the dress colour, legs swinging."""
    img = drawing.canvas(HUMAN_W, HUMAN_H)
    cx = HUMAN_W // 2
    fx, fy = FACING[digit]
    s = bob(action, frame, frames)
    feet = HUMAN_FEET
    if action == "die":
        # Falls over in three frames, ending on the ground at the feet.
        lying = frame / frames
        y = int(feet - 14 - 34 * (1 - lying))
        drawing.rounded_rect(img, cx - 30, y, 52, 14, 5, body)
        drawing.line(img, cx - 30, y + 10, cx - 46, y + 12, 6, LEGS)
        drawing.circle(img, cx + 32, y + 6, 10, SKIN)
        return img
    lift = int(3 * abs(s)) if action in ("walk", "run") else 0
    top = HUMAN_TOP - lift
    # legs and boots
    stride = int(8 * s)
    for side, swing in ((-1, stride), (1, -stride)):
        hip = cx + side * 7
        drawing.line(img, hip, top + 76, hip + swing, feet - 4, 7, LEGS)
        drawing.rounded_rect(img, hip + swing - 5 + fx * 2, feet - 6, 11, 6, 2, BOOTS)
    # body: a skirt for the female figure, a tunic with a belt for the male
    if female:
        for y in range(top + 32, top + 82):
            half = 12 + (y - top - 32) // 3
            drawing.fill_rect(img, cx - half, y, half * 2, 1, body)
    else:
        drawing.rounded_rect(img, cx - 15, top + 31, 30, 50, 6, body)
        drawing.fill_rect(img, cx - 15, top + 70, 30, 5, (150, 110, 40, 255))
    drawing.rounded_rect(img, cx - 19, top + 31, 12, 12, 5, body)
    drawing.rounded_rect(img, cx + 7, top + 31, 12, 12, 5, body)
    # arms, swinging or striking toward the facing
    reach = 17 if action in ("attack", "skill") and frame > frames // 2 else 7
    arm = int(4 * s) if action in ("walk", "run") else 0
    for side in (-1, 1):
        drawing.line(img, cx + side * 15, top + 38, cx + side * 17 + fx * reach + side * 3,
                     top + 62 + fy * 6 + side * arm, 5, SKIN)
    # head, turned toward the facing
    hx = cx + fx * 3
    drawing.circle(img, hx, top + 18, 13, SKIN)
    hair = (120, 60, 30, 255) if female else (40, 30, 20, 255)
    drawing.rounded_rect(img, hx - 13, top, 26, 10, 4, hair)
    if fy < 0:  # seen from behind: the hair covers the head
        drawing.circle(img, hx, top + 15, 12, hair)
    if female:
        drawing.fill_rect(img, hx - 15, top + 5, 6, 26, hair)
        drawing.fill_rect(img, hx + 9, top + 5, 6, 26, hair)
    else:
        drawing.fill_rect(img, hx - 5, top - 3, 10, 5, hair)  # top knot
    if fy >= 0:
        drawing.fill_rect(img, hx - 6 + fx * 4, top + 17, 3, 3, (20, 20, 20, 255))
        drawing.fill_rect(img, hx + 3 + fx * 4, top + 17, 3, 3, (20, 20, 20, 255))
    if action == "beaten":
        drawing.outline_rect(img, cx - 26, top - 6, 52, feet - top + 10, (255, 80, 80, 200), 2)
    return img


def weapon(digit, action, frame, frames, blade=(210, 210, 230, 255)):
    """A sword held at the figure's right hand (same frame as the body)."""
    img = drawing.canvas(HUMAN_W, HUMAN_H)
    cx = HUMAN_W // 2
    if action == "die":
        drawing.line(img, cx - 44, HUMAN_FEET - 2, cx, HUMAN_FEET - 2, 4, (200, 200, 220, 255))
        return img
    fx, fy = FACING[digit]
    s = bob(action, frame, frames)
    top = HUMAN_TOP - (int(3 * abs(s)) if action in ("walk", "run") else 0)
    striking = action in ("attack", "skill") and frame > frames // 2
    reach = 17 if striking else 7
    gx, gy = cx + 20 + fx * reach, top + 62 + fy * 6
    swing = 16 if action == "attack" and frame > frames // 2 else 0
    tip = (gx + 4 + swing, gy - 52 + int(5 * s) + swing * 2)
    drawing.line(img, gx, gy, tip[0], tip[1], 5, blade)
    drawing.line(img, gx + 1, gy - 3, tip[0], tip[1] + 2, 1, (255, 255, 255, 255))
    drawing.line(img, gx - 6, gy - 2, gx + 7, gy + 1, 4, (150, 110, 40, 255))
    drawing.line(img, gx, gy, gx - 2, gy + 8, 4, (90, 60, 30, 255))
    return img


def wing(digit, action, frame, frames):
    """Two wings spreading up from the shoulders, beating."""
    img = drawing.canvas(HUMAN_W, HUMAN_H)
    if action == "die":
        return img
    cx = HUMAN_W // 2
    s = bob("walk", frame, frames)
    span = 40 + int(7 * s)
    root = WING_SHOULDER - 6
    for side in (-1, 1):
        for i in range(span):
            x = cx + side * (8 + i)
            top = root - int(i * 0.9)
            drawing.fill_rect(img, x, top, 1, 34 - i // 2, (170, 220, 255, 200))
        drawing.line(img, cx + side * 8, root, cx + side * (8 + span), root - int(span * 0.9), 2,
                     (230, 245, 255, 230))
    return img


def beast(colour, width, digit, action, frame, frames, horns=False):
    """A big four-legged beast facing its direction, its head over its chest."""
    img = drawing.canvas(width, MONSTER_H)
    fx, fy = FACING[digit]
    s = bob(action, frame, frames)
    size = width / WOLF_W
    cx, feet = width // 2, MONSTER_FEET
    dark = tuple(max(0, c - 40) for c in colour[:3]) + (255,)
    if action.startswith("die"):
        lying = frame / frames
        h = int(20 * size * (1.8 - lying * 0.8))
        drawing.rounded_rect(img, int(cx - 36 * size), feet - h, int(72 * size), h, int(8 * size), colour)
        return img
    # seen from the side the body is long, seen from the front or back it is narrow
    bw = int((64 if fx else 46) * size)
    bh = int(44 + 6 * (size - 1))
    body_top = feet - 30 - bh
    bx = cx - bw // 2 - fx * int(2 * size)
    # legs: the far pair darker, then the near pair
    legs = (-0.42, -0.2, 0.2, 0.42) if fx else (-0.3, -0.3, 0.3, 0.3)
    for i, lx in enumerate(legs):
        swing = int(6 * s * (1 if i % 2 else -1))
        x = bx + bw // 2 + int(lx * bw)
        drawing.line(img, x, body_top + bh - 6, x + swing, feet - 3, max(6, int(6 * size)),
                     dark if i in (1, 2) else (60, 40, 30, 255))
        drawing.rounded_rect(img, x + swing - 4, feet - 5, 9, 5, 2, (40, 30, 24, 255))
    # tail, away from the facing
    if fx:
        tx = bx + (0 if fx > 0 else bw)
        drawing.line(img, tx, body_top + 10, tx - fx * int(10 * size), body_top + 30 + int(4 * s), 6, colour)
    drawing.rounded_rect(img, bx, body_top, bw, bh, int(14 * size), colour)
    drawing.rounded_rect(img, bx + 8, body_top + bh - 12, bw - 16, 8, 4, dark)
    # head over the chest toward the facing
    lunge = int(3 * size) if action.startswith("fight") and frame > frames // 2 else 0
    r = int(17 * size)
    hx = cx + fx * (int(18 * size) + lunge)
    hy = MONSTER_TOP + 6 + r + (3 if fy > 0 else 0) + 2 * lunge
    if fy < 0:  # facing away: the head is behind the shoulders
        hy += 6
    drawing.circle(img, hx, hy, r, colour)
    if fx:  # a snout toward the facing
        sw = int(13 * size)
        drawing.rounded_rect(img, hx + (r - 6 if fx > 0 else -r - sw + 6), hy + 2, sw, int(12 * size), 5, colour)
        drawing.fill_rect(img, hx + fx * (r + sw - 8) - 2, hy + 3, 4, 4, (30, 20, 20, 255))
    elif fy > 0:
        drawing.rounded_rect(img, hx - int(8 * size), hy + 4, int(16 * size), int(12 * size), 5, dark)
    if horns:
        for side in (-1, 1):
            drawing.line(img, hx + side * int(10 * size), hy - int(8 * size), hx + side * int(22 * size),
                         MONSTER_TOP + 2, 5, (240, 240, 220, 255))
    else:  # pointed ears
        for side in (-1, 1):
            ex = hx + side * int(9 * size) - fx * 3
            for k in range(12):
                drawing.fill_rect(img, ex - (12 - k) // 3, hy - r - 6 + k, 2 * ((12 - k) // 3) + 1, 1, colour)
    if fy >= 0:
        drawing.fill_rect(img, hx - 7 + fx * 6, hy - 4, 4, 4, (255, 230, 40, 255))
        drawing.fill_rect(img, hx + 4 + fx * 6, hy - 4, 4, 4, (255, 230, 40, 255))
    if action.startswith("beaten"):
        drawing.outline_rect(img, 2, MONSTER_TOP, width - 4, feet - MONSTER_TOP + 4, (255, 80, 80, 200), 2)
    return img


def rock(digit, action, frame, frames):
    """An ore boulder: the same from every side, its glints slowly pulsing;
    gathered (its death) it crumbles into a low heap."""
    img = drawing.canvas(ROCK_W, MONSTER_H)
    cx, feet = ROCK_W // 2, MONSTER_FEET
    stone, dark = (128, 118, 108, 255), (92, 84, 78, 255)
    if action.startswith("die"):
        h = int(40 * (1 - 0.5 * frame / frames))
        drawing.rounded_rect(img, cx - 40, feet - h, 80, h, 10, dark)
        return img
    drawing.rounded_rect(img, cx - 44, feet - 56, 88, 56, 18, dark)
    drawing.rounded_rect(img, cx - 38, feet - 70, 64, 52, 16, stone)
    drawing.rounded_rect(img, cx - 6, feet - 48, 44, 40, 12, stone)
    glow = 0.6 + 0.4 * math.sin((frame - 1) / max(1, frames) * 2 * math.pi)
    for gx, gy, r in ((-16, -52, 5), (8, -36, 4), (18, -22, 3), (-26, -28, 3)):
        drawing.circle(img, cx + gx, feet + gy, r, (250, 200, 60, int(255 * glow)))
    return img


def robed(colour, digit, frame, frames, staff=False):
    """An NPC in a long robe filling its frame from the hat to the feet."""
    img = drawing.canvas(NPC_W, NPC_H)
    cx = NPC_W // 2
    fx, fy = FACING[digit]
    s = int(bob("stand_", frame, frames) * 2)
    top = NPC_TOP + 1
    for y in range(top + 34, NPC_FEET):
        half = 14 + (y - top - 34) // 3
        drawing.fill_rect(img, cx - half, y, half * 2, 1, colour)
    drawing.fill_rect(img, cx - 3, top + 34, 6, NPC_FEET - top - 34, (230, 220, 190, 255))
    drawing.line(img, cx - 14, top + 40, cx - 22, top + 68, 6, colour)
    drawing.line(img, cx + 14, top + 40, cx + 22, top + 68, 6, colour)
    drawing.circle(img, cx + fx * 3, top + 22 + s, 12, SKIN)
    drawing.rounded_rect(img, cx - 15 + fx * 3, top + s, 30, 11, 4, (230, 230, 230, 255))
    if fy >= 0:
        drawing.fill_rect(img, cx - 6 + fx * 4, top + 21 + s, 3, 3, (20, 20, 20, 255))
        drawing.fill_rect(img, cx + 3 + fx * 4, top + 21 + s, 3, 3, (20, 20, 20, 255))
        drawing.line(img, cx - 5 + fx * 3, top + 34 + s, cx + 5 + fx * 3, top + 34 + s, 3, (230, 230, 230, 255))
    if staff:
        drawing.line(img, cx + 30, NPC_FEET, cx + 30, top + 14, 4, (140, 100, 50, 255))
        drawing.circle(img, cx + 30, top + 10, 6, (120, 200, 255, 255))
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


def _ids(*spans):
    out = []
    for s in spans:
        out.extend([s] if isinstance(s, int) else range(s[0], s[1] + 1))
    return out


# The looks the chat's "@testplayer" gives its stand-in players (the dress and
# weapon lists of src/ui/chatsystem/ChatDiagnostics.h): each has its pack here.
TEST_DRESSES = _ids(30001, 30002, 31000, 31001, (31004, 31007), (31010, 31033), 170001, 170002, 170011, 170012)
TEST_WEAPONS = _ids(179, 20001, 21001, 21002, (21004, 21022), 22001, 22003, (22005, 22018), 23001, (23004, 23018),
                    170003, 170013)
# The dress colours of those looks, one by the id's rest (looks of one colour
# share their pictures), and the blade colours of the weapons by their class
# (the id's thousands: 21 warrior, 22 wizard, 23 taoist; the others plain).
DRESS_COLOURS = [(90, 140, 70, 255), (150, 60, 50, 255), (200, 170, 60, 255), (80, 80, 90, 255),
                 (110, 70, 150, 255), (60, 140, 160, 255)]
BLADE_COLOURS = {2: (210, 210, 230, 255), 21: (230, 200, 120, 255), 22: (150, 200, 255, 255),
                 23: (170, 240, 170, 255)}


def _cached(make):
    cache = {}

    def get(key):
        if key not in cache:
            cache[key] = make(key)
        return cache[key]
    return get


def draw_human(out):
    # Players: male default body (0), female default body (100), a sword and a wing.
    write(os.path.join(out, "hum_0.vmpk"),
          sheets("hum_0", HUMAN_ACTIONS, lambda d, a, f, n: human((70, 110, 190, 255), d, a, f, n, False)),
          HUMAN_W, HUMAN_H)
    write(os.path.join(out, "hum_100.vmpk"),
          sheets("hum_100", HUMAN_ACTIONS, lambda d, a, f, n: human((200, 80, 140, 255), d, a, f, n, True)),
          HUMAN_W, HUMAN_H)
    by_colour = _cached(lambda c: encode(sheets("hum_0", HUMAN_ACTIONS,
                                                lambda d, a, f, n: human(c, d, a, f, n, False)), HUMAN_W, HUMAN_H))
    write_looks(out, "hum_", TEST_DRESSES, lambda look: by_colour(DRESS_COLOURS[look % len(DRESS_COLOURS)]))


def draw_weapon(out):
    write(os.path.join(out, "weapon_20001.vmpk"),
          sheets("weapon_20001", HUMAN_ACTIONS, weapon), HUMAN_W, HUMAN_H)
    by_blade = _cached(lambda c: encode(sheets("weapon_0", HUMAN_ACTIONS,
                                               lambda d, a, f, n: weapon(d, a, f, n, c)), HUMAN_W, HUMAN_H))
    write_looks(out, "weapon_", [w for w in TEST_WEAPONS if w != 20001],
                lambda look: by_blade(BLADE_COLOURS.get(look // 1000, BLADE_COLOURS[2])))


def draw_wing(out):
    write(os.path.join(out, "wing_1.vmpk"), sheets("wing_1", HUMAN_ACTIONS, wing), HUMAN_W, HUMAN_H)


def draw_monster(out):
    # Monsters: a wolf (2001), the boss bull (2002) and an ore boulder (2101).
    write(os.path.join(out, "mon_2001.vmpk"),
          sheets("mon_2001", MONSTER_ACTIONS, lambda d, a, f, n: beast((130, 130, 140, 255), WOLF_W, d, a, f, n)),
          WOLF_W, MONSTER_H)
    write(os.path.join(out, "mon_2002.vmpk"),
          sheets("mon_2002", MONSTER_ACTIONS,
                 lambda d, a, f, n: beast((150, 50, 40, 255), BULL_W, d, a, f, n, horns=True)), BULL_W, MONSTER_H)
    # The mine's ore (2101), a collectable.
    write(os.path.join(out, "mon_2101.vmpk"), sheets("mon_2101", MONSTER_ACTIONS, rock), ROCK_W, MONSTER_H)


def draw_npc(out):
    # NPCs: a smith (3001) and a sage (3002), and the quest marks.
    write(os.path.join(out, "npc_3001.vmpk"),
          sheets("npc_3001", NPC_ACTIONS, lambda d, a, f, n: robed((120, 90, 60, 255), d, f, n)), NPC_W, NPC_H)
    write(os.path.join(out, "npc_3002.vmpk"),
          sheets("npc_3002", NPC_ACTIONS, lambda d, a, f, n: robed((60, 120, 90, 255), d, f, n, staff=True)),
          NPC_W, NPC_H)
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

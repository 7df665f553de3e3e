"""The character window's pictures: its frame and page backgrounds, the tab
buttons with their locks and red dots, the tab title plaques, the empty
equipment holders (one picture per slot), the attribute rows, the bars, the
page switch, the combat-power digits ("prop_num") and the inner-power and
merit-rank pages' own pieces."""

import math
import os

import drawing
import pngio

GOLD = (230, 186, 96, 255)
DARK = (24, 20, 34, 255)
PAGE = (36, 30, 48, 230)
LINE = (150, 120, 70, 255)
FAINT = (200, 170, 110, 120)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def frame(w, h, r, fill, border, bw):
    return drawing.rounded_panel(w, h, r, fill, border, bw)


def tab(fill, border, sheen):
    img = drawing.rounded_panel(140, 50, 10, fill, border, 2)
    drawing.gradient(img, 4, 4, 132, 18, (255, 255, 255, sheen), (255, 255, 255, 0))
    return img


def lock_symbol(img, cx, cy, colour):
    drawing.rounded_rect(img, cx - 9, cy - 2, 18, 14, 3, colour)
    for a in range(0, 181, 6):
        t = math.radians(a)
        drawing.blend(img, int(cx + 6 * math.cos(t)), int(cy - 2 - 7 * math.sin(t)), colour)
        drawing.blend(img, int(cx + 5 * math.cos(t)), int(cy - 2 - 6 * math.sin(t)), colour)
    drawing.fill_rect(img, cx - 1, cy + 2, 3, 5, (40, 36, 44, 255))


# The faint shape in an empty holder, by the kind of its slot.
def slot_shape(img, slot):
    c = FAINT
    if slot in (0, 21):  # helmet, headband
        drawing.rounded_rect(img, 24, 22, 38, 34, 14, c)
        drawing.fill_rect(img, 20, 52, 46, 6, c)
    elif slot in (1, 24):  # necklace, pendant
        for a in range(200, 341, 4):
            t = math.radians(a)
            drawing.circle(img, int(43 + 18 * math.cos(t)), int(34 - 18 * math.sin(t)), 2, c)
        drawing.circle(img, 43, 58, 7, c)
    elif slot in (2, 22):  # armour, breastplate
        drawing.rounded_rect(img, 26, 20, 34, 46, 6, c)
        drawing.fill_rect(img, 16, 22, 12, 20, c)
        drawing.fill_rect(img, 58, 22, 12, 20, c)
    elif slot == 3:  # weapon
        drawing.line(img, 24, 64, 62, 20, 5, c)
        drawing.line(img, 22, 52, 36, 66, 4, c)
    elif slot in (4, 5, 23):  # bracelets, wristguard
        drawing.rounded_rect(img, 24, 28, 38, 30, 12, c)
        drawing.rounded_rect(img, 32, 35, 22, 16, 6, (0, 0, 0, 0))
    elif slot in (6, 7):  # rings
        drawing.circle(img, 43, 46, 15, c)
        drawing.circle(img, 43, 46, 9, (30, 26, 40, 255))
        drawing.circle(img, 43, 28, 5, c)
    elif slot == 8:  # shoes
        drawing.fill_rect(img, 30, 22, 14, 34, c)
        drawing.rounded_rect(img, 30, 50, 34, 14, 5, c)
    elif slot == 11:  # shield
        drawing.rounded_rect(img, 24, 20, 38, 30, 6, c)
        for y in range(50, 66):
            half = 19 - (y - 50)
            drawing.fill_rect(img, 43 - half, y, 2 * half, 1, c)
    elif slot in (12, 13, 14, 10):  # gem, soul, medal, blood jade: a diamond
        for y in range(20, 66):
            half = 20 - abs(y - 43)
            if half > 0:
                drawing.fill_rect(img, 43 - half, y, 2 * half, 1, c)
    else:  # the rest: a round token
        drawing.circle(img, 43, 43, 20, c)
        drawing.circle(img, 43, 43, 12, (30, 26, 40, 255))


def holder(slot=None):
    img = drawing.rounded_panel(86, 86, 10, (22, 20, 32, 235), LINE, 3)
    if slot is not None:
        slot_shape(img, slot)
    return img


def bar(w, h, top, bottom):
    img = drawing.rounded_panel(w, h, h // 2 - 1, top, None, 0)
    drawing.gradient(img, 2, 2, w - 4, h - 4, top, bottom)
    drawing.gradient(img, 3, 2, w - 6, h // 3, (255, 255, 255, 90), (255, 255, 255, 0))
    return img


# A title plaque: the window draws it through a nine-slice grid of x 190,
# y 0, width 272, height 68, so the picture is wider than 462 and taller than
# 68 (its whole face lies in the grid; nothing is cut or stretched).
PLAQUE_W, PLAQUE_H = 500, 72


def plaque(emblem):
    img = drawing.canvas(PLAQUE_W, PLAQUE_H)
    drawing.rounded_rect(img, 130, 10, 240, 52, 22, (70, 40, 18, 245), GOLD, 3)
    drawing.gradient(img, 136, 14, 228, 18, (255, 230, 170, 80), (255, 230, 170, 0))
    for x0, x1 in ((40, 128), (372, 460)):
        drawing.line(img, x0, 36, x1, 36, 3, GOLD)
        drawing.circle(img, x0 if x0 < 250 else x1, 36, 5, GOLD)
    for x0 in (166, 310):
        drawing.line(img, x0, 36, x0 + 24, 36, 2, GOLD)
    emblem(img, 250, 36)
    return img


def e_person(img, cx, cy):
    drawing.circle(img, cx, cy - 9, 6, GOLD)
    drawing.rounded_rect(img, cx - 9, cy - 2, 18, 14, 5, GOLD)


def e_book(img, cx, cy):
    drawing.fill_rect(img, cx - 14, cy - 10, 12, 20, GOLD)
    drawing.fill_rect(img, cx + 2, cy - 10, 12, 20, GOLD)


def e_flame(img, cx, cy):
    for y in range(cy - 14, cy + 12):
        half = int(9 * math.sin(math.pi * (y - cy + 14) / 26.0))
        drawing.fill_rect(img, cx - half, y, 2 * half, 1, (255, 170, 60, 255))


def e_circle(img, cx, cy):
    drawing.circle(img, cx, cy, 13, GOLD)
    drawing.circle(img, cx, cy, 8, (70, 40, 18, 255))


def e_wheel(img, cx, cy):
    for a in range(0, 360, 45):
        t = math.radians(a)
        drawing.line(img, cx, cy, int(cx + 13 * math.cos(t)), int(cy + 13 * math.sin(t)), 2, GOLD)
    drawing.circle(img, cx, cy, 5, GOLD)


def e_blade(img, cx, cy):
    drawing.line(img, cx - 12, cy + 12, cx + 12, cy - 12, 4, (170, 220, 255, 255))
    drawing.line(img, cx - 12, cy + 2, cx - 2, cy + 12, 3, GOLD)


def draw(out):
    save(frame(120, 120, 24, DARK, GOLD, 4), out, "hero_bg")
    save(frame(60, 60, 12, PAGE, LINE, 2), out, "hero_pagebg")
    # Tab buttons: up, over, down, disabled; the lock over a locked tab.
    save(tab((96, 64, 30, 255), LINE, 70), out, "hero_tab_1")
    save(tab((120, 84, 40, 255), GOLD, 90), out, "hero_tab_11")
    save(tab((176, 120, 44, 255), GOLD, 120), out, "hero_tab_21")
    save(tab((80, 76, 72, 255), (70, 68, 64, 255), 30), out, "hero_tab_31")
    lock = tab((58, 56, 60, 255), (90, 88, 92, 255), 20)
    lock_symbol(lock, 120, 25, (200, 196, 190, 255))
    save(lock, out, "hero_lock_1")
    dot = drawing.canvas(22, 22)
    drawing.circle(dot, 11, 11, 10, (120, 0, 0, 255))
    drawing.circle(dot, 11, 11, 8, (235, 40, 30, 255))
    drawing.circle(dot, 9, 8, 3, (255, 170, 150, 255))
    save(dot, out, "hero_reddot_1")
    # Tab title plaques (the window's title image follows the tab).
    for name, emblem in (("hero_tabtitle1_1", e_person), ("jn_titleword_1", e_book), ("neigong_title_1", e_flame),
                         ("revive_titleword_1", e_circle), ("hero_lhtabtitle1_1", e_wheel),
                         ("wh_titleword_1", e_blade), ("exploit_title_1", e_circle)):
        save(plaque(emblem), out, name)
    # Equipment holders: the plain one and one per slot number.
    save(holder(), out, "hero_item")
    for slot in range(26):
        save(holder(slot), out, "hero_item%d" % slot)
    # Attribute rows and the combat-power plate.
    propbg = drawing.rounded_panel(240, 30, 8, (14, 12, 22, 220), (90, 72, 44, 255), 1)
    save(propbg, out, "hero_propbg")
    fight = drawing.rounded_panel(360, 56, 22, (60, 20, 16, 235), GOLD, 3)
    drawing.gradient(fight, 6, 4, 348, 20, (255, 200, 120, 70), (255, 200, 120, 0))
    save(fight, out, "hero_fightbg")
    # Bars: the track and the three fills (HP red, MP blue, inner power gold).
    save(drawing.rounded_panel(360, 26, 12, (10, 8, 14, 255), LINE, 2), out, "hero_bartrack")
    save(bar(356, 22, (226, 50, 40, 255), (130, 16, 12, 255)), out, "hero_hpbar")
    save(bar(356, 22, (60, 120, 235, 255), (20, 50, 140, 255)), out, "hero_mpbar")
    save(bar(356, 22, (240, 196, 60, 255), (160, 100, 20, 255)), out, "hero_ngbar")
    # The skill rows' training fill.
    save(bar(236, 20, (120, 220, 90, 255), (40, 120, 30, 255)), out, "jn_exp_1")
    # The page switch (character / ornament view).
    for name, fill in (("hero_Btn8", (120, 40, 120, 255)), ("hero_Btn9", (40, 100, 130, 255))):
        b = drawing.rounded_panel(130, 46, 12, fill, GOLD, 2)
        drawing.gradient(b, 4, 4, 122, 16, (255, 255, 255, 90), (255, 255, 255, 0))
        save(b, out, name)
    # God-equipment icons.
    for n, colour in ((4, (255, 200, 60, 255)), (1, (120, 220, 255, 255)), (2, (200, 120, 255, 255)),
                      (3, (120, 255, 140, 255))):
        icon = drawing.rounded_panel(32, 32, 6, (30, 24, 40, 255), colour, 2)
        drawing.circle(icon, 16, 16, 8, colour)
        save(icon, out, "buff_icon_%d" % n)
    # Combat-power digits: "f" is the plate's flame sign, then 0 to 9.
    flame = drawing.canvas(30, 40)
    e_flame(flame, 15, 22)
    save(flame, out, "prop_num_f")
    for d in "0123456789":
        save(drawing.glyph(d, 24, 38, (255, 220, 120, 255), 5), out, "prop_num_" + d)
    # Inner-power page: the orb behind the numbers and the top-level sign.
    orb = drawing.canvas(200, 200)
    for r in range(96, 0, -4):
        a = int(40 + 160 * (1 - r / 96.0))
        drawing.circle(orb, 100, 100, r, (255, 150 + r // 2, 40, a))
    save(orb, out, "neigong_orb")
    top = drawing.rounded_panel(260, 60, 20, (90, 20, 20, 240), GOLD, 3)
    e_flame(top, 130, 30)
    save(top, out, "neigong_top")
    # A small upgrade button face.
    up = drawing.rounded_panel(160, 52, 14, (196, 126, 40, 255), (86, 52, 20, 255), 2)
    drawing.gradient(up, 5, 4, 150, 18, (255, 255, 255, 110), (255, 255, 255, 0))
    save(up, out, "hero_upbtn_1")
    save(drawing.rounded_panel(160, 52, 14, (150, 92, 24, 255), (86, 52, 20, 255), 2), out, "hero_upbtn_21")
    # The skill tab: list rows (normal and chosen), the editor's selection
    # frame and slot highlight, the turntable and the job skills' icons.
    save(frame(60, 60, 12, (44, 36, 58, 235), LINE, 2), out, "hero_skillrow")
    save(frame(60, 60, 12, (90, 64, 30, 240), GOLD, 3), out, "hero_skillrow_sel")
    sel = drawing.canvas(104, 104)
    drawing.rounded_rect(sel, 0, 0, 104, 104, 14, (255, 220, 120, 255))
    drawing.rounded_rect(sel, 5, 5, 94, 94, 10, (0, 0, 0, 0))
    for y in range(5, 99):
        for x in range(5, 99):
            i = (y * 104 + x) * 4
            sel.pixels[i:i + 4] = bytes((0, 0, 0, 0))
    save(sel, out, "hero_skillsel")
    glow = drawing.canvas(94, 94)
    for r in range(8):
        drawing.rounded_rect(glow, r, r, 94 - 2 * r, 94 - 2 * r, 14, (120, 255, 140, 150 - 18 * r))
    for y in range(10, 84):
        for x in range(10, 84):
            i = (y * 94 + x) * 4
            glow.pixels[i:i + 4] = bytes((0, 0, 0, 0))
    save(glow, out, "hero_skillannui_1")
    turn = drawing.canvas(360, 360)
    drawing.circle(turn, 180, 180, 178, (150, 120, 70, 255))
    drawing.circle(turn, 180, 180, 172, (34, 28, 46, 240))
    drawing.circle(turn, 180, 180, 96, (90, 70, 40, 255))
    drawing.circle(turn, 180, 180, 90, (44, 36, 58, 255))
    for a in range(0, 360, 45):
        t = math.radians(a)
        drawing.line(turn, 180 + 92 * math.cos(t), 180 + 92 * math.sin(t), 180 + 170 * math.cos(t),
                     180 + 170 * math.sin(t), 2, (150, 120, 70, 200))
    e_wheel(turn, 180, 180)
    save(turn, out, "jn_turntable")
    colours = {1: (220, 120, 60), 2: (90, 140, 240), 3: (120, 210, 130)}
    for job, last in ((1, 1005), (2, 2008), (3, 3005)):
        for skill in range(job * 1000 + 1, last + 1):
            img = drawing.canvas(64, 64)
            drawing.circle(img, 32, 32, 30, (40, 30, 30, 255))
            c = colours[job]
            shade = (skill % 10) * 14
            drawing.circle(img, 32, 32, 27, (min(255, c[0] + shade), max(0, c[1] - shade), c[2], 255))
            kind = skill % 10
            for k in range(2 + kind):
                a = k * 2 * math.pi / (2 + kind) + skill
                drawing.line(img, 32, 32, 32 + 18 * math.cos(a), 32 + 18 * math.sin(a), 4, (255, 250, 230, 230))
            drawing.circle(img, 32, 32, 6, (255, 255, 240, 255))
            save(img, out, "skill_skillq_%d_1" % skill)
    # The merit dialog's upgrade burst, six frames.
    for f in range(1, 7):
        burst = drawing.canvas(100, 100)
        for k in range(12):
            t = math.radians(k * 30 + f * 8)
            r0, r1 = 8 + f * 4, 18 + f * 6
            drawing.line(burst, 50 + r0 * math.cos(t), 50 + r0 * math.sin(t), 50 + r1 * math.cos(t),
                         50 + r1 * math.sin(t), 3, (255, 220, 120, 255 - f * 30))
        drawing.circle(burst, 50, 50, max(2, 14 - 2 * f), (255, 250, 220, 255))
        save(burst, out, "exploit_up_%d" % f)
    draw_growth_pages(out)


def paste(dst, src, x0, y0):
    for row in range(src.height):
        for col in range(src.width):
            i = (row * src.width + col) * 4
            a = src.pixels[i + 3]
            if a:
                drawing.blend(dst, x0 + col, y0 + row, tuple(src.pixels[i:i + 3]) + (a,))


def e_heart(img, cx, cy, colour=(235, 70, 80, 255)):
    drawing.circle(img, cx - 9, cy - 5, 11, colour)
    drawing.circle(img, cx + 9, cy - 5, 11, colour)
    for y in range(cy - 4, cy + 20):
        half = int(20 * (1 - (y - cy + 4) / 24.0))
        drawing.fill_rect(img, cx - half, y, 2 * half, 1, colour)


def e_shield(img, cx, cy, colour=(120, 180, 255, 255)):
    drawing.rounded_rect(img, cx - 18, cy - 20, 36, 24, 5, colour)
    for y in range(cy + 4, cy + 22):
        half = 18 - (y - cy - 4)
        drawing.fill_rect(img, cx - half, y, 2 * half, 1, colour)


def draw_growth_pages(out):
    """The rebirth, reincarnation and soul pages' own pieces."""
    # Rebirth: the arrow between the columns, the top-level sign, the drawer's
    # face and the four price icons of the buy rows.
    arrow = drawing.canvas(120, 60)
    for k in range(3):
        x0 = 14 + k * 32
        for y in range(10, 50):
            half = 20 - abs(y - 30)
            drawing.fill_rect(arrow, x0 + (20 - half) // 2, y, max(1, half), 1, (255, 200, 80, 120 + 60 * k))
    save(arrow, out, "hero_arrow")
    top = drawing.rounded_panel(300, 90, 24, (90, 20, 20, 240), GOLD, 3)
    e_circle(top, 150, 45)
    for x0 in (40, 200):
        drawing.line(top, x0, 45, x0 + 60, 45, 3, GOLD)
    save(top, out, "revive_top")
    save(frame(60, 60, 14, (28, 24, 40, 255), GOLD, 3), out, "hero_drawerbg")
    # The buy rows' small button (up and down).
    for suffix, fill in (("1", (196, 126, 40, 255)), ("21", (150, 92, 24, 255))):
        small = drawing.rounded_panel(90, 44, 12, fill, (86, 52, 20, 255), 2)
        drawing.gradient(small, 4, 4, 82, 14, (255, 255, 255, 100), (255, 255, 255, 0))
        save(small, out, "hero_smallbtn_" + suffix)
    for name, colour, locked in (("hero_tq", (255, 210, 60, 255), False), ("hero_rmbicon", (255, 120, 200, 255), False),
                                 ("hero_rmblockicon", (255, 120, 200, 255), True), ("hero_tqlock", (255, 210, 60, 255), True)):
        icon = drawing.canvas(28, 28)
        drawing.circle(icon, 14, 14, 12, (90, 60, 20, 255))
        drawing.circle(icon, 14, 14, 10, colour)
        drawing.circle(icon, 11, 10, 3, (255, 255, 255, 200))
        if locked:
            lock_symbol(icon, 21, 19, (230, 230, 230, 255))
        save(icon, out, name)
    # Reincarnation: the road plaques (one pip per road), the layer plates
    # (the layer's digit), the beads (four frames of a pulse), the lock over
    # an unlit bead and the last-stage sign.
    for road in range(1, 6):
        img = drawing.rounded_panel(260, 60, 22, (40, 30, 70, 245), GOLD, 3)
        drawing.gradient(img, 6, 5, 248, 18, (200, 180, 255, 70), (200, 180, 255, 0))
        e_wheel(img, 40, 30)
        for k in range(road):
            drawing.circle(img, 90 + k * 30, 30, 9, (255, 220, 120, 255))
            drawing.circle(img, 90 + k * 30, 30, 5, (255, 250, 220, 255))
        save(img, out, "hero_lhtitle%d_1" % road)
    for ceng in range(10):
        img = drawing.rounded_panel(140, 44, 16, (30, 40, 60, 240), LINE, 2)
        paste(img, drawing.glyph(str(ceng), 20, 30, (255, 230, 150, 255), 4), 60, 7)
        save(img, out, "hero_lhceng%d_1" % ceng)
    for f in range(1, 5):
        bead = drawing.canvas(70, 70)
        glow = 27 + 2 * (f % 3)
        drawing.circle(bead, 35, 35, glow, (140, 90, 255, 40 + 20 * f))
        drawing.circle(bead, 35, 35, 24, (150, 110, 255, 255))
        drawing.circle(bead, 35, 35, 18, (190, 160, 255, 255))
        drawing.circle(bead, 29, 28, 6, (255, 255, 255, 220))
        save(bead, out, "hero_lhbead_%d" % f)
    lock = drawing.canvas(70, 70)
    drawing.circle(lock, 35, 35, 24, (60, 58, 66, 255))
    drawing.circle(lock, 35, 35, 20, (40, 38, 46, 255))
    lock_symbol(lock, 35, 36, (170, 166, 160, 255))
    save(lock, out, "hero_lhlock")
    top = drawing.rounded_panel(300, 90, 24, (50, 30, 90, 240), GOLD, 3)
    e_wheel(top, 150, 45)
    for x0 in (40, 200):
        drawing.line(top, x0, 45, x0 + 60, 45, 3, GOLD)
    save(top, out, "lunhui_max")
    # Soul: the four part plates (attack, life, defence, inner power), the
    # selection frame and the help button.
    for n, emblem in ((1, lambda img: e_blade(img, 95, 70)), (2, lambda img: e_heart(img, 95, 70)),
                      (3, lambda img: e_shield(img, 95, 68)), (4, lambda img: e_flame(img, 95, 70))):
        img = drawing.rounded_panel(190, 150, 18, (34, 26, 52, 245), LINE, 3)
        drawing.circle(img, 95, 70, 44, (70, 50, 100, 255))
        drawing.circle(img, 95, 70, 38, (44, 34, 66, 255))
        emblem(img)
        save(img, out, "wh_part%d" % n)
    sel = drawing.canvas(190, 150)
    drawing.rounded_rect(sel, 0, 0, 190, 150, 18, (0, 0, 0, 0), (255, 220, 120, 255), 5)
    save(sel, out, "wh_select")
    help_btn = drawing.canvas(44, 44)
    drawing.circle(help_btn, 22, 22, 20, GOLD)
    drawing.circle(help_btn, 22, 22, 17, (70, 40, 18, 255))
    # A question mark: the hook from the upper left round to the right, then the stem and the dot.
    for a in range(-60, 181, 6):
        t = math.radians(a)
        drawing.circle(help_btn, 22 + 6 * math.cos(t), 16 - 6 * math.sin(t), 2, GOLD)
    drawing.fill_rect(help_btn, 21, 21, 3, 7, GOLD)
    drawing.circle(help_btn, 22.5, 33, 2, GOLD)
    save(help_btn, out, "hero_help")

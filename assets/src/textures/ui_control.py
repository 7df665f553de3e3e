"""The HUD's pictures (atlas "ui_control"): frames, buttons, orbs, bars, the
joystick, the attack button, skill slots, tip icons, red dots, the signal
bars of the ping display and the hang-up button. Pictures named "_9" are
stretched over their control, the others (buttons among them) are drawn at
their own size."""

import math
import os

import drawing
import pngio

GOLD = (196, 160, 96, 255)
DARK = (20, 16, 24, 200)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def round_button(size, fill, ring=GOLD):
    img = drawing.canvas(size, size)
    r = size // 2
    drawing.circle(img, r, r, r - 1, ring)
    drawing.circle(img, r, r, r - 4, fill)
    drawing.circle(img, r - r // 4, r - r // 4, r // 4, (255, 255, 255, 40))
    return img


def signal(level, colour):
    img = drawing.canvas(26, 26)
    for i in range(3):
        h = 8 + i * 7
        c = colour if i < level else (90, 90, 90, 200)
        drawing.fill_rect(img, 2 + i * 8, 24 - h, 6, h, c)
    return img


def _disc(img, cx, cy, r, colour, keep=lambda x, y: True, hole=0.0):
    """A disc (or a ring with a hole of radius hole), only where keep(x, y)."""
    for yy in range(max(0, int(cy - r - 1)), min(img.height, int(cy + r + 2))):
        for xx in range(max(0, int(cx - r - 1)), min(img.width, int(cx + r + 2))):
            if not keep(xx, yy):
                continue
            d = math.hypot(xx + 0.5 - cx, yy + 0.5 - cy)
            cover = min(1.0, max(0.0, 0.5 - (d - r)))
            if hole:
                cover = min(cover, min(1.0, max(0.0, 0.5 + (d - hole))))
            drawing.blend(img, xx, yy, colour, cover)


def pk_mode_signs():
    """The PK modes' signs, 28 by 28: peace a ring crossed like a dove's
    foot, team two figures, guild a flag, good and evil a halved disc, all
    two crossed blades."""
    ink = (255, 242, 192, 255)
    signs = {}
    img = drawing.canvas(28, 28)
    _disc(img, 14, 14, 12, ink, hole=9.5)
    drawing.line(img, 14, 4, 14, 24, 2.5, ink)
    drawing.line(img, 14, 15, 7.5, 21, 2.5, ink)
    drawing.line(img, 14, 15, 20.5, 21, 2.5, ink)
    signs[0] = img
    img = drawing.canvas(28, 28)
    for cx in (8, 20):
        _disc(img, cx, 8, 4, ink)
        drawing.rounded_rect(img, cx - 5, 14, 10, 12, 4, ink)
    signs[1] = img
    img = drawing.canvas(28, 28)
    drawing.line(img, 6, 3, 6, 26, 2.5, ink)
    drawing.fill_rect(img, 8, 4, 16, 11, ink)
    signs[2] = img
    img = drawing.canvas(28, 28)
    _disc(img, 14, 14, 12, ink, keep=lambda x, y: x < 14)
    _disc(img, 14, 14, 12, (70, 30, 30, 255), keep=lambda x, y: x >= 14)
    _disc(img, 14, 14, 12, ink, keep=lambda x, y: x >= 14, hole=10.5)
    signs[3] = img
    img = drawing.canvas(28, 28)
    drawing.line(img, 5, 5, 23, 23, 3, ink)
    drawing.line(img, 23, 5, 5, 23, 3, ink)
    drawing.line(img, 4, 18, 10, 24, 2.5, ink)
    drawing.line(img, 24, 18, 18, 24, 2.5, ink)
    signs[6] = img
    return signs


def orb_digit(d, w=24, h=40, colour=(255, 230, 90, 255)):
    img = drawing.canvas(w, h)
    g = drawing.glyph(str(d), int(w * 0.8), int(h * 0.8), colour)
    ox, oy = int(w * 0.1), int(h * 0.1)
    for y in range(g.height):
        for x in range(g.width):
            i = (y * g.width + x) * 4
            px = tuple(g.pixels[i:i + 4])
            if px[3]:
                drawing.blend(img, x + ox, y + oy, px)
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 10, DARK, GOLD, 2), out, "control_frame_9")
    save(drawing.rounded_panel(64, 64, 10, (10, 10, 16, 140)), out, "control_chatbg_9")
    save(drawing.rounded_panel(64, 64, 12, (24, 20, 30, 240), GOLD, 3), out, "control_standin_9")
    for name, c0, c1 in (("control_expfill_9", (255, 220, 90, 255), (200, 140, 20, 255)),
                         ("control_hpfill_9", (240, 70, 60, 255), (150, 20, 20, 255)),
                         ("control_mpfill_9", (80, 150, 255, 255), (20, 60, 170, 255))):
        img = drawing.canvas(32, 16)
        drawing.gradient(img, 0, 0, 32, 16, c0, c1)
        save(img, out, name)
    img = drawing.canvas(64, 64)
    drawing.circle(img, 32, 32, 31, GOLD)
    drawing.circle(img, 32, 32, 28, (10, 8, 12, 230))
    save(img, out, "control_orbframe_9")
    for name, colour in (("control_orb_hp_1", (200, 30, 30, 255)), ("control_orb_mp_1", (30, 80, 210, 255))):
        img = drawing.canvas(84, 84)
        drawing.circle(img, 42, 42, 41, colour)
        drawing.circle(img, 30, 28, 12, (255, 255, 255, 70))
        save(img, out, name)
    img = drawing.rounded_panel(64, 64, 8, (70, 60, 50, 255), GOLD, 3)
    drawing.circle(img, 32, 24, 12, (230, 200, 160, 255))
    drawing.rounded_rect(img, 14, 38, 36, 22, 8, (150, 40, 30, 255))
    save(img, out, "control_portrait_9")
    save(round_button(20, (230, 30, 30, 255), (255, 240, 200, 255)), out, "control_reddot_9")
    save(drawing.rounded_panel(64, 64, 10, (40, 34, 44, 230), GOLD, 2), out, "control_skill_9")
    # a wheel slot: 70 square, so that slots 40 degrees apart on the wheel
    # stand clear of each other
    save(drawing.rounded_panel(70, 70, 10, (40, 34, 44, 230), GOLD, 2), out, "control_skill_1")
    save(round_button(76, (60, 46, 70, 235)), out, "control_tip_9")
    img = drawing.canvas(76, 76)
    drawing.circle(img, 38, 38, 37, (255, 230, 120, 90))
    save(img, out, "control_tipglow_9")
    # The tap area of a tip icon: a button takes the size of its picture, so
    # the icon's caption button carries a clear one of the icon's inner size.
    save(drawing.canvas(68, 68), out, "control_tiptap_1")
    # The minimap button: a small map (land, water, roads, a compass) at its own size.
    img = drawing.rounded_panel(170, 130, 10, (58, 74, 44, 255), GOLD, 3)
    drawing.rounded_rect(img, 8, 8, 154, 114, 6, (92, 116, 64, 255))
    drawing.circle(img, 128, 36, 20, (60, 110, 160, 255))
    drawing.circle(img, 112, 28, 12, (60, 110, 160, 255))
    for (x0, y0, x1, y1) in ((14, 96, 62, 70), (62, 70, 104, 84), (104, 84, 156, 58), (62, 70, 70, 16)):
        drawing.line(img, x0, y0, x1, y1, 4, (196, 170, 120, 255))
    for (x, y) in ((40, 40), (92, 104), (134, 96)):
        drawing.rounded_rect(img, x - 6, y - 6, 12, 12, 3, (150, 90, 60, 255), (60, 40, 30, 255), 1)
    drawing.line(img, 30, 112, 30, 90, 2, (255, 240, 200, 255))
    drawing.line(img, 24, 98, 30, 88, 2, (255, 240, 200, 255))
    drawing.line(img, 36, 98, 30, 88, 2, (255, 240, 200, 255))
    drawing.circle(img, 70, 66, 4, (255, 230, 90, 255))
    save(img, out, "control_minimap_1")
    save(drawing.rounded_panel(64, 44, 10, (0, 0, 0, 150)), out, "control_marquee_9")
    img = drawing.canvas(100, 100)
    drawing.circle(img, 50, 50, 49, (255, 255, 255, 60))
    drawing.circle(img, 50, 50, 46, (30, 30, 40, 90))
    save(img, out, "control_joybase_9")
    save(round_button(80, (200, 190, 170, 200), (255, 255, 255, 220)), out, "control_joyknob_1")
    img = drawing.canvas(40, 40)
    drawing.circle(img, 20, 20, 8, (255, 255, 255, 120))
    save(img, out, "control_hint_9")
    save(round_button(76, (110, 40, 30, 240)), out, "control_btn_1")
    save(round_button(64, (110, 40, 30, 240)), out, "control_btn64_1")
    # the chat strip's voice buttons: 70 square, so that the one the short
    # strip shows ends inside its 110 visible units
    save(round_button(70, (110, 40, 30, 240)), out, "control_voice_1")
    save(drawing.rounded_panel(96, 40, 10, (110, 40, 30, 240), GOLD, 2), out, "control_btn_wide_1")
    save(round_button(120, (170, 30, 20, 245)), out, "control_attack_1")
    img = round_button(30, (120, 30, 30, 255))
    drawing.line(img, 10, 10, 20, 20, 3, (255, 255, 255, 255))
    drawing.line(img, 20, 10, 10, 20, 3, (255, 255, 255, 255))
    save(img, out, "control_close_1")
    save(round_button(50, (40, 110, 60, 240)), out, "control_fly_1")
    # The wheel's "more slots" hint, the size of its panel beside the slots:
    # a plate with three dots.
    img = drawing.rounded_panel(22, 44, 8, (60, 50, 40, 230), GOLD, 2)
    for y in (13, 22, 31):
        drawing.circle(img, 11, y, 2, GOLD)
    save(img, out, "control_slide_1")
    save(round_button(50, (60, 50, 40, 230)), out, "control_toggle_1")
    save(round_button(80, (40, 90, 130, 245)), out, "main_guaji_1")
    for level, colour in ((1, (0, 255, 0, 255)), (2, (255, 255, 0, 255)), (3, (255, 0, 0, 255))):
        # The bars that stand: three at a good ping, fewer as it worsens.
        save(signal(4 - level, colour), out, "control_wifi_%d_1" % level)
        save(signal(4 - level, colour), out, "control_wwan_%d_1" % level)

    # Glow over a top icon (animation 301): eight frames of a pulsing ring.
    for f in range(1, 9):
        img = drawing.canvas(96, 96)
        a = 0.35 + 0.3 * math.sin((f - 1) / 8.0 * 2 * math.pi)
        drawing.circle(img, 48, 48, 47, (255, 220, 90, int(255 * a)))
        drawing.circle(img, 48, 48, 40, (0, 0, 0, 0))
        save(img, out, "control_glow_%d" % f)
    # Cooldown sweep over a wheel slot: frame n darkens what is left of the circle.
    r = 38
    for n in range(73):
        img = drawing.canvas(76, 76)
        done = n / 72.0 * 2 * math.pi
        for y in range(76):
            for x in range(76):
                dx, dy = x + 0.5 - r, y + 0.5 - r
                if dx * dx + dy * dy > (r - 1) * (r - 1):
                    continue
                ang = math.atan2(dx, -dy) % (2 * math.pi)
                if ang >= done:
                    drawing.blend(img, x, y, (0, 0, 0, 150))
        save(img, out, "control_circle_%d" % n)
    # PK-mode button backgrounds by mode, the quest slide, the top-icon switch,
    # the safe-zone badges and the bottom bar's halves.
    for mode, colour in ((0, (40, 120, 60, 240)), (1, (40, 90, 150, 240)), (2, (120, 60, 150, 240)),
                         (3, (160, 110, 30, 240)), (6, (170, 30, 30, 240))):
        save(drawing.rounded_panel(80, 32, 10, colour, GOLD, 2), out, "main_pkmode%d_1" % mode)
    # The PK modes' name pictures, drawn over those backgrounds: a sign per mode.
    for mode, sign in pk_mode_signs().items():
        save(sign, out, "main_pkmodeName%d_1" % mode)
    for name, left in (("main_lTaskBtn_1", True), ("main_rTaskBtn_1", False)):
        img = drawing.rounded_panel(30, 60, 8, (60, 50, 40, 230), GOLD, 2)
        x0, x1 = (20, 10) if left else (10, 20)
        drawing.line(img, x0, 18, x1, 30, 3, (255, 240, 200, 255))
        drawing.line(img, x1, 30, x0, 42, 3, (255, 240, 200, 255))
        save(img, out, name)
    for name, left in (("main_actbtnl_1", True), ("main_actbtnr_1", False)):
        img = round_button(50, (60, 50, 40, 230))
        x0, x1 = (30, 20) if left else (20, 30)
        drawing.line(img, x0, 15, x1, 25, 3, (255, 240, 200, 255))
        drawing.line(img, x1, 25, x0, 35, 3, (255, 240, 200, 255))
        save(img, out, name)
    # the chat ticker's size switch: an arrow up (make it tall) or down
    for name, up in (("main_chat_arrowup_1", True), ("main_chat_arrowdown_1", False)):
        img = drawing.rounded_panel(70, 34, 8, (60, 50, 40, 230), GOLD, 2)
        y0, y1 = (22, 12) if up else (12, 22)
        drawing.line(img, 25, y0, 35, y1, 3, (255, 240, 200, 255))
        drawing.line(img, 35, y1, 45, y0, 3, (255, 240, 200, 255))
        save(img, out, name)
    # the gain numbers: "+" and the digits of each gain kind (1 gold, 2
    # experience, 3 inner power, 4 to 6 others)
    for kind, colour in ((1, (255, 220, 60, 255)), (2, (120, 230, 90, 255)), (3, (120, 200, 255, 255)),
                         (4, (255, 160, 60, 255)), (5, (230, 120, 255, 255)), (6, (255, 255, 255, 255))):
        for ch in "+0123456789":
            save(drawing.glyph(ch, 20, 30, colour, 4), out,
                 "main_huang_hpnumber_add_%d_%s" % (kind, "plus" if ch == "+" else ch))
    # the next-unlock notice: "opens at level N" plates and the features' icons
    for lvl in (20, 30):
        img = drawing.rounded_panel(170, 30, 8, (60, 40, 20, 230), GOLD, 2)
        for i, ch in enumerate(str(lvl)):
            digit = drawing.glyph(ch, 14, 22, (255, 230, 120, 255), 3)
            for y in range(22):
                for x in range(14):
                    j = (y * 14 + x) * 4
                    px = tuple(digit.pixels[j:j + 4])
                    if px[3]:
                        drawing.blend(img, 70 + i * 16 + x, 4 + y, px)
        save(img, out, "main_openLevel%d_1" % lvl)
    for oc, colour in ((1, (60, 140, 200, 255)), (2, (200, 90, 40, 255))):
        save(round_button(70, colour), out, "main_comingicon%d_1" % oc)
    save(drawing.rounded_panel(80, 30, 10, (30, 140, 60, 230), GOLD, 2), out, "main_alert_safe_1")
    save(drawing.rounded_panel(80, 30, 10, (170, 40, 30, 230), GOLD, 2), out, "main_alert_unsafe_1")
    save(drawing.rounded_panel(64, 64, 12, (28, 22, 30, 230), GOLD, 2), out, "control_bar_9")

    # The quest tabs: tab buttons (up and down), the selection frame, the ring
    # finish arrow and the six frames of a row's finish mark.
    save(drawing.rounded_panel(100, 36, 10, (50, 42, 34, 230), GOLD, 2), out, "control_qtab_1")
    save(drawing.rounded_panel(100, 36, 10, (150, 110, 40, 240), (255, 230, 150, 255), 2), out, "control_qtab_21")
    sel = drawing.canvas(64, 64)
    drawing.rounded_rect(sel, 1, 1, 62, 62, 10, (0, 0, 0, 0), (255, 220, 110, 255), 4)
    save(sel, out, "control_questsel_9")
    arrow = drawing.canvas(40, 40)
    drawing.line(arrow, 34, 20, 8, 20, 5, (255, 220, 110, 255))
    drawing.line(arrow, 8, 20, 18, 10, 5, (255, 220, 110, 255))
    drawing.line(arrow, 8, 20, 18, 30, 5, (255, 220, 110, 255))
    save(arrow, out, "control_questarrow_1")
    for f in range(1, 7):
        img = drawing.canvas(60, 60)
        r = 8 + 4 * f
        drawing.circle(img, 30, 30, min(29, r), (40, 170, 60, 40 + 30 * f))
        drawing.line(img, 16, 31, 26, 41, 5, (255, 255, 255, 255))
        drawing.line(img, 26, 41, 45, 19, 5, (255, 255, 255, 255))
        save(img, out, "control_questdone_%d" % f)
    # The boss hub's top icon (a horned skull).
    img = drawing.canvas(76, 76)
    drawing.circle(img, 38, 38, 36, GOLD)
    drawing.circle(img, 38, 38, 32, (110, 30, 30, 255))
    drawing.circle(img, 38, 40, 16, (230, 220, 200, 255))
    for side in (-1, 1):
        drawing.line(img, 38 + side * 10, 28, 38 + side * 20, 14, 5, (230, 220, 200, 255))
        drawing.fill_rect(img, 38 + side * 7 - 3, 37, 6, 6, (110, 30, 30, 255))
    drawing.fill_rect(img, 31, 54, 14, 6, (230, 220, 200, 255))
    save(img, out, "control_icon_boss_1")
    # The top icons of the merge-server hub (a castle), the festival hub (a
    # lantern), the welfare hall (a gift box), the first top-up gift (a gold
    # ingot), the daily top-up gift (a calendar leaf), the membership page
    # (a crown), the daily-activity calendar (a flag), the open-server hub
    # (a star over a gate), the opening celebration (fireworks), the
    # wonderful-event hub (a gem) and the hundred-server hub (a "100").
    for name, fill in (("control_icon_hefu", (80, 60, 130, 255)), ("control_icon_jieri", (170, 40, 40, 255)),
                       ("control_icon_fuli", (190, 120, 30, 255)), ("control_icon_shouchong", (200, 50, 40, 255)),
                       ("control_icon_meiri", (40, 110, 170, 255)), ("control_icon_vvvip", (120, 40, 150, 255)),
                       ("control_icon_huodong", (30, 130, 90, 255)), ("control_icon_kaifu", (180, 70, 20, 255)),
                       ("control_icon_qingdian", (150, 30, 80, 255)), ("control_icon_jingcai", (30, 90, 150, 255)),
                       ("control_icon_baifu", (140, 90, 20, 255))):
        img = drawing.canvas(76, 76)
        drawing.circle(img, 38, 38, 36, GOLD)
        drawing.circle(img, 38, 38, 32, fill)
        if name == "control_icon_hefu":
            drawing.fill_rect(img, 20, 34, 36, 22, (230, 220, 200, 255))
            for x in (20, 32, 44):
                drawing.fill_rect(img, x, 26, 8, 10, (230, 220, 200, 255))
            drawing.fill_rect(img, 34, 44, 8, 12, fill)
        elif name == "control_icon_fuli":
            drawing.rounded_rect(img, 20, 30, 36, 28, 4, (220, 60, 50, 255), GOLD, 2)
            drawing.fill_rect(img, 36, 30, 4, 28, GOLD)
            drawing.fill_rect(img, 18, 26, 40, 6, GOLD)
        elif name == "control_icon_shouchong":
            drawing.rounded_rect(img, 18, 36, 40, 16, 7, (255, 205, 60, 255), GOLD, 2)
            drawing.circle(img, 38, 34, 9, (255, 225, 110, 255))
        elif name == "control_icon_meiri":
            drawing.rounded_rect(img, 20, 22, 36, 34, 4, (240, 240, 230, 255), GOLD, 2)
            drawing.fill_rect(img, 20, 22, 36, 9, (220, 60, 50, 255))
            for x in (27, 37, 47):
                for y in (37, 46):
                    drawing.fill_rect(img, x - 2, y, 5, 4, fill)
        elif name == "control_icon_huodong":
            drawing.fill_rect(img, 24, 16, 4, 44, GOLD)
            drawing.rounded_rect(img, 28, 18, 26, 20, 3, (230, 60, 50, 255), GOLD, 2)
            drawing.fill_rect(img, 18, 58, 20, 4, GOLD)
        elif name == "control_icon_kaifu":
            drawing.fill_rect(img, 20, 40, 8, 20, (230, 220, 200, 255))
            drawing.fill_rect(img, 48, 40, 8, 20, (230, 220, 200, 255))
            drawing.fill_rect(img, 18, 34, 40, 7, (230, 220, 200, 255))
            for k in range(5):
                a = math.radians(72 * k - 90)
                drawing.line(img, 38, 24, 38 + int(11 * math.cos(a)), 24 + int(11 * math.sin(a)), 4, (255, 215, 70, 255))
            drawing.circle(img, 38, 24, 4, (255, 235, 130, 255))
        elif name == "control_icon_vvvip":
            drawing.fill_rect(img, 20, 46, 36, 8, (255, 205, 60, 255))
            for x in (20, 34, 48):
                drawing.fill_rect(img, x, 28, 8, 18, (255, 205, 60, 255))
            drawing.circle(img, 38, 24, 4, (255, 225, 110, 255))
        elif name == "control_icon_qingdian":
            for cx, cy, r, colour in ((28, 30, 12, (255, 210, 80, 255)), (48, 26, 10, (255, 130, 130, 255)),
                                      (40, 48, 12, (150, 220, 255, 255))):
                for k in range(8):
                    a = k * math.pi / 4
                    drawing.line(img, cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), 2, colour)
                drawing.circle(img, cx, cy, 3, (255, 255, 235, 255))
        elif name == "control_icon_jingcai":
            drawing.line(img, 22, 30, 54, 30, 3, GOLD)
            for (x0, y0, x1, y1) in ((22, 30, 38, 58), (54, 30, 38, 58), (28, 20, 22, 30), (48, 20, 54, 30)):
                drawing.line(img, x0, y0, x1, y1, 3, GOLD)
            drawing.fill_rect(img, 28, 19, 20, 3, GOLD)
            for x in (30, 38, 46):
                drawing.line(img, x, 31, 38, 55, 2, (200, 240, 255, 255))
            drawing.circle(img, 56, 18, 4, (255, 255, 220, 255))
        elif name == "control_icon_baifu":
            # "100" in strokes over a pennant.
            drawing.fill_rect(img, 17, 28, 5, 22, (255, 225, 110, 255))
            drawing.line(img, 14, 31, 19, 27, 3, (255, 225, 110, 255))
            for cx in (34, 51):
                drawing.circle(img, cx, 39, 11, (255, 225, 110, 255))
                drawing.circle(img, cx, 39, 6, fill)
            drawing.fill_rect(img, 16, 54, 44, 4, GOLD)
        else:
            drawing.fill_rect(img, 37, 12, 2, 12, GOLD)
            drawing.rounded_rect(img, 24, 22, 28, 34, 12, (255, 200, 60, 255), GOLD, 2)
            drawing.fill_rect(img, 35, 56, 6, 8, GOLD)
        save(img, out, name + "_1")

    # The experience orb's digits.
    for d in range(10):
        save(orb_digit(d), out, "expad_num_%d_1" % d)

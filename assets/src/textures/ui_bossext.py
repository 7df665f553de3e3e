"""The pictures of the boss respawn list, the boss treasure dig and its
result popup, the tower panels and the sea, temple and fire event panels:
frames and buttons, the list's slide arrows, the dig animation (a spade that
strikes and throws up gold), the result's title ribbon, the side panels'
collapse arrows (tower, sea, temple in blue-grey, fire in red), the tower's
three banners (start green, floor cleared blue, last floor gold) and the sea
panel's marks (a claimed seal, a treasure chest, a cleared flag)."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def updown(up):
    img = drawing.rounded_panel(32, 32, 8, (50, 40, 30, 230), GOLD, 2)
    for k in range(8):
        half = k if up else 7 - k
        drawing.fill_rect(img, 16 - half, 12 + k, max(1, 2 * half), 1, (255, 230, 170, 255))
    return img


def side_arrow(left, fill=(50, 40, 30, 240)):
    img = drawing.rounded_panel(28, 80, 8, fill, GOLD, 2)
    for dy in range(-12, 13):
        half = 12 - abs(dy)
        x = 20 - half if left else 8
        drawing.fill_rect(img, x, 40 + dy, half, 1, (255, 230, 170, 255))
    return img


def dig(frame, frames):
    img = drawing.canvas(200, 200)
    t = frame / frames
    a = -0.9 + 1.4 * min(1.0, t * 1.6)
    cx, cy = 100, 150
    hx, hy = cx + math.cos(a - math.pi / 2) * 90, cy + math.sin(a - math.pi / 2) * 90
    drawing.line(img, cx, cy, hx, hy, 6, (150, 100, 50, 255))
    drawing.circle(img, int(cx), int(cy), 12, (200, 200, 210, 255))
    if t > 0.5:
        for k in range(10):
            r = 20 + 70 * (t - 0.5) * 2
            b = math.pi + k * math.pi / 9
            drawing.circle(img, int(cx + math.cos(b) * r), int(cy + math.sin(b) * r * 0.8), 5,
                           (255, 210, 60, int(255 * (1.2 - t))))
    return img


def draw(out):
    # Opaque: the respawn list lies over the map's names and bars.
    save(drawing.rounded_panel(40, 40, 8, (20, 18, 26, 255), (150, 120, 70, 255), 2), out, "bossext_list_scale9")
    save(drawing.rounded_panel(32, 32, 8, (70, 45, 25, 255), GOLD, 1), out, "bossext_head_scale9")
    save(updown(True), out, "main_upBtn_1")
    save(updown(False), out, "main_downBtn_1")
    # Opaque: the NPC and event panels lie over the HUD.
    save(drawing.rounded_panel(64, 64, 18, (30, 24, 20, 255), GOLD, 3), out, "bossext_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (20, 16, 24, 255), GOLD, 2), out, "bossext_pop_scale9")
    save(drawing.rounded_panel(48, 48, 10, (48, 38, 28, 235), (150, 120, 70, 255), 2), out, "bossext_panel_scale9")
    button(150, 56, (150, 85, 20, 255), out, "bossext_btn")
    # The tower panel's narrower buttons: three stand in a row of its 420 width.
    button(120, 50, (150, 85, 20, 255), out, "bossext_btnS")
    button(170, 90, (70, 55, 40, 255), out, "bossext_cell")
    button(56, 48, (110, 40, 30, 255), out, "bossext_close")
    button(44, 40, (70, 55, 40, 255), out, "bossext_help")
    for f in range(1, 9):
        save(dig(f, 8), out, "bossext_dig_%d" % f)
    # The title ribbon stands right after the boss's name: its picture keeps
    # a clear margin on the left, so the two do not touch.
    ribbon = drawing.canvas(100, 32)
    drawing.rounded_rect(ribbon, 8, 0, 92, 32, 10, (170, 40, 40, 255), GOLD, 2)
    for x in range(20, 96, 16):
        drawing.circle(ribbon, x, 16, 3, (255, 220, 120, 255))
    save(ribbon, out, "bossext_title_1")
    save(side_arrow(False), out, "tarinfo_rBtn_1")
    save(side_arrow(True), out, "tarinfo_lBtn_1")
    for name, tint in (("tarinfo_banner1", (40, 120, 50)), ("tarinfo_banner2", (40, 80, 150)),
                       ("tarinfo_banner3", (170, 120, 30))):
        save(drawing.rounded_panel(400, 100, 24, tint + (235,), GOLD, 3), out, name + "_1")
    save(drawing.rounded_panel(83, 83, 8, (40, 32, 26, 255), (120, 95, 60, 255), 2), out, "tark__tex_h_1")
    for right, left, fill in (("main_rTaskBtn_1", "main_lTaskBtn_1", (50, 40, 30, 240)),
                              ("jialaninfo_rBtn_1", "jialaninfo_lBtn_1", (40, 50, 70, 240)),
                              ("yanmoyu_rBtn_1", "yanmoyu_lBtn_1", (110, 30, 20, 240))):
        save(side_arrow(False, fill), out, right)
        save(side_arrow(True, fill), out, left)
    seal = drawing.rounded_panel(110, 56, 14, (150, 30, 30, 230), (255, 210, 120, 255), 3)
    for x in range(20, 96, 12):
        drawing.fill_rect(seal, x, 26, 6, 4, (255, 220, 150, 255))
    save(seal, out, "canghai_got_1")
    chest = drawing.rounded_panel(70, 50, 8, (140, 90, 30, 255), GOLD, 2)
    drawing.fill_rect(chest, 4, 20, 62, 4, (90, 50, 20, 255))
    drawing.circle(chest, 35, 30, 5, (255, 230, 120, 255))
    save(chest, out, "canghai_state_1")
    flag = drawing.canvas(70, 50)
    drawing.fill_rect(flag, 14, 4, 4, 44, (200, 200, 210, 255))
    drawing.fill_rect(flag, 18, 6, 36, 20, (60, 170, 90, 255))
    save(flag, out, "canghai_fbover_1")
    # The event dialogs' smaller buttons, drawn at the size their layouts give them.
    button(112, 44, (150, 85, 20, 255), out, "evt_btn")
    button(124, 48, (150, 85, 20, 255), out, "evt_btnw")

"""The welfare hall's pictures: its window and panels, the tab button, the
red dot, the usable and grey claim buttons at their two sizes, the sign-in
calendar's cell backgrounds, today mark and number pictures, the day-count
tabs, the online award cell (backgrounds, state pictures, the claimable
glow's frames), the login day's pictures (names, icons, line, claimed mark)
and the award frame."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
GREY = (120, 120, 120, 255)
BROWN = (120, 80, 40, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(out, name, w, h, fill, grey_name=None):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")
    if grey_name:
        save(drawing.rounded_panel(w, h, 12, (70, 70, 70, 255), GREY, 2), out, grey_name + "_1")


def over(img, other, x, y):
    for yy in range(other.height):
        for xx in range(other.width):
            c = other.get(xx, yy)
            if c[3]:
                drawing.blend(img, x + xx, y + yy, c)


def digits(out, prefix, w, h, colour):
    for d in "0123456789":
        save(drawing.glyph(d, w, h, colour, 4), out, "%s%s_1" % (prefix, d))


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (40, 30, 22, 255), GOLD, 3), out, "rewardHall_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (236, 222, 190, 255), (170, 130, 70, 255), 2), out, "rewardHall_paper_scale9")
    save(drawing.rounded_panel(48, 48, 10, (60, 44, 30, 235), (170, 130, 70, 255), 2), out, "rewardHall_panel_scale9")
    button(out, "rewardHall_cellbtn", 230, 70, (120, 70, 30, 255))
    button(out, "rewardHall_btn1", 150, 50, (180, 100, 30, 255), "rewardHall_btnGray1")
    button(out, "rewardHall_btn2", 170, 56, (170, 50, 40, 255), "rewardHall_btnGray2")
    save(drawing.rounded_panel(150, 50, 12, (60, 60, 60, 255), GREY, 2), out, "rewardHall_hcant_1")
    button(out, "rewardHall_dayTab", 100, 44, (110, 80, 50, 255))
    dot = drawing.canvas(24, 24)
    drawing.circle(dot, 12, 12, 11, (255, 255, 255, 255))
    drawing.circle(dot, 12, 12, 9, (230, 30, 30, 255))
    save(dot, out, "rewardHall_reddot_1")
    # Calendar.
    save(drawing.rounded_panel(103, 45, 8, (250, 236, 200, 255), (230, 150, 60, 255), 2), out, "rewardHall_signIn_cellBg1_1")
    save(drawing.rounded_panel(103, 45, 8, (150, 60, 40, 255), (255, 200, 120, 255), 2), out, "rewardHall_signIn_cellBg2_1")
    mark = drawing.canvas(30, 30)
    drawing.circle(mark, 15, 15, 13, (230, 80, 40, 255))
    drawing.circle(mark, 15, 15, 8, (255, 230, 160, 255))
    save(mark, out, "rewardHall_signIn_today_1")
    digits(out, "rewardHall_signIn_num", 27, 36, (255, 210, 90, 255))
    # Online awards.
    save(drawing.rounded_panel(178, 220, 12, (90, 50, 30, 255), GOLD, 3), out, "rewardHall_onLine_awardBg_1")
    save(drawing.rounded_panel(178, 220, 12, (70, 66, 62, 255), GREY, 3), out, "rewardHall_onLine_awardGrayBg_1")
    save(drawing.rounded_panel(110, 36, 10, (60, 160, 70, 255), (220, 255, 200, 255), 2), out, "rewardHall_onLine_canGet_1")
    save(drawing.rounded_panel(110, 36, 10, (100, 100, 100, 255), (200, 200, 200, 255), 2), out, "rewardHall_onLine_got_1")
    chest = drawing.canvas(96, 80)
    drawing.rounded_rect(chest, 6, 20, 84, 56, 8, (150, 80, 30, 255), GOLD, 3)
    drawing.fill_rect(chest, 6, 40, 84, 5, GOLD)
    save(chest, out, "rewardHall_onLine_chest_1")
    for k in range(1, 4):
        glow = drawing.canvas(178, 220)
        for r in range(60 + 12 * k, 30, -6):
            drawing.circle(glow, 89, 100, r, (255, 220, 100, 18 + 10 * k))
        save(glow, out, "rewardHall_onLine_anim_%d" % k)
    # Login days.
    for d in range(1, 8):
        name = drawing.canvas(80, 26)
        drawing.rounded_rect(name, 0, 0, 80, 26, 8, (110, 70, 30, 255), GOLD, 1)
        over(name, drawing.glyph(str(d), 14, 20, (255, 230, 160, 255), 3), 33, 3)
        save(name, out, "rewardHall_login_name%d_1" % d)
        icon = drawing.canvas(90, 90)
        drawing.circle(icon, 45, 45, 36, (200, 120 + d * 15, 60, 255))
        drawing.circle(icon, 45, 45, 24, (255, 240, 200, 255))
        save(icon, out, "rewardHall_login_icon%d_1" % d)
    save(drawing.rounded_panel(96, 96, 14, (80, 56, 36, 255), GOLD, 3), out, "rewardHall_login_btn_1")
    save(drawing.rounded_panel(96, 96, 14, (150, 100, 40, 255), (255, 240, 200, 255), 3), out, "rewardHall_login_btn_21")
    line = drawing.canvas(16, 6)
    drawing.fill_rect(line, 0, 1, 16, 4, GOLD)
    save(line, out, "rewardHall_login_line_1")
    got = drawing.canvas(93, 66)
    drawing.rounded_rect(got, 2, 10, 89, 46, 10, (200, 40, 30, 220), (255, 230, 160, 255), 3)
    save(got, out, "rewardHall_login_got_1")
    save(drawing.rounded_panel(90, 90, 10, (50, 36, 26, 255), (190, 150, 80, 255), 2), out, "rewardHall_awardFrame_1")
    save(drawing.rounded_panel(260, 80, 10, (30, 24, 20, 230), (190, 150, 80, 255), 2), out, "rewardHall_got_1")

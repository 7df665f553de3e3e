"""The pictures of the event hubs: the hub window and its panels, the tab
buttons of the merge-server and festival hubs (normal and pressed), the
usable and grey buttons of their kinds at their layout sizes, the red dot,
the countdown plate, the shop and award cells, and the turntable's wheel and
pointer; and the welfare hall's: its window, tab button, claim buttons at two
sizes, the sign-in calendar's cells, today mark and number pictures, the
day-count tabs, the online award cell (backgrounds, state pictures, the
claimable glow's frames), the login day's pictures and the award frame."""

import math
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


def wheel(size, sectors):
    img = drawing.canvas(size, size)
    c = size / 2
    r = c - 4
    colours = [(170, 60, 40, 255), (220, 170, 60, 255)]
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            if d > r:
                continue
            # Clockwise from straight up, as the pointer turns.
            a = (math.atan2(dx, -dy) + 2 * math.pi) % (2 * math.pi)
            k = int(a / (2 * math.pi / sectors))
            col = GOLD if d > r - 6 else colours[k % 2]
            drawing.blend(img, x, y, col)
    drawing.circle(img, c, c, 18, (90, 40, 20, 255))
    return img


def pointer(w, h, hub_y):
    """Tip up, its hub (where it turns) at (w / 2, hub_y)."""
    img = drawing.canvas(w, h)
    cx = w / 2
    for y in range(hub_y):
        half = (y / hub_y) * (w / 2 - 6) + 2
        drawing.fill_rect(img, int(cx - half), y, int(2 * half) + 1, 1, (250, 240, 220, 255))
    drawing.circle(img, cx, hub_y, 16, (250, 240, 220, 255))
    drawing.circle(img, cx, hub_y, 8, (170, 60, 40, 255))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (28, 22, 30, 255), GOLD, 3), out, "yun_dialog_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 34, 28, 235), (150, 120, 70, 255), 2), out, "yun_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (56, 42, 30, 240), (190, 150, 80, 255), 2), out, "yun_cell_scale9")
    save(drawing.rounded_panel(48, 48, 12, (20, 16, 14, 200), (120, 100, 60, 255), 1), out, "yun_plate_scale9")
    button(out, "mergeSer_cellbtn", 230, 70, (70, 50, 90, 255))
    button(out, "festival_cellbtn", 230, 70, (130, 40, 40, 255))
    button(out, "mergeSer_btn", 170, 56, (160, 90, 20, 255), "mergeSer_btnGray")
    button(out, "mergeSer_btn1", 130, 46, (40, 120, 70, 255), "mergeSer_btnGray1")
    button(out, "festival_btn", 170, 56, (170, 50, 40, 255), "festival_btnGray")
    button(out, "festival_btn1", 130, 46, (180, 100, 30, 255), "festival_btnGray1")
    button(out, "festival_btn2", 170, 50, (200, 70, 40, 255), "festival_btnGray2")
    cover = drawing.canvas(107, 107)
    drawing.rounded_rect(cover, 2, 2, 103, 103, 14, (0, 0, 0, 0), GOLD, 3)
    save(cover, out, "festival_itemCover1_1")
    dot = drawing.canvas(24, 24)
    drawing.circle(dot, 12, 12, 11, (255, 255, 255, 255))
    drawing.circle(dot, 12, 12, 9, (230, 30, 30, 255))
    save(dot, out, "yun_reddot_1")
    # As wide as the hub layouts' wheel (WHEEL_SIZE of ui/yunhubs.py).
    save(wheel(310, 8), out, "yun_wheel_1")
    save(pointer(36, 90, 68), out, "yun_pointer_1")
    hall(out)
    server_hubs(out)


def over(img, other, x, y):
    for yy in range(other.height):
        for xx in range(other.width):
            c = other.get(xx, yy)
            if c[3]:
                drawing.blend(img, x + xx, y + yy, c)


def digits(out, prefix, w, h, colour):
    for d in "0123456789":
        save(drawing.glyph(d, w, h, colour, 4), out, "%s%s_1" % (prefix, d))


def hall(out):
    """The welfare hall's pictures."""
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
    # The claimed day's stamp: a seal with its tick, over the day's button.
    stamp(out, "rewardHall_login_got", 93, 66, (200, 40, 30, 220))
    save(drawing.rounded_panel(82, 82, 10, (50, 36, 26, 255), (190, 150, 80, 255), 2), out, "rewardHall_awardFrame_1")
    save(drawing.rounded_panel(260, 80, 10, (30, 24, 20, 230), (190, 150, 80, 255), 2), out, "rewardHall_got_1")


def stamp(out, name, w, h, fill):
    img = drawing.canvas(w, h)
    drawing.rounded_rect(img, 2, 2, w - 4, h - 4, 12, fill, (255, 240, 200, 255), 3)
    drawing.line(img, w * 0.3, h * 0.5, w * 0.45, h * 0.72, 5, (255, 255, 255, 255))
    drawing.line(img, w * 0.45, h * 0.72, w * 0.72, h * 0.28, 5, (255, 255, 255, 255))
    save(img, out, name + "_1")


def server_hubs(out):
    """The celebration, wonderful-event and hundred-server hubs' pictures,
    and the hubs' bar fill (three pieces)."""
    fill = drawing.rounded_panel(60, 16, 8, (230, 170, 60, 255))
    drawing.gradient(fill, 4, 1, 52, 5, (255, 255, 255, 110), (255, 255, 255, 0))
    for index, piece in drawing.three_slice(fill, 8, 8).items():
        save(piece, out, "yun_barfill_%d" % index)
    button(out, "celebration_cellbtn", 230, 70, (150, 60, 100, 255))
    button(out, "celebration_btn3", 130, 50, (190, 70, 50, 255))
    stamp(out, "celebration_got", 130, 60, (60, 140, 70, 230))
    stamp(out, "celebration_buyed", 130, 60, (60, 90, 160, 230))
    save(drawing.rounded_panel(244, 36, 12, (110, 50, 40, 255), GOLD, 2), out, "celebration_itemNameBg1_1")
    save(drawing.rounded_panel(244, 36, 12, (150, 80, 40, 255), (255, 230, 160, 255), 2), out, "celebration_itemNameBg2_1")
    button(out, "wonderful_cellbtn", 230, 70, (40, 80, 140, 255))
    button(out, "wonderful_btn1", 130, 46, (50, 110, 170, 255), "wonderful_btnGray1")
    button(out, "hundredSer_cellbtn", 230, 70, (120, 50, 140, 255))
    button(out, "hundredSer_btn1", 130, 46, (140, 70, 160, 255), "hundredSer_btnGray1")
    button(out, "hundredSer_btn2", 170, 50, (170, 60, 120, 255), "hundredSer_btnGray2")
    for name, fill in (("hundredSer_awardIcon", (90, 70, 60, 255)), ("hundredSer_awardIcon2", (230, 170, 60, 255))):
        icon = drawing.canvas(60, 60)
        drawing.circle(icon, 30, 30, 27, GOLD)
        drawing.circle(icon, 30, 30, 22, fill)
        save(icon, out, name + "_1")

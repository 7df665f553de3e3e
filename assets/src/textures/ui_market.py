"""The pictures of the market, the shop, the treasure lottery and its
exchange, the VIP dialog, the top-up gifts and the membership frame: the
window frames and panels, list rows (plain and selected), paging arrows,
level-list arrows, tab and action buttons, the currency marks, the slot
backgrounds, the level plates and number pictures."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
GREY = (120, 120, 120, 255)

NAMES = []


def save(img, out, name):
    NAMES.append(name)
    pngio.save(img, os.path.join(out, name + ".png"))


def button(out, name, w, h, fill):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def arrow(up):
    img = drawing.canvas(30, 30)
    if up:
        drawing.line(img, 6, 20, 15, 10, 4, GOLD)
        drawing.line(img, 15, 10, 24, 20, 4, GOLD)
    else:
        drawing.line(img, 6, 10, 15, 20, 4, GOLD)
        drawing.line(img, 15, 20, 24, 10, 4, GOLD)
    return img


def coin(colour, mark):
    img = drawing.canvas(36, 36)
    drawing.circle(img, 18, 18, 16, colour)
    drawing.circle(img, 18, 18, 10, tuple(min(255, c + 40) for c in colour[:3]) + (255,))
    if mark:
        drawing.outline_rect(img, 13, 13, 10, 10, (90, 60, 20, 255), 2)
    return img


def digit_plate(n, w=44, h=56):
    img = drawing.rounded_panel(w, h, 8, (120, 40, 20, 255), GOLD, 2)
    # A bar per level up to 12, a readable count without a font.
    for k in range(min(n, 12)):
        drawing.fill_rect(img, 6 + (k % 6) * 6, 10 + (k // 6) * 20, 4, 14, (255, 230, 150, 255))
    return img


def draw(out):
    del NAMES[:]
    save(drawing.rounded_panel(64, 64, 20, (24, 22, 34, 250), GOLD, 3), out, "market_dialog_scale9")
    save(drawing.rounded_panel(48, 48, 10, (14, 14, 20, 240), (130, 110, 70, 255), 2), out, "market_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (10, 10, 12, 255), (150, 130, 90, 255), 1), out, "market_field_scale9")
    button(out, "market_btn", 150, 52, (110, 70, 30, 255))
    button(out, "market_tab", 150, 56, (60, 50, 80, 255))
    button(out, "market_kind", 150, 54, (50, 60, 70, 255))
    save(drawing.rounded_panel(256, 86, 12, (40, 34, 30, 230), (120, 100, 64, 255), 2), out, "consign_border1_scale3")
    save(drawing.rounded_panel(256, 86, 12, (70, 54, 30, 240), (255, 220, 120, 255), 3), out, "consign_selBorder1_scale3")
    save(arrow(True), out, "consign_up_1")
    save(arrow(False), out, "consign_down_1")
    save(drawing.paging_arrow(True, True, GOLD), out, "consign_prevPage_1")
    save(drawing.paging_arrow(False, True, GOLD), out, "consign_prevPageG_1")
    save(drawing.paging_arrow(True, False, GOLD), out, "consign_nextPage_1")
    save(drawing.paging_arrow(False, False, GOLD), out, "consign_nextPageG_1")
    save(coin((230, 190, 60, 255), False), out, "shop_pic_texj_1")
    save(coin((250, 210, 90, 255), True), out, "shop_pic_texk_1")
    save(coin((180, 140, 200, 255), True), out, "shop_pic_texbk_1")
    save(coin((190, 170, 120, 255), False), out, "shop_pic_texbj_1")
    save(drawing.rounded_panel(91, 91, 8, (46, 38, 30, 255), (120, 100, 64, 255), 2), out, "shop_tex_h_1")
    save(drawing.rounded_panel(91, 91, 8, (40, 30, 44, 255), (150, 110, 170, 255), 2), out, "treasure__tex_h_1")
    save(drawing.rounded_panel(300, 40, 6, (30, 60, 30, 255), (120, 200, 120, 255), 1), out, "market_bar_fill")
    thumb = drawing.canvas(40, 40)
    drawing.circle(thumb, 20, 20, 17, (250, 220, 120, 255))
    drawing.circle(thumb, 20, 20, 9, (170, 110, 40, 255))
    save(thumb, out, "shop_thumb_1")
    save(drawing.rounded_panel(91, 91, 8, (50, 40, 30, 255), (220, 180, 90, 255), 2), out, "vip_itemBg_1")
    button(out, "vip_btn", 170, 56, (160, 90, 30, 255))
    save(drawing.rounded_panel(170, 56, 12, (80, 80, 80, 255), GREY, 2), out, "vip_btnGray_1")
    for name, on, left in (("vip_Lbtn", True, True), ("vip_LBbtn", False, True), ("vip_Rbtn", True, False),
                           ("vip_RBbtn", False, False)):
        save(drawing.paging_arrow(on, left, GOLD), out, name + "_1")
    tick = drawing.canvas(57, 59)
    drawing.line(tick, 10, 30, 24, 46, 6, (120, 230, 120, 255))
    drawing.line(tick, 24, 46, 48, 12, 6, (120, 230, 120, 255))
    save(tick, out, "vip_tqg_1")
    for lv in range(0, 13):
        save(digit_plate(lv), out, "vip_numH_%d_1" % lv)
        save(digit_plate(lv), out, "vip_numH_%d" % lv)
    for lv in range(1, 13):
        for k in (1, 2, 3):
            shade = 40 + lv * 12
            save(drawing.rounded_panel(200, 240, 16, (shade, 40, 90 + k * 30, 255), GOLD, 2), out,
                 "vip_lvbg%d_%d" % (lv, k))
    save(drawing.rounded_panel(98, 98, 10, (60, 40, 20, 255), (240, 200, 110, 255), 3), out, "firstdaily_item_1")
    title = drawing.rounded_panel(420, 70, 18, (150, 40, 30, 255), GOLD, 3)
    save(title, out, "firstdaily_title2_1")
    for n, w in ((1, 220), (2, 240), (3, 260), (4, 260), (5, 280)):
        save(drawing.rounded_panel(w, 60, 14, (180, 60 + n * 20, 30, 255), GOLD, 2), out, "firstdaily_amount%d_1" % n)
    anim = drawing.rounded_panel(200, 200, 40, (250, 200, 80, 180), (255, 255, 200, 255), 4)
    save(anim, out, "treasure_anim_1")

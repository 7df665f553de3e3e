"""The pictures of the market, the shop, the treasure lottery and its
exchange, the VIP dialog, the top-up gifts and the membership frame: the
window frames and panels, list rows (plain and selected), paging arrows,
level-list arrows, tab and action buttons, the currency marks, the slot
backgrounds, the level plates and number pictures."""

import math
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


def ingot(img, cx, cy, scale):
    """A gold ingot: a wide boat with a round top."""
    gold, rim = (250, 200, 60, 255), (150, 90, 20, 255)
    w, h = int(44 * scale), int(16 * scale)
    drawing.rounded_rect(img, int(cx - w / 2), int(cy), w, h, int(7 * scale), gold, rim, 2)
    drawing.circle(img, cx, cy + 2, 11 * scale, rim)
    drawing.circle(img, cx, cy + 2, 9 * scale, (255, 230, 120, 255))


def digits(img, text, x, y, w, h, colour):
    """Seven-segment digits laid over a picture from (x, y), each w by h."""
    for i, d in enumerate(text):
        glyph = drawing.glyph(d, w, h, colour, max(3, w // 5))
        for gy in range(glyph.height):
            for gx in range(glyph.width):
                j = (gy * glyph.width + gx) * 4
                if glyph.pixels[j + 3]:
                    drawing.blend(img, x + i * (w + 4) + gx, y + gy, tuple(glyph.pixels[j:j + 4]))


def vip_card(lv, k):
    """A VIP level's showcase card: the level in large digits under a crown
    (1), a chest of rewards (2) or a star of privileges (3)."""
    shade = 40 + lv * 12
    img = drawing.rounded_panel(200, 240, 16, (shade, 40, 90 + k * 30, 255), GOLD, 2)
    light = (255, 226, 130, 255)
    if k == 1:
        for x0, x1 in ((50, 70), (90, 110), (130, 150)):
            drawing.line(img, x0, 100, (x0 + x1) / 2, 50, 8, light)
            drawing.line(img, (x0 + x1) / 2, 50, x1, 100, 8, light)
        drawing.fill_rect(img, 46, 98, 108, 16, light)
    elif k == 2:
        drawing.rounded_rect(img, 50, 60, 100, 60, 8, (150, 90, 30, 255), light, 4)
        drawing.fill_rect(img, 50, 80, 100, 6, light)
        drawing.fill_rect(img, 92, 76, 16, 20, (250, 240, 200, 255))
    else:
        for a in range(5):
            ang = math.pi / 2 + a * 2 * math.pi / 5
            drawing.line(img, 100, 85, 100 + 42 * math.cos(ang), 85 - 42 * math.sin(ang), 10, light)
        drawing.circle(img, 100, 85, 14, (255, 250, 220, 255))
    digits(img, str(lv), 100 - (40 * len(str(lv)) - 4) // 2, 150, 36, 60, (255, 245, 220, 255))
    return img


def draw(out):
    del NAMES[:]
    save(drawing.rounded_panel(64, 64, 20, (24, 22, 34, 255), GOLD, 3), out, "market_dialog_scale9")
    # Opaque: the level list opens over the rows with it.
    save(drawing.rounded_panel(48, 48, 10, (14, 14, 20, 255), (130, 110, 70, 255), 2), out, "market_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (10, 10, 12, 255), (150, 130, 90, 255), 1), out, "market_field_scale9")
    button(out, "market_btn", 150, 52, (110, 70, 30, 255))
    # The shop cell's buy button, the size of its place in the cell.
    button(out, "market_btnS", 120, 44, (110, 70, 30, 255))
    button(out, "market_tab", 150, 56, (60, 50, 80, 255))
    button(out, "market_kind", 150, 54, (50, 60, 70, 255))
    # The narrower kind tabs of the points exchange and the small round-cornered
    # help buttons ("?").
    button(out, "market_kindS", 126, 50, (50, 60, 70, 255))
    button(out, "market_help", 50, 50, (110, 70, 30, 255))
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
    save(drawing.rounded_panel(83, 83, 8, (46, 38, 30, 255), (120, 100, 64, 255), 2), out, "shop_tex_h_1")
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
            save(vip_card(lv, k), out, "vip_lvbg%d_%d" % (lv, k))
    # The experience bar's fill, in three pieces, over its dark track.
    fill = drawing.rounded_panel(60, 24, 10, (230, 170, 40, 255), (255, 230, 150, 255), 2)
    for k, piece in drawing.three_slice(fill, 12, 12).items():
        save(piece, out, "vip_pbar_%d" % k)
    save(drawing.rounded_panel(82, 83, 10, (60, 40, 20, 255), (240, 200, 110, 255), 3), out, "firstdaily_item_1")
    # The daily top-up's title: a red plate with a row of gold ingots, the
    # gift of topping up; each tier's amount plate: an ingot and the day's
    # total that reaches the tier (the dailyCharge table's need).
    title = drawing.rounded_panel(420, 70, 18, (150, 40, 30, 255), GOLD, 3)
    for k in range(5):
        ingot(title, 70 + k * 70, 35, 1.0)
    save(title, out, "firstdaily_title2_1")
    for n, w, need in ((1, 220, 100), (2, 240, 300), (3, 260, 1000), (4, 260, 3000), (5, 280, 10000)):
        plate = drawing.rounded_panel(w, 60, 14, (180, 60 + n * 20, 30, 255), GOLD, 2)
        ingot(plate, 34, 30, 0.8)
        digits(plate, str(need), 64, 10, 24, 40, (255, 245, 210, 255))
        save(plate, out, "firstdaily_amount%d_1" % n)
    anim = drawing.rounded_panel(200, 200, 40, (250, 200, 80, 180), (255, 255, 200, 255), 4)
    save(anim, out, "treasure_anim_1")

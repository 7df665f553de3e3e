"""The pictures of the cross-server war and castle windows: window, panel and
row frames, tab buttons, the wide, ready and greyed buttons, the paging
arrows, the camps' score bars, the fight display's kill digits and
kill-streak badges, the win and lose banners, the honour rank badges, the
flag bar, the close button and the castle holder's backgrounds."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
GREY = (120, 120, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def badge(size, fill, rim, points):
    img = drawing.canvas(size, size)
    drawing.circle(img, size // 2, size // 2, size // 2 - 2, rim)
    drawing.circle(img, size // 2, size // 2, size // 2 - 6, fill)
    for k in range(points):
        x = size // 2 - (points - 1) * 7 + k * 14
        drawing.fill_rect(img, x - 4, size // 2 - 4, 8, 8, rim)
    return img


def banner(w, h, fill, rim, stripe):
    img = drawing.rounded_panel(w, h, 18, fill, rim, 4)
    for k in range(5):
        drawing.fill_rect(img, 30 + k * (w - 60) // 4 - 6, h // 2 - 6, 12, 12, stripe)
    return img


def tab(fill, rim, mark):
    """A tab button: crossed swords on its left, where the window shifts the
    caption away from."""
    img = drawing.rounded_panel(140, 52, 10, fill, rim, 2)
    drawing.line(img, 11, 16, 29, 35, 3, mark)
    drawing.line(img, 29, 16, 11, 35, 3, mark)
    drawing.line(img, 9, 30, 16, 37, 3, mark)
    drawing.line(img, 31, 30, 24, 37, 3, mark)
    return img


def draw(out):
    # Opaque: the war and castle windows lie over the HUD.
    save(drawing.rounded_panel(64, 64, 20, (24, 20, 34, 255), GOLD, 3), out, "kfyz_dialog_scale9")
    save(drawing.rounded_panel(48, 48, 12, (18, 14, 20, 240), GOLD, 2), out, "kfyz_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (40, 30, 44, 220), (120, 96, 140, 255), 1), out, "kfyz_row_scale9")
    save(drawing.rounded_panel(48, 48, 8, (12, 10, 14, 255), (120, 100, 70, 255), 1), out, "kfyz_edit_scale9")
    save(drawing.rounded_panel(48, 48, 10, (0, 0, 0, 150), (200, 170, 90, 200), 2), out, "kfyz_glass_scale9")
    # The castle window's tabs, captions centred; the war window's, with the mark.
    save(drawing.rounded_panel(140, 52, 10, (60, 40, 70, 255), (150, 120, 160, 255), 2), out, "kfyz_tab_1")
    save(drawing.rounded_panel(140, 52, 10, (160, 90, 40, 255), (255, 220, 140, 255), 2), out, "kfyz_tab_21")
    save(tab((60, 40, 70, 255), (150, 120, 160, 255), (200, 170, 110, 255)), out, "kfyz_wartab_1")
    save(tab((160, 90, 40, 255), (255, 220, 140, 255), (255, 236, 170, 255)), out, "kfyz_wartab_21")
    for name, fill, rim in (("kfyz_btn", (110, 70, 30, 255), (230, 190, 110, 255)),
                            ("kfyz_btn7", (40, 110, 60, 255), (160, 240, 160, 255)),
                            ("kfyz_btn8", (110, 70, 30, 255), (230, 190, 110, 255)),
                            ("kfyz_btnG4", (60, 60, 60, 255), GREY),
                            ("kfyz_btnG5", (60, 60, 60, 255), GREY)):
        save(drawing.rounded_panel(150, 50, 10, fill, rim, 2), out, name + "_1")
        save(drawing.rounded_panel(150, 50, 10, tuple(min(255, v + 50) for v in fill[:3]) + (255,), rim, 2), out, name + "_2")
    # The small buttons of the honour buy panel (buy, top-up), the round
    # help button and the buy panel's slide handle, which peeks over the
    # bottom of its tab page.
    for k, lift in ((1, 0), (2, 50)):
        fill = tuple(min(255, v + lift) for v in (110, 70, 30)) + (255,)
        save(drawing.rounded_panel(90, 44, 10, fill, (230, 190, 110, 255), 2), out, "kfyz_btnS_%d" % k)
        save(drawing.rounded_panel(150, 40, 10, fill, (230, 190, 110, 255), 2), out, "kfyz_handle_%d" % k)
        help_button = drawing.canvas(44, 44)
        drawing.circle(help_button, 22, 22, 21, (230, 190, 110, 255))
        drawing.circle(help_button, 22, 22, 18, fill)
        save(help_button, out, "kfyz_help_%d" % k)
    for name, on, left in (("kfyz_prevPage", True, True), ("kfyz_prevPageG", False, True),
                           ("kfyz_nextPage", True, False), ("kfyz_nextPageG", False, False)):
        save(drawing.paging_arrow(on, left, GOLD), out, name + "_1")
    # The camps' score bars: red for camp 1, blue for camp 2, on a dark trough;
    # single pictures are drawn at their own size, so each is as wide as the
    # fight display's bar panels (220).
    save(drawing.rounded_panel(220, 22, 8, (200, 50, 40, 255), (255, 170, 140, 255), 2), out, "kfyz_bar1_1")
    save(drawing.rounded_panel(220, 22, 8, (40, 90, 210, 255), (150, 190, 255, 255), 2), out, "kfyz_bar2_1")
    save(drawing.rounded_panel(220, 22, 8, (20, 16, 20, 200), (90, 80, 70, 255), 2), out, "kfyz_trough_1")
    # The line under each row of the honour list.
    save(drawing.canvas(180, 2, (90, 80, 70, 255)), out, "kfyz_rowline_1")
    # The honour and flag progress bars, in three pieces.
    fill = drawing.rounded_panel(60, 26, 11, (230, 170, 40, 255), (255, 230, 150, 255), 2)
    for k, piece in drawing.three_slice(fill, 12, 12).items():
        save(piece, out, "kfyz_pbar_%d" % k)
    for d in "0123456789":
        save(drawing.glyph(d, 34, 48, (255, 210, 80, 255), 6), out, "kfyzfight_num_%s_1" % d)
    for kind in range(1, 6):
        hue = [(200, 60, 40), (220, 120, 30), (200, 170, 40), (120, 60, 200), (230, 40, 120)][kind - 1]
        save(badge(72, hue + (255,), GOLD, kind), out, "kfyzfight_kill%d_1" % kind)
    save(drawing.rounded_panel(64, 64, 16, (60, 20, 20, 220), GOLD, 2), out, "kfyz_strip_scale9")
    for k in range(1, 4):
        save(banner(420, 120, (150, 110, 20, 255), (255, 230, 130, 255), (255, 250, 200, 255)), out, "kfyz_win_%d" % k)
        save(banner(420, 120, (70, 70, 90, 255), (170, 170, 190, 255), (40, 40, 50, 255)), out, "kfyz_lose_%d" % k)
    ranks = [(150, 110, 70), (180, 180, 190), (230, 190, 60), (90, 200, 230), (220, 90, 230)]
    for k, c in enumerate(ranks, 1):
        save(badge(96, c + (255,), GOLD, k), out, "kfyz_rank%d_1" % k)
    arrow = drawing.canvas(60, 40)
    drawing.line(arrow, 6, 20, 50, 20, 6, GOLD)
    drawing.line(arrow, 36, 8, 52, 20, 6, GOLD)
    drawing.line(arrow, 36, 32, 52, 20, 6, GOLD)
    save(arrow, out, "kfyz_arrow_1")
    for name, fill in (("kfyz_close_1", (120, 40, 30, 255)), ("kfyz_close_21", (170, 70, 40, 255))):
        img = drawing.canvas(50, 50)
        drawing.circle(img, 25, 25, 23, GOLD)
        drawing.circle(img, 25, 25, 20, fill)
        drawing.line(img, 16, 16, 34, 34, 5, GOLD)
        drawing.line(img, 34, 16, 16, 34, 5, GOLD)
        save(img, out, name)
    save(drawing.rounded_panel(360, 70, 16, (120, 20, 20, 230), GOLD, 3), out, "zqh_guildBg_1")
    save(drawing.rounded_panel(360, 70, 16, (50, 50, 60, 230), GREY, 3), out, "zqh_word2_1")


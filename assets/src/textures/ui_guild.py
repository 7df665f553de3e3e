"""The pictures of the guild windows: the window and panel frames, rows and
their highlight, tab buttons, wide and small buttons, the paging arrows
(active and greyed), the head pictures guild_0 .. guild_5 (job and sex), and
the notice frame, the warehouse slot, the filter switches (on and off), the
drop-down arrow and the four frames of the guild boss."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def head(job, sex):
    img = drawing.canvas(70, 70)
    backs = [(150, 60, 50), (60, 90, 170), (60, 140, 90)]
    b = backs[job]
    drawing.rounded_rect(img, 2, 2, 66, 66, 12, (b[0], b[1], b[2], 255), GOLD, 2)
    skin = (236, 200, 170, 255)
    drawing.circle(img, 35, 28, 13, skin)
    hair = (60, 40, 30, 255) if sex == 0 else (120, 60, 40, 255)
    drawing.fill_rect(img, 22, 14, 26, 7, hair)
    if sex == 1:
        drawing.fill_rect(img, 20, 18, 6, 22, hair)
        drawing.fill_rect(img, 44, 18, 6, 22, hair)
    drawing.rounded_rect(img, 17, 44, 36, 22, 10, (230, 230, 230, 255))
    return img


def boss(frame):
    """A horned demon that bobs over four frames."""
    img = drawing.canvas(160, 160)
    dy = (0, 3, 6, 3)[frame]
    body = (150, 40, 40, 255)
    drawing.circle(img, 80, 96 + dy, 46, body)
    drawing.circle(img, 80, 58 + dy, 30, (170, 50, 45, 255))
    for side in (-1, 1):
        drawing.line(img, 80 + side * 18, 38 + dy, 80 + side * 34, 10 + dy, 6, (230, 220, 190, 255))
        drawing.circle(img, 80 + side * 11, 56 + dy, 5, (255, 220, 60, 255))
    drawing.fill_rect(img, 66, 72 + dy, 28, 5, (40, 10, 10, 255))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (26, 22, 30, 255), GOLD, 3), out, "guild_dialog_scale9")
    # Opaque: the red-packet drop-down lies over the page's buttons with it.
    save(drawing.rounded_panel(48, 48, 12, (20, 16, 14, 255), GOLD, 2), out, "guild_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (40, 32, 26, 220), (110, 90, 60, 255), 1), out, "guild_row_scale9")
    save(drawing.rounded_panel(48, 48, 8, (190, 140, 60, 110), (255, 220, 140, 255), 2), out, "guild_rowsel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (12, 10, 10, 255), (120, 100, 70, 255), 1), out, "guild_edit_scale9")
    save(drawing.rounded_panel(140, 52, 10, (70, 50, 30, 240), (150, 120, 70, 255), 2), out, "guild_tab_1")
    save(drawing.rounded_panel(140, 52, 10, (170, 110, 40, 255), (255, 220, 140, 255), 2), out, "guild_tab_21")
    save(drawing.rounded_panel(140, 52, 10, (60, 60, 60, 240), (110, 110, 110, 255), 2), out, "guild_tablock_1")
    for name, (w, h) in (("guild_btn", (170, 60)), ("guild_btns", (130, 46))):
        save(drawing.rounded_panel(w, h, 10, (110, 70, 30, 255), (230, 190, 110, 255), 2), out, name + "_1")
        save(drawing.rounded_panel(w, h, 10, (170, 110, 40, 255), (255, 230, 160, 255), 2), out, name + "_2")
    for name, on, left in (("guild_prevPage", True, True), ("guild_prevPageG", False, True),
                           ("guild_nextPage", True, False), ("guild_nextPageG", False, False)):
        save(drawing.paging_arrow(on, left, GOLD), out, name + "_1")
    # The funds bar's fill, in the three pieces of a horizontal bar (caps and a stretched middle).
    fill = drawing.rounded_panel(60, 28, 12, (90, 200, 90, 255), (200, 240, 160, 255), 2)
    for k, piece in drawing.three_slice(fill, 12, 12).items():
        save(piece, out, "guild_bar_%d" % k)
    for job in range(3):
        for sex in range(2):
            save(head(job, sex), out, "guild_%d_1" % (job * 2 + sex))
    # The warehouse slot and the filter switches.
    save(drawing.rounded_panel(82, 82, 8, (34, 28, 24, 255), (120, 100, 70, 255), 2), out, "guild_tex_h_1")
    for name, tick in (("guild_check_on_1", True), ("guild_check_off_1", False)):
        img = drawing.canvas(44, 44)
        drawing.rounded_rect(img, 4, 4, 36, 36, 6, (20, 16, 14, 255), GOLD, 2)
        if tick:
            drawing.line(img, 11, 22, 19, 31, 4, (120, 230, 110, 255))
            drawing.line(img, 19, 31, 33, 13, 4, (120, 230, 110, 255))
        save(img, out, name)
    arrow = drawing.canvas(44, 44)
    drawing.rounded_rect(arrow, 2, 2, 40, 40, 8, (110, 70, 30, 255), GOLD, 2)
    for k in range(10):
        drawing.fill_rect(arrow, 12 + k, 16 + k, 20 - 2 * k, 1, (255, 240, 200, 255))
    save(arrow, out, "guild_drop_1")
    for f in range(4):
        save(boss(f), out, "guild_boss_%d" % (f + 1))

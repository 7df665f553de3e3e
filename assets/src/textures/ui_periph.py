"""The pictures of the NPC feature panels and the periphery dialogs: the
activity, teleporter, exchange and rebirth-hall panels, the hero summoning
dialog (tabs, caption numbers, attack digits, the marker), the alliance
dialog (page arrows, red dot) and the game-master panel."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name, border=GOLD):
    save(drawing.rounded_panel(w, h, 12, fill, border, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def draw(out):
    # Opaque: the NPC side panels lie over the HUD's portrait and task panel.
    save(drawing.rounded_panel(64, 64, 18, (22, 28, 40, 255), GOLD, 3), out, "periph_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (44, 40, 52, 230), (150, 120, 70, 255), 2), out, "periph_frame_scale9")
    button(160, 56, (40, 110, 70, 255), out, "periph_btn")
    button(227, 58, (50, 80, 150, 255), out, "transf_btn")
    button(120, 44, (110, 70, 30, 255), out, "periph_small")
    close = drawing.canvas(48, 48)
    drawing.circle(close, 24, 24, 22, (120, 40, 30, 255))
    drawing.circle(close, 24, 24, 19, (170, 60, 40, 255))
    drawing.line(close, 15, 15, 33, 33, 4, (255, 230, 200, 255))
    drawing.line(close, 33, 15, 15, 33, 4, (255, 230, 200, 255))
    save(close, out, "periph_close_1")
    save(close, out, "periph_close_21")
    # The activity panel's title picture: a gold banner.
    title = drawing.rounded_panel(300, 60, 20, (120, 70, 20, 255), GOLD, 3)
    drawing.gradient(title, 8, 8, 284, 44, (200, 130, 40, 255), (120, 70, 20, 255))
    save(title, out, "periph_title_1")
    # Hero tabs: summonable (bright) and locked (grey) backgrounds, the tab
    # numbers as caption pictures, the attack digits and the marker frames.
    button(110, 110, (70, 120, 60, 255), out, "summon_btnBg1")
    button(110, 110, (80, 80, 90, 255), out, "summon_btnBg2", border=(140, 140, 140, 255))
    for n in range(1, 6):
        for name, colour in (("summon_btnText", (255, 240, 180, 255)), ("summon_btnTextG", (160, 160, 160, 255))):
            img = drawing.glyph(str(n), 40, 56, colour)
            save(img, out, "%s%d_1" % (name, n))
            save(img, out, "%s%d_21" % (name, n))
    for d in range(10):
        save(drawing.glyph(str(d), 28, 44, (255, 200, 60, 255)), out, "prop_num_%d" % d)
    for f in range(1, 5):
        img = drawing.canvas(110, 30)
        drawing.rounded_rect(img, 4, 4, 102, 22, 10, (255, 210, 60, 80 + f * 40))
        save(img, out, "summon_mark_%d" % f)
    # The alliance pager arrows (usable and grey) and the red dot.
    for name, left in (("alliance_prevPage", True), ("alliance_nextPage", False)):
        save(drawing.paging_arrow(True, left, (255, 220, 120, 255)), out, name + "_1")
        save(drawing.paging_arrow(False, left, (255, 220, 120, 255)), out, name + "G_1")
    red = drawing.canvas(22, 22)
    drawing.circle(red, 11, 11, 10, (220, 30, 30, 255))
    save(red, out, "periph_red_1")
    edit = drawing.rounded_panel(48, 48, 6, (10, 12, 16, 255), (120, 110, 90, 255), 2)
    save(edit, out, "periph_edit_scale9")

"""The base UI pictures that every dialog can fall back on.

Names follow the slice index lists of the widgets: a bare name plus "_1" for
one picture, "_1".."_3" for a horizontal bar, "_1".."_9" for a nine-slice
frame, and 10, 20 and 30 added for the over, down and disabled states.
"""

import os

import drawing
import pngio

GOLD = (230, 186, 96, 255)
BROWN = (86, 52, 20, 255)
PANEL = (30, 26, 44, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def save_pieces(pieces, out, name):
    for index, piece in pieces.items():
        save(piece, out, "%s_%d" % (name, index))


# drawing.nine_slice numbers the pieces row by row; a widget's frame slots go
# round the edge (1 top left, 2 top, 3 top right, 4 right, 5 bottom right,
# 6 bottom, 7 bottom left, 8 left) with 9 in the middle.
KIT_SLOT = {1: 1, 2: 2, 3: 3, 4: 8, 5: 9, 6: 4, 7: 7, 8: 6, 9: 5}


def frame_slots(pieces):
    return {KIT_SLOT[i]: piece for i, piece in pieces.items()}


def button(fill, border, sheen_alpha):
    img = drawing.rounded_panel(120, 44, 12, fill, border, 2)
    for y in range(3, 21):
        a = int(sheen_alpha * (21 - y) / 18)
        for x in range(5, 115):
            drawing.blend(img, x, y, (255, 255, 255, a))
    return img


def draw(out):
    # Button states: up, over, down, disabled.
    save(button((196, 126, 40, 255), BROWN, 110), out, "btn_1")
    save(button((220, 150, 60, 255), BROWN, 140), out, "btn_11")
    save(button((150, 92, 24, 255), BROWN, 40), out, "btn_21")
    save(button((120, 116, 110, 255), (70, 68, 64, 255), 60), out, "btn_31")

    # Dialog frame and alert box background, nine slices each.
    frame = drawing.rounded_panel(96, 96, 20, PANEL, GOLD, 4)
    save_pieces(frame_slots(drawing.nine_slice(frame, 24, 24, 24, 24)), out, "frame")
    alert = drawing.rounded_panel(72, 72, 14, (20, 18, 30, 245), (170, 140, 90, 255), 3)
    drawing.gradient(alert, 6, 6, 60, 14, (255, 255, 255, 40), (255, 255, 255, 0))
    save_pieces(frame_slots(drawing.nine_slice(alert, 18, 18, 18, 18)), out, "alert_bg")

    # Check box: unchecked and checked.
    box = drawing.rounded_panel(28, 28, 5, (24, 22, 34, 255), GOLD, 2)
    save(box, out, "checkbox_1")
    checked = drawing.rounded_panel(28, 28, 5, (24, 22, 34, 255), GOLD, 2)
    drawing.line(checked, 7, 14, 12, 20, 3.5, GOLD)
    drawing.line(checked, 12, 20, 21, 8, 3.5, GOLD)
    save(checked, out, "checkbox_21")
    # The check box shows slot 11 when checked.
    save(checked, out, "checkbox_11")

    # A dialog background for the one-texture nine-grid form ("#24,24,48,48").
    save(frame, out, "uibase_dialog_scale9")

    # Progress bar: track and fill, three pieces each.
    track = drawing.rounded_panel(60, 16, 8, (16, 14, 22, 255), (110, 90, 60, 255), 2)
    save_pieces(drawing.three_slice(track, 10, 10), out, "progress_bg")
    fill = drawing.rounded_panel(60, 12, 6, (80, 190, 90, 255))
    drawing.gradient(fill, 4, 1, 52, 4, (255, 255, 255, 90), (255, 255, 255, 0))
    save_pieces(drawing.three_slice(fill, 8, 8), out, "progress_fill")

    # Slider: a thin track and a round thumb (up and down).
    rail = drawing.rounded_panel(40, 8, 4, (16, 14, 22, 255), (110, 90, 60, 255), 1)
    save_pieces(drawing.three_slice(rail, 6, 6), out, "slider_track")
    for name, colour in (("slider_thumb_1", GOLD), ("slider_thumb_21", (255, 220, 140, 255))):
        thumb = drawing.canvas(24, 24)
        drawing.circle(thumb, 12, 12, 11, BROWN)
        drawing.circle(thumb, 12, 12, 9, colour)
        save(thumb, out, name)

    # Close button: up and down.
    for name, fill in (("btn_close_1", (170, 40, 34, 255)), ("btn_close_21", (120, 24, 20, 255))):
        img = drawing.canvas(36, 36)
        drawing.circle(img, 18, 18, 17, GOLD)
        drawing.circle(img, 18, 18, 14.5, fill)
        drawing.line(img, 12, 12, 24, 24, 3.5, (250, 240, 220, 255))
        drawing.line(img, 24, 12, 12, 24, 3.5, (250, 240, 220, 255))
        save(img, out, name)

    # Tree box node buttons (15 x 15): "+" to open a node, "-" to close it.
    for name, plus in (("expand_1", True), ("collapse_1", False)):
        img = drawing.rounded_panel(15, 15, 3, (40, 34, 52, 255), GOLD, 1)
        drawing.line(img, 4, 7.5, 11, 7.5, 2, GOLD)
        if plus:
            drawing.line(img, 7.5, 4, 7.5, 11, 2, GOLD)
        save(img, out, name)

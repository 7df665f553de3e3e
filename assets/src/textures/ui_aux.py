"""The settings dialog's own pictures: its frame, the slider rail, the empty
item slot, the arrows of the quality chooser and its page tabs (1 raised,
21 chosen). The buttons and check boxes
come from the base pictures."""

import os

import drawing
import pngio


GOLD = (230, 186, 96, 255)
PANEL = (30, 26, 44, 255)
# Frame slots round the edge (1 top left ... 8 left, 9 centre), as the base frame.
KIT_SLOT = {1: 1, 2: 2, 3: 3, 4: 8, 5: 9, 6: 4, 7: 7, 8: 6, 9: 5}


def draw(out):
    frame = drawing.rounded_panel(96, 96, 20, PANEL, GOLD, 4)
    for i, piece in drawing.nine_slice(frame, 24, 24, 24, 24).items():
        pngio.save(piece, os.path.join(out, "aux_frame_%d.png" % KIT_SLOT[i]))
    rail = drawing.rounded_panel(40, 24, 11, (16, 14, 22, 255), (150, 120, 70, 255), 2)
    for i, piece in drawing.three_slice(rail, 12, 12).items():
        pngio.save(piece, os.path.join(out, "aux_bar_%d.png" % i))
    slot = drawing.rounded_panel(86, 86, 10, (22, 20, 32, 235), (150, 120, 70, 255), 3)
    pngio.save(slot, os.path.join(out, "aux_itemnull_1.png"))
    for name, up in (("aux_up_1", True), ("aux_down_1", False)):
        img = drawing.rounded_panel(28, 26, 4, (0, 0, 0, 0), (0, 0, 0, 0), 0)
        for row in range(10):
            y = 8 + row if not up else 17 - row
            half = 10 - row
            for x in range(14 - half, 14 + half):
                drawing.blend(img, x, y, (240, 210, 140, 255))
        pngio.save(img, os.path.join(out, name + ".png"))
    for i, (fill, border) in ((1, ((60, 48, 40, 255), (150, 120, 70, 255))), (21, ((150, 110, 50, 255), (240, 200, 110, 255)))):
        pngio.save(drawing.rounded_panel(150, 46, 8, fill, border, 2), os.path.join(out, "aux_tab_%d.png" % i))

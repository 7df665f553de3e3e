"""The settings dialog's own pictures: the empty item slot and the arrows of
the quality chooser. Everything else comes from the base pictures."""

import os

import drawing
import pngio


def draw(out):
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

"""Small shared pictures: "paopao", the bubble behind drop-down lists (the
combo box's list), one picture stretched over the whole list (slot 9)."""

import os

import drawing
import pngio


def draw(out):
    bubble = drawing.rounded_panel(48, 48, 8, (22, 20, 32, 245), (196, 160, 96, 255), 2)
    pngio.save(bubble, os.path.join(out, "paopao_9.png"))

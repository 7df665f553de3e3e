"""Glyphs of the white digit font: 0-9, "+" and "-"."""

import os

import drawing
import pngio

WHITE = (255, 255, 255, 255)
NAMES = {"+": "plus", "-": "minus"}


def draw(out):
    for char in "0123456789+-":
        img = drawing.glyph(char, 16, 24, WHITE, thickness=3)
        pngio.save(img, os.path.join(out, NAMES.get(char, char) + ".png"))

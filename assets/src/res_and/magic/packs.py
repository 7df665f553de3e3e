"""The sample magic sprite packs (drawn by tools/assets/creature_figures.py)."""

import creature_figures


def draw(out):
    creature_figures.draw_magic(out)

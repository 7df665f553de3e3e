"""The sample monster sprite packs (drawn by tools/assets/creature_figures.py)."""

import creature_figures


def draw(out):
    creature_figures.draw_monster(out)

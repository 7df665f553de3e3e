"""The sample magic sprite packs: start effects (tools/assets/creature_figures.py)
and the spell effects' flights, explosions, ground, lasting and beam effects
(tools/assets/effect_figures.py)."""

import creature_figures
import effect_figures


def draw(out):
    creature_figures.draw_magic(out, [effect_figures.bomb_2001()])
    effect_figures.draw(out)

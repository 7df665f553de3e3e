"""The preview pictures of the demo maps (map_minimap_N.jpg, PNG data: the
picture decoder reads the format from the bytes): 4 x 4 pixels a cell,
stretched over the whole map under its tiles and shown by the minimap."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "res_and", "map"))

import demo_grid  # noqa: E402
import pngio  # noqa: E402

PX = 4


def draw(out):
    for grid in demo_grid.maps():
        img = pngio.Image(grid.width * PX, grid.height * PX)
        for y in range(grid.height):
            for x in range(grid.width):
                r, g, b = grid.cell_colour(x, y)
                cell = bytes((r, g, b, 255)) * PX
                for dy in range(PX):
                    at = ((y * PX + dy) * img.width + x * PX) * 4
                    img.pixels[at:at + PX * 4] = cell
        with open(os.path.join(out, "map_minimap_%d.jpg" % grid.file_id), "wb") as f:
            f.write(pngio.encode(img))

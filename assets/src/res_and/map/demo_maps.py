"""The demo maps: their map data files, tile pictures and map packages.

Map 1000 ("demo", 80 x 80 cells) is a walled town in a field: the town
square is a safe zone, a river with two bridges crosses the east, woods shade
the creatures under their trees, houses and rocks block the way. Map 2000
(64 x 64 cells, no world-map row, so its safe zone comes from the cell flags)
is a field with a camp.

For each map N this writes:
- N.zip: the map package, entries "mapdata_N.bin" (the map data file: one
  zlib stream of the 48-byte header and the flag words column by column) and
  "tiles/map_N_nyx_RR_CC.png" (256 x 256 PNG tiles, row RR, column CC);
- N.crc.data: the mark of the shipped package (2-byte big-endian length, then
  its CRC-32 in decimal), what the client checks the package against when the
  file manifest does not list it.
The preview pictures are drawn by assets/src/icon/minimap/minimap.py from the
same grids (demo_grid below).
"""

import io
import os
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import demo_grid  # noqa: E402
import pngio  # noqa: E402

TILE = 256


def mapdata(grid):
    head = bytearray(48)
    head[0:4] = b"MAPD"
    head[4:8] = struct.pack("<f", 1.0)
    desc = grid.name.encode("utf-8")[:31]
    head[8:8 + len(desc)] = desc
    struct.pack_into("<hhhh", head, 40, 0, grid.width, grid.height, 0)
    body = bytearray()
    for x in range(grid.width):
        for y in range(grid.height):
            body += struct.pack("<h", grid.flag(x, y))
    return zlib.compress(bytes(head + body), 9)


def tile_png(grid, row, col):
    img = pngio.Image(TILE, TILE)
    stride = TILE * 4
    for py in range(TILE):
        img.pixels[py * stride:(py + 1) * stride] = grid.pixel_row(col * TILE, row * TILE + py, TILE)
    return pngio.encode(img)


def package(grid):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        def add(name, data, level=6):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data, compresslevel=level)
        add("mapdata_%d.bin" % grid.file_id, mapdata(grid), 0)
        cols = (grid.width * 56 + TILE - 1) // TILE
        rows = (grid.height * 40 + TILE - 1) // TILE
        for row in range(rows):
            for col in range(cols):
                add("tiles/map_%d_nyx_%02d_%02d.png" % (grid.file_id, row, col), tile_png(grid, row, col), 0)
    return out.getvalue()


def mark(data):
    digits = str(zlib.crc32(data) & 0xFFFFFFFF).encode("ascii")
    return struct.pack(">H", len(digits)) + digits


def draw(out):
    for grid in demo_grid.maps():
        data = package(grid)
        with open(os.path.join(out, "%d.zip" % grid.file_id), "wb") as f:
            f.write(data)
        with open(os.path.join(out, "%d.crc.data" % grid.file_id), "wb") as f:
            f.write(mark(data))

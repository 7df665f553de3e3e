"""The cells of the demo maps and how a map pixel of each looks.

Flags: 1 walkable, 8 safe zone, 16 shaded (under trees).
"""

CELL_W, CELL_H = 56, 40
WALK, SAFE, SHADE = 1, 8, 16

GRASS, TOWN, WALL, HOUSE, WATER, BRIDGE, TREE, ROCK, ROAD = range(9)

COLOURS = {
    GRASS: (86, 128, 62), TOWN: (168, 150, 118), WALL: (92, 88, 84), HOUSE: (132, 74, 52),
    WATER: (52, 96, 156), BRIDGE: (140, 104, 64), TREE: (44, 86, 40), ROCK: (110, 108, 100),
    ROAD: (150, 126, 90),
}


class Grid:
    def __init__(self, file_id, name, width, height):
        self.file_id = file_id
        self.name = name
        self.width = width
        self.height = height
        self.kind = [[GRASS] * height for _ in range(width)]

    def set(self, x, y, kind):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.kind[x][y] = kind

    def rect(self, x0, y0, x1, y1, kind):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.set(x, y, kind)

    def disc(self, cx, cy, r, kind):
        for x in range(cx - r, cx + r + 1):
            for y in range(cy - r, cy + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and self.kind[x][y] == GRASS:
                    self.set(x, y, kind)

    def flag(self, x, y):
        k = self.kind[x][y]
        if k in (WALL, HOUSE, WATER, ROCK):
            return 0
        if k == TOWN:
            return WALK | SAFE
        if k == TREE:
            return WALK | SHADE
        return WALK

    def cell_colour(self, x, y):
        r, g, b = COLOURS[self.kind[x][y]]
        n = ((x * 7 + y * 13) % 5) * 3 - 6  # a little variation from cell to cell
        return max(0, min(255, r + n)), max(0, min(255, g + n)), max(0, min(255, b + n))

    def pixel_row(self, px0, py, count):
        """count RGBA pixels of map pixel row py from column px0 (outside the grid: dark)."""
        out = bytearray()
        cy = py // CELL_H
        iy = py % CELL_H
        px = px0
        end = px0 + count
        while px < end:
            cx = px // CELL_W
            seg_end = min(end, (cx + 1) * CELL_W)
            n = seg_end - px
            if cx >= self.width or cy >= self.height:
                out += bytes((20, 20, 24, 255)) * n
                px = seg_end
                continue
            k = self.kind[cx][cy]
            r, g, b = self.cell_colour(cx, cy)
            base = bytes((r, g, b, 255))
            row = bytearray(base * n)
            ix0 = px - cx * CELL_W
            if k in (WALL, HOUSE, ROCK) and iy < 6:  # a lit top edge
                row = bytearray(bytes((min(255, r + 40), min(255, g + 40), min(255, b + 40), 255)) * n)
            elif k == WATER and (iy + (cx * 3)) % 10 < 2:  # ripples
                row = bytearray(bytes((r + 30, g + 40, b + 40, 255)) * n)
            elif k == TREE:  # a crown in the middle of the cell
                dy = iy - CELL_H // 2
                half = int((17 * 17 - dy * dy) ** 0.5) if abs(dy) < 17 else -1
                dark = bytes((max(0, r - 18), max(0, g - 30), max(0, b - 18), 255))
                for i in range(n):
                    if abs(ix0 + i - CELL_W // 2) <= half:
                        row[i * 4:i * 4 + 4] = dark
            elif k == TOWN and (iy == 0 or ix0 == 0):  # paving joints
                row[0:4] = bytes((r - 30, g - 30, b - 30, 255))
                if iy == 0:
                    row = bytearray(bytes((r - 20, g - 20, b - 20, 255)) * n)
            out += row
            px = seg_end
        return bytes(out)


def demo_town():
    g = Grid(1000, "demo", 80, 80)
    g.rect(0, 0, 79, 1, WALL)
    g.rect(0, 78, 79, 79, WALL)
    g.rect(0, 0, 1, 79, WALL)
    g.rect(78, 0, 79, 79, WALL)
    # The town: a walled square with a gap in each side, houses inside.
    g.rect(18, 10, 44, 34, TOWN)
    for x in range(17, 46):
        for y in (9, 35):
            if abs(x - 31) > 1:
                g.set(x, y, WALL)
    for y in range(9, 36):
        for x in (17, 45):
            if abs(y - 22) > 1:
                g.set(x, y, WALL)
    for x0, y0, x1, y1 in ((20, 12, 23, 14), (33, 12, 37, 14), (20, 28, 24, 32), (38, 27, 42, 31)):
        g.rect(x0, y0, x1, y1, HOUSE)
    g.rect(4, 22, 16, 23, ROAD)
    g.rect(46, 22, 59, 23, ROAD)
    g.rect(30, 36, 32, 60, ROAD)
    # The river and its bridges.
    g.rect(60, 2, 62, 77, WATER)
    g.rect(60, 21, 62, 24, BRIDGE)
    g.rect(60, 55, 62, 57, BRIDGE)
    # Woods and rocks.
    for cx, cy, r in ((10, 50, 7), (22, 66, 6), (70, 40, 6), (52, 68, 5), (8, 8, 4)):
        g.disc(cx, cy, r, TREE)
    for i in range(60):
        x, y = (i * 37) % 76 + 2, (i * 53) % 76 + 2
        if g.kind[x][y] == GRASS and abs(x - 31) > 2 and abs(y - 22) > 2:
            g.set(x, y, ROCK)
    return g


def demo_field():
    g = Grid(2000, "field", 64, 64)
    g.rect(0, 0, 63, 0, WALL)
    g.rect(0, 63, 63, 63, WALL)
    g.rect(0, 0, 0, 63, WALL)
    g.rect(63, 0, 63, 63, WALL)
    g.rect(4, 4, 13, 11, TOWN)  # the camp by the entrance
    g.rect(9, 6, 11, 7, HOUSE)
    g.rect(20, 30, 50, 32, WATER)
    g.rect(33, 30, 35, 32, BRIDGE)
    for cx, cy, r in ((40, 12, 7), (15, 45, 8), (50, 50, 6)):
        g.disc(cx, cy, r, TREE)
    for i in range(45):
        x, y = (i * 29) % 60 + 2, (i * 41) % 60 + 2
        if g.kind[x][y] == GRASS:
            g.set(x, y, ROCK)
    return g


def maps():
    return [demo_town(), demo_field()]


def draw(out):
    """Nothing of its own: demo_maps.py and the minimap script draw from these grids."""

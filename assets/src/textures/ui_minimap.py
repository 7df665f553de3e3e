"""The map dialog's pictures: the dialog and tab backgrounds, the NPC, boss and
door markers, the route dot, the player icon's four animations of two frames,
the cross-server members' dots, and the world map's region buttons (plain and
highlighted) with their map's number drawn as bars."""

import os

import drawing
import pngio

# The world map's regions: map id -> (column, row) of its button, colour.
REGIONS = [
    (1000, (70, 150, 60)), (2000, (60, 110, 170)), (1001, (170, 140, 70)), (1003, (120, 160, 90)),
    (3002, (90, 70, 120)), (1002, (150, 90, 60)), (1004, (80, 140, 140)), (1005, (160, 160, 80)),
    (1006, (130, 80, 130)), (1007, (90, 120, 70)), (1008, (170, 100, 100)), (1009, (70, 100, 140)),
    (1010, (140, 130, 110)), (1011, (100, 150, 120)), (1012, (150, 120, 160)), (1013, (110, 90, 60)),
    (1014, (90, 150, 170)), (1015, (160, 110, 60)), (1016, (120, 120, 120)),
]


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def marker(fill, ring):
    img = drawing.canvas(18, 18)
    drawing.circle(img, 9, 9, 8, ring)
    drawing.circle(img, 9, 9, 5.5, fill)
    return img


def door():
    img = drawing.canvas(22, 22)
    drawing.rounded_rect(img, 3, 1, 16, 20, 7, (60, 200, 230, 255), (250, 250, 250, 255), 2)
    drawing.fill_rect(img, 8, 10, 6, 11, (20, 60, 90, 255))
    return img


def player(frame, colour):
    """The player's arrow: frame 2 is a little larger, so the icon pulses."""
    img = drawing.canvas(26, 26)
    r = 9 if frame == 1 else 11
    drawing.circle(img, 13, 13, r + 2, (255, 255, 255, 255))
    drawing.circle(img, 13, 13, r, colour)
    drawing.line(img, 13, 5, 13, 21, 3, (255, 255, 255, 255))
    drawing.line(img, 13, 5, 8, 11, 3, (255, 255, 255, 255))
    drawing.line(img, 13, 5, 18, 11, 3, (255, 255, 255, 255))
    return img


def region(colour, highlight, mapid):
    img = drawing.canvas(120, 70)
    border = (255, 230, 120, 255) if highlight else (40, 30, 20, 255)
    fill = tuple(min(255, int(c * (1.35 if highlight else 1.0))) for c in colour) + (235,)
    drawing.rounded_rect(img, 0, 0, 120, 70, 12, fill, border, 4 if highlight else 2)
    # A small landscape: two hills and a road.
    drawing.circle(img, 36, 70, 30, tuple(max(0, int(c * 0.7)) for c in colour) + (255,))
    drawing.circle(img, 84, 74, 26, tuple(max(0, int(c * 0.55)) for c in colour) + (255,))
    drawing.line(img, 14, 60, 106, 44, 3, (230, 210, 160, 255))
    # The map id's digits as bars, so every button differs.
    x = 12
    for d in str(mapid):
        drawing.fill_rect(img, x, 10, 6, 4 + int(d) * 2, (250, 245, 230, 255))
        x += 9
    return img


def draw(out):
    save(drawing.rounded_panel(48, 48, 10, (24, 22, 30, 255), (196, 160, 96, 255), 3), out, "mm_dialog_scale9")
    save(drawing.rounded_panel(48, 48, 6, (10, 10, 14, 255), (120, 100, 60, 255), 2), out, "mm_frame_scale9")
    for i, (fill, border) in ((1, ((80, 60, 40, 255), (150, 120, 70, 255))), (21, ((150, 110, 50, 255), (240, 200, 110, 255)))):
        save(drawing.rounded_panel(150, 46, 8, fill, border, 2), out, "mm_tab_%d" % i)
    save(drawing.rounded_panel(160, 48, 10, (120, 70, 30, 255), (240, 200, 110, 255), 2), out, "mm_btn_1")
    save(drawing.rounded_panel(160, 48, 10, (160, 100, 40, 255), (255, 230, 150, 255), 2), out, "mm_btn_11")
    close = drawing.canvas(44, 44)
    drawing.circle(close, 22, 22, 20, (150, 40, 30, 255))
    drawing.line(close, 14, 14, 30, 30, 4, (255, 240, 220, 255))
    drawing.line(close, 30, 14, 14, 30, 4, (255, 240, 220, 255))
    save(close, out, "mm_close_1")
    save(marker((0, 162, 232, 255), (255, 255, 255, 255)), out, "map_npc_1")
    save(marker((234, 0, 0, 255), (255, 220, 60, 255)), out, "map_boss_1")
    save(door(), out, "map_mapgen_1")
    dot = drawing.canvas(8, 8)
    drawing.circle(dot, 4, 4, 3.5, (255, 240, 80, 255))
    save(dot, out, "map_roadpoint_1")
    for prefix, colour in (("map_player_", (40, 170, 60, 255)), ("map_playerRun_", (230, 140, 20, 255)),
                           ("map_playerOver_", (30, 120, 230, 255)), ("map_playerStart_", (200, 60, 200, 255))):
        for frame in (1, 2):
            save(player(frame, colour), out, "%s%d_1" % (prefix, frame))
    for name, colour in (("map_tab_f_1", (60, 220, 80, 255)), ("map_tab_e_1", (240, 60, 60, 255))):
        img = drawing.canvas(10, 10)
        drawing.circle(img, 5, 5, 4.5, colour)
        save(img, out, name)
    for mapid, colour in REGIONS:
        save(region(colour, False, mapid), out, "map_btn%d_1" % mapid)
        save(region(colour, True, mapid), out, "map_btn%dh_1" % mapid)

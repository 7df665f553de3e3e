"""The pictures of the team, relations, add-friend and mail windows: window,
panel, row and card frames with their selected looks, the tab buttons, the
paging arrows (active and greyed), the captain badge and the join-mode mark,
the face pictures of the three jobs and two sexes in the three numberings
the windows use (newf_, teamicon_, friend_icon_), and the mail state icons."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
JOBS = [(150, 60, 50), (60, 90, 170), (60, 140, 90)]


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def face(job, sex, size):
    """job 1..3, sex 1 male / 2 female."""
    img = drawing.canvas(size, size)
    b = JOBS[job - 1]
    drawing.rounded_rect(img, 2, 2, size - 4, size - 4, size // 6, (b[0], b[1], b[2], 255), GOLD, 2)
    s = size / 70.0
    drawing.circle(img, 35 * s, 28 * s, 13 * s, (236, 200, 170, 255))
    hair = (60, 40, 30, 255) if sex == 1 else (150, 70, 50, 255)
    drawing.fill_rect(img, int(22 * s), int(14 * s), int(26 * s), int(7 * s), hair)
    if sex == 2:
        drawing.fill_rect(img, int(19 * s), int(18 * s), int(7 * s), int(26 * s), hair)
        drawing.fill_rect(img, int(44 * s), int(18 * s), int(7 * s), int(26 * s), hair)
    drawing.rounded_rect(img, int(17 * s), int(44 * s), int(36 * s), int(22 * s), int(10 * s), (230, 230, 230, 255))
    return img


def envelope(read):
    img = drawing.canvas(44, 34)
    paper = (200, 200, 200, 255) if read else (255, 236, 170, 255)
    drawing.rounded_rect(img, 2, 4, 40, 28, 4, paper, (120, 90, 50, 255), 2)
    drawing.line(img, 3, 6, 22, 20, 2, (120, 90, 50, 255))
    drawing.line(img, 41, 6, 22, 20, 2, (120, 90, 50, 255))
    if not read:
        drawing.circle(img, 38, 6, 6, (230, 40, 40, 255))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 20, (24, 22, 30, 255), GOLD, 3), out, "friend_dialog_scale9")
    # Opaque: the team's member menu lies over the settings with it.
    save(drawing.rounded_panel(48, 48, 12, (18, 16, 14, 255), GOLD, 2), out, "friend_panel_scale9")
    save(drawing.rounded_panel(48, 48, 8, (12, 10, 10, 255), (120, 100, 70, 255), 1), out, "friend_edit_scale9")
    save(drawing.rounded_panel(48, 48, 8, (40, 32, 26, 220), (110, 90, 60, 255), 1), out, "friend_row_scale9")
    save(drawing.rounded_panel(48, 48, 8, (190, 140, 60, 110), (255, 220, 140, 255), 2), out, "friend_rowsel_scale9")
    save(drawing.rounded_panel(256, 106, 12, (40, 32, 26, 220), (110, 90, 60, 255), 1), out, "newf_celldi")
    save(drawing.rounded_panel(256, 106, 12, (150, 105, 45, 200), (255, 220, 140, 255), 2), out, "newf_cd_d")
    for name in ("newf_tab", "team_tab"):
        save(drawing.rounded_panel(150, 56, 10, (70, 50, 30, 240), (150, 120, 70, 255), 2), out, name + "_1")
        save(drawing.rounded_panel(150, 56, 10, (170, 110, 40, 255), (255, 220, 140, 255), 2), out, name + "_21")
    for prefix in ("newf", "mail"):
        for name, on, left in (("prevPage", True, True), ("prevPageG", False, True),
                               ("nextPage", True, False), ("nextPageG", False, False)):
            save(drawing.paging_arrow(on, left, GOLD), out, "%s_%s_1" % (prefix, name))
    badge = drawing.canvas(40, 40)
    drawing.circle(badge, 20, 20, 18, (230, 170, 40, 255))
    drawing.circle(badge, 20, 20, 11, (255, 230, 140, 255))
    save(badge, out, "team_badge_1")
    mark = drawing.canvas(30, 30)
    drawing.rounded_rect(mark, 1, 1, 28, 28, 5, (30, 24, 20, 255), GOLD, 2)
    drawing.line(mark, 7, 15, 13, 22, 3, (120, 230, 90, 255))
    drawing.line(mark, 13, 22, 24, 8, 3, (120, 230, 90, 255))
    save(mark, out, "team_mark_1")
    # Only a frame: the mark may be drawn below it.
    box = drawing.canvas(30, 30)
    drawing.outline_rect(box, 2, 2, 26, 26, GOLD, 2)
    save(box, out, "team_box_1")
    for job in (1, 2, 3):
        for sex in (1, 2):
            save(face(job, sex, 84), out, "newf_%d_1" % ((job - 1) * 2 + sex))
            save(face(job, sex, 84), out, "teamicon_%d_1" % ((job - 1) * 2 + sex))
            save(face(job, sex, 96), out, "friend_icon_%d_1" % (job + (sex - 1) * 3))
    save(envelope(False), out, "mail_state1_1")
    save(envelope(True), out, "mail_state2_1")

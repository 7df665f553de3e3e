"""The pictures of the HUD's player and target frames and of the skill wheel:
the three target frame backgrounds (player, other creature, boss) and their HP
bars, the fight score's digits ("main_num_f" and "main_num_0".."9"), the skill
icons of the wheel ("main_skillC_<skill id>_1") and the equipment skill alert
("main_alert_jn")."""

import math
import os

import drawing
import pngio

GOLD = (230, 186, 96, 255)
DARK = (24, 20, 30, 225)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def bar(w, h, top, bottom):
    img = drawing.canvas(w, h)
    drawing.gradient(img, 0, 0, w, h, top, bottom)
    drawing.fill_rect(img, 0, 0, w, 1, (255, 255, 255, 90))
    return img


def frame(w, h, portrait=None):
    img = drawing.rounded_panel(w, h, 10, DARK, GOLD, 2)
    if portrait:
        x, y, s = portrait
        drawing.rounded_rect(img, x - 2, y - 2, s + 4, s + 4, 8, (60, 50, 60, 255), GOLD, 2)
    return img


# Skill icons: a disc in the job's colour with a sign for the skill.
SKILLS = {1000: (170, 150, 130), 1001: (200, 80, 60), 1002: (210, 110, 50), 1003: (190, 60, 90),
          1020: (230, 200, 90), 2001: (240, 110, 30), 2002: (240, 160, 40), 2003: (160, 120, 240),
          2020: (250, 220, 110), 3001: (90, 200, 120), 3002: (80, 160, 200), 3003: (120, 200, 60),
          3020: (200, 240, 140)}


def skill_icon(skill, colour):
    img = drawing.canvas(64, 64)
    drawing.circle(img, 32, 32, 30, (40, 30, 30, 255))
    drawing.circle(img, 32, 32, 27, colour + (255,))
    kind = skill % 10
    for k in range(3 + kind):
        a = k * 2 * math.pi / (3 + kind) + skill
        drawing.line(img, 32, 32, 32 + 18 * math.cos(a), 32 + 18 * math.sin(a), 4, (255, 250, 230, 230))
    drawing.circle(img, 32, 32, 6, (255, 255, 240, 255))
    return img


def draw(out):
    # Player target: name and HP at the left, portrait at (171, 9).
    save(frame(250, 96, (171, 9, 70)), out, "main_other_info_1")
    # Any other creature: a narrow band.
    save(frame(230, 56), out, "main_other_info1_1")
    # Boss: portrait at (9, 9), the drop row below the bar.
    save(frame(290, 100, (9, 9, 84)), out, "main_other_info2_1")
    save(bar(136, 25, (240, 70, 60, 255), (140, 20, 20, 255)), out, "main_otherhp_1")
    save(bar(155, 11, (240, 70, 60, 255), (140, 20, 20, 255)), out, "main_otherhp1_1")
    save(bar(155, 11, (255, 120, 40, 255), (170, 40, 10, 255)), out, "main_otherhp11_1")
    # Fight score digits: gold seven-segment figures, "f" the sword sign.
    for c in "0123456789":
        save(drawing.glyph(c, 18, 26, GOLD), out, "main_num_" + c)
    sign = drawing.canvas(26, 26)
    drawing.line(sign, 4, 22, 22, 4, 4, GOLD)
    drawing.line(sign, 6, 12, 14, 20, 3, GOLD)
    save(sign, out, "main_num_f")
    for skill, colour in SKILLS.items():
        save(skill_icon(skill, colour), out, "main_skillC_%d_1" % skill)
    alert = drawing.rounded_panel(260, 60, 14, (120, 30, 20, 230), GOLD, 3)
    for k in range(5):
        drawing.circle(alert, 40 + k * 45, 30, 8, (255, 230, 150, 255))
    save(alert, out, "main_alert_jn")

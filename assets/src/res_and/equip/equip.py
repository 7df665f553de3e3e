"""The paper doll's pictures of another player's equipment: two garments
(equip_human_30001 male, 30002 female, 30107 a robe), a weapon
(weapon_insight_60012) and a wing (equip_wing_8), each a 512 x 342 frame
that the view scales by 1.5 and stands on the doll panel's bottom."""

import os

import drawing
import pngio


def figure(colour, female=False):
    img = drawing.canvas(512, 342)
    drawing.circle(img, 256, 92, 26, (236, 200, 170, 255))
    w = 70 if not female else 60
    drawing.rounded_rect(img, 256 - w // 2, 120, w, 120, 16, colour, (40, 30, 20, 255), 2)
    drawing.fill_rect(img, 230, 240, 20, 90, colour)
    drawing.fill_rect(img, 262, 240, 20, 90, colour)
    if female:
        drawing.rounded_rect(img, 216, 210, 80, 80, 20, colour)
    return img


def draw(out):
    pngio.save(figure((120, 120, 140, 255)), os.path.join(out, "equip_human_30001.png"))
    pngio.save(figure((170, 110, 140, 255), True), os.path.join(out, "equip_human_30002.png"))
    pngio.save(figure((160, 40, 40, 255)), os.path.join(out, "equip_human_30107.png"))
    weapon = drawing.canvas(512, 342)
    drawing.line(weapon, 300, 300, 360, 90, 8, (200, 200, 220, 255))
    drawing.fill_rect(weapon, 290, 260, 30, 8, (160, 120, 40, 255))
    pngio.save(weapon, os.path.join(out, "weapon_insight_60012.png"))
    wing = drawing.canvas(512, 342)
    for side in (-1, 1):
        for k in range(6):
            drawing.circle(wing, 256 + side * (50 + k * 18), 140 + k * 8, 40 - k * 4, (140, 220, 255, 150))
    pngio.save(wing, os.path.join(out, "equip_wing_8.png"))

"""The pictures of the NPC talk panel: its frame, the five title plates
(quest talk, plain talk and the three pages), the accept, hand-in and leave
buttons, the close button, the reward frame, the decoration of the words
area and the eight frames of the hand-in button's glow."""

import math
import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
WIDTH, HEIGHT = 260, 56


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def plate(fill, mark):
    """A title plate: a ribbon with a mark in its middle."""
    img = drawing.canvas(WIDTH, HEIGHT)
    drawing.rounded_rect(img, 0, 6, WIDTH, HEIGHT - 12, 14, fill, GOLD, 2)
    for side in (0, WIDTH - 30):
        drawing.rounded_rect(img, side, 0, 30, HEIGHT, 8, (fill[0] // 2, fill[1] // 2, fill[2] // 2, 255), GOLD, 2)
    cx, cy = WIDTH / 2, HEIGHT / 2
    light = (255, 236, 180, 255)
    if mark == "quest":      # an exclamation mark: quest talk
        drawing.line(img, cx, cy - 14, cx, cy + 4, 6, light)
        drawing.circle(img, cx, cy + 12, 4, light)
    elif mark == "talk":     # a speech bubble: plain talk
        drawing.circle(img, cx, cy - 2, 15, light)
        drawing.line(img, cx - 8, cy + 8, cx - 16, cy + 18, 5, light)
        for dx in (-7, 0, 7):
            drawing.circle(img, cx + dx, cy - 2, 3, fill)
    else:                    # the pages: one to three diamonds
        n = int(mark)
        for k in range(n):
            x = int(cx + (k - (n - 1) / 2) * 26)
            for dy in range(-10, 11):
                half = 10 - abs(dy)
                drawing.fill_rect(img, x - half, int(cy) + dy, 2 * half + 1, 1, light)
    return img


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 12, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 12, bright, (255, 240, 200, 255), 2), out, name + "_21")


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (30, 24, 20, 255), GOLD, 3), out, "npc_bg_scale9")
    save(drawing.rounded_panel(48, 48, 10, (50, 38, 26, 230), (150, 120, 70, 255), 2), out, "npc_reward_scale9")
    save(plate((150, 70, 20, 255), "quest"), out, "npc_titleword1_1")
    save(plate((60, 90, 40, 255), "talk"), out, "npc_titleword2_1")
    for k, fill in ((3, (70, 60, 120, 255)), (4, (40, 90, 120, 255)), (5, (120, 50, 70, 255))):
        save(plate(fill, str(k - 2)), out, "npc_titleword%d_1" % k)
    button(170, 56, (160, 90, 20, 255), out, "npc_btn")
    close = drawing.canvas(48, 48)
    drawing.circle(close, 24, 24, 22, (120, 40, 30, 255))
    drawing.circle(close, 24, 24, 19, (170, 60, 40, 255))
    drawing.line(close, 15, 15, 33, 33, 4, (255, 230, 200, 255))
    drawing.line(close, 33, 15, 15, 33, 4, (255, 230, 200, 255))
    save(close, out, "npc_close_1")
    save(close, out, "npc_close_21")
    deco = drawing.canvas(200, 120)
    drawing.rounded_rect(deco, 10, 20, 180, 80, 16, (90, 70, 40, 120), (150, 120, 70, 160), 2)
    for x in (10, 190):
        drawing.circle(deco, x, 60, 14, (120, 90, 50, 160))
    save(deco, out, "npc_deco_1")
    for f in range(1, 9):
        img = drawing.canvas(200, 86)
        a = 0.5 + 0.5 * math.sin(f / 8 * 2 * math.pi)
        drawing.rounded_rect(img, 2, 2, 196, 82, 20, (255, 210, 90, int(40 + 90 * a)), (255, 240, 160, int(120 + 120 * a)), 3)
        save(img, out, "npc_glow_%d" % f)

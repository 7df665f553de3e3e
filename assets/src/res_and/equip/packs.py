"""The paper doll's pictures of the character window: a body per dress id
(0 the male default, 100 the female default), the sword 20001 and the wing 1.
Each file holds one atlas with one picture, both named like the file. The
pictures are 512 x 341 with the figure in the middle, so that drawn 1.5 times
as large they fill the window's 768 x 512 doll area."""

import os

import drawing
import pngio
import vmpk

W, H = 512, 341
SKIN = (236, 200, 160, 255)


def body(dress, female):
    img = drawing.canvas(W, H)
    cx = W // 2
    # legs and boots
    drawing.line(img, cx - 14, 230, cx - 20, 318, 12, (70, 60, 50, 255))
    drawing.line(img, cx + 14, 230, cx + 20, 318, 12, (70, 60, 50, 255))
    drawing.rounded_rect(img, cx - 34, 312, 26, 14, 5, (50, 36, 24, 255))
    drawing.rounded_rect(img, cx + 8, 312, 26, 14, 5, (50, 36, 24, 255))
    # robe
    if female:
        for y in range(130, 262):
            half = 26 + (y - 130) // 3
            drawing.fill_rect(img, cx - half, y, 2 * half, 1, dress)
    else:
        drawing.rounded_rect(img, cx - 32, 128, 64, 120, 10, dress)
        drawing.fill_rect(img, cx - 32, 214, 64, 10, (150, 110, 40, 255))
    drawing.rounded_rect(img, cx - 44, 126, 22, 24, 8, dress)
    drawing.rounded_rect(img, cx + 22, 126, 22, 24, 8, dress)
    # arms
    drawing.line(img, cx - 36, 140, cx - 50, 222, 9, SKIN)
    drawing.line(img, cx + 36, 140, cx + 52, 218, 9, SKIN)
    # head and hair
    drawing.circle(img, cx, 100, 24, SKIN)
    hair = (120, 60, 30, 255) if female else (40, 30, 20, 255)
    drawing.rounded_rect(img, cx - 25, 72, 50, 16, 7, hair)
    if female:
        drawing.fill_rect(img, cx - 27, 82, 9, 50, hair)
        drawing.fill_rect(img, cx + 18, 82, 9, 50, hair)
    drawing.fill_rect(img, cx - 10, 98, 5, 5, (20, 20, 20, 255))
    drawing.fill_rect(img, cx + 5, 98, 5, 5, (20, 20, 20, 255))
    return img


def sword():
    img = drawing.canvas(W, H)
    x0, y0 = W // 2 + 52, 214
    drawing.line(img, x0, y0, x0 + 40, y0 - 150, 7, (215, 215, 235, 255))
    drawing.line(img, x0 + 2, y0 - 6, x0 + 38, y0 - 146, 2, (255, 255, 255, 255))
    drawing.line(img, x0 - 14, y0 - 4, x0 + 16, y0 + 4, 7, (160, 116, 40, 255))
    drawing.line(img, x0, y0, x0 - 6, y0 + 24, 6, (90, 60, 30, 255))
    return img


def wing():
    img = drawing.canvas(W, H)
    cx = W // 2
    for side in (-1, 1):
        for i in range(120):
            x = cx + side * (20 + i)
            top = 130 - int(i * 0.75)
            length = 100 - int(i * 0.55)
            drawing.fill_rect(img, x, top, 1, length, (150, 210, 255, 170 - i // 2))
    return img


def write(out, name, img):
    pages = [(name, pngio.encode(img))]
    regions = [vmpk.Region(name, 0, 0, 0, W, H)]
    with open(os.path.join(out, name + ".vmpk"), "wb") as f:
        f.write(vmpk.write_pack(pages, regions))


def draw(out):
    write(out, "equip_human_0", body((70, 110, 190, 255), False))
    write(out, "equip_human_100", body((200, 80, 140, 255), True))
    write(out, "weapon_insight_20001", sword())
    write(out, "equip_wing_1", wing())

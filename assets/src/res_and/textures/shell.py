"""The start-up and login pictures of the platform's textures folder.

- background.jpg (at the design stage size: the launcher scales its alert
  and bar by the background's own scale) and kaimentx_1.jpg .. kaimentx_9.jpg,
  the nine frames of the opening door, at the background's size too (the door
  takes the background's scales, so a smaller door would cover only a corner);
  PNG data: the picture decoder reads the format from the bytes, not from
  the name;
- loading1.png .. loading4.png: the busy spinner's pictures;
- login_dlbg.vmpk, login_dlbgc.vmpk, ui_bgimg.vmpk: one atlas
  each, named like the pack, holding one picture of that name;
- ui_cloud_1.vmpk .. ui_cloud_10.vmpk: the frames of the login clouds.
"""

import os

import drawing
import pngio
import vmpk

W, H = 342, 192  # a quarter of the design stage; scaled to the stage when shown
STAGE_W, STAGE_H = 1366, 768  # the background's and the door's size


def gradient(c0, c1, w=W, h=H):
    img = drawing.canvas(w, h)
    drawing.gradient(img, 0, 0, w, h, c0, c1)
    return img


def door(frame, w=STAGE_W, h=STAGE_H):
    """The two halves of a gate drawn apart by frame / 8 of half the width."""
    img = gradient((40, 30, 20, 255), (10, 8, 6, 255), w, h)
    gap = int((w // 2) * frame / 8)
    half = w // 2 - gap
    drawing.fill_rect(img, 0, 0, half, h, (120, 70, 30, 255))
    drawing.fill_rect(img, w - half, 0, half, h, (120, 70, 30, 255))
    drawing.outline_rect(img, 0, 0, max(half, 1), h, (230, 190, 90, 255), 4)
    drawing.outline_rect(img, w - max(half, 1), 0, max(half, 1), h, (230, 190, 90, 255), 4)
    return img


def pack(name, img):
    page = pngio.encode(img)
    return vmpk.write_pack([(name, page)], [vmpk.Region(name, 0, 0, 0, img.width, img.height)])


def write(out, name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def draw(out):
    write(out, "background.jpg", pngio.encode(gradient((20, 24, 60, 255), (70, 40, 80, 255), STAGE_W, STAGE_H)))
    for i in range(1, 10):
        write(out, "kaimentx_%d.jpg" % i, pngio.encode(door(i - 1)))
    for i in range(1, 5):
        img = drawing.canvas(48, 48)
        for k in range(4):
            colour = (255, 255, 255, 255 if k == i - 1 else 90)
            drawing.circle(img, 24 + (12 if k == 1 else -12 if k == 3 else 0),
                           24 + (12 if k == 2 else -12 if k == 0 else 0), 5, colour)
        write(out, "loading%d.png" % i, pngio.encode(img))
    write(out, "login_dlbg.vmpk", pack("login_dlbg", gradient((14, 18, 48, 255), (92, 52, 96, 255))))
    write(out, "login_dlbgc.vmpk", pack("login_dlbgc", gradient((30, 40, 30, 255), (90, 110, 60, 255))))
    write(out, "ui_bgimg.vmpk", pack("ui_bgimg", gradient((10, 10, 10, 255), (60, 60, 60, 255))))
    for i in range(1, 11):
        img = drawing.canvas(W, 48)
        for k in range(5):
            drawing.circle(img, (k * 80 + i * 8) % W, 24, 18, (255, 255, 255, 70))
        write(out, "ui_cloud_%d.vmpk" % i, pack("ui_cloud_%d" % i, img))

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


def cloud(i, w=W, h=48):
    """Login cloud i: two or three puffy clouds (overlapping round puffs on a
    flat base, lighter on top), drawn opaque and then made faint as a whole
    so that the puffs' overlaps do not show."""
    img = drawing.canvas(w, h)
    count = 2 + i % 2
    for k in range(count):
        cx = (k * w // count + i * 29) % w
        size = 0.8 + 0.1 * ((i + k) % 3)
        puffs = ((-26, 30, 11), (-10, 22, 15), (10, 18, 17), (28, 26, 12), (40, 32, 8))
        for dx, cy, r in puffs:
            for shift in (-w, 0, w):  # wrap round the edge
                drawing.circle(img, cx + shift + dx * size, cy, r * size, (255, 255, 255, 255))
        for shift in (-w, 0, w):
            drawing.fill_rect(img, int(cx + shift - 26 * size), 30, int(66 * size), int(10 * size), (255, 255, 255, 255))
    for yy in range(h):
        shade = 1.0 - 0.25 * yy / h
        for xx in range(w):
            j = (yy * w + xx) * 4
            a = img.pixels[j + 3]
            if a:
                img.pixels[j:j + 4] = bytes((int(255 * shade), int(255 * shade), int(255 * (0.05 + 0.95 * shade)), a * 150 // 255))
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
        write(out, "ui_cloud_%d.vmpk" % i, pack("ui_cloud_%d" % i, cloud(i)))

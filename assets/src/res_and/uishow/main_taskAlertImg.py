"""The picture alerts of quests and maps: main_taskAlertImg.vmpk, one atlas
"main_taskAlertImg" with the pictures that the picture-alert table names
(its "img" followed by "_1"): a caption plate per alert."""

import os

import drawing
import pngio
import vmpk

# img name -> plate colour
ALERTS = (("task_accept", (40, 110, 170, 235)), ("task_done", (200, 140, 30, 235)),
          ("map_arrive", (60, 140, 70, 235)))
W, H = 360, 90


def draw(out):
    page = drawing.canvas(W, H * len(ALERTS))
    regions = []
    for i, (name, colour) in enumerate(ALERTS):
        img = drawing.rounded_panel(W, H, 18, colour, (255, 225, 140, 255), 4)
        for k in range(5):
            drawing.circle(img, 60 + k * 60, H // 2, 10, (255, 250, 220, 220))
        for row in range(H):
            src = row * W * 4
            dst = ((i * H + row) * page.width) * 4
            page.pixels[dst:dst + W * 4] = img.pixels[src:src + W * 4]
        regions.append(vmpk.Region(name + "_1", 0, 0, i * H, W, H))
    with open(os.path.join(out, "main_taskAlertImg.vmpk"), "wb") as fh:
        fh.write(vmpk.write_pack([("main_taskAlertImg", pngio.encode(page))], regions))

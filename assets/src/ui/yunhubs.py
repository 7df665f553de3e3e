"""The layouts of the event hubs for a 1366 x 768 stage: "mergeSer" (the
merge-server hub) and "festival" (the festival hub). Writes mergeSer.Xml and
festival.Xml.

Both put the tab list on the left (list 5 with its tab template 7: caption
button 8 and red dot 9), the kind picture (panel 11) and the countdown
(panel 21: label 22 and the countdown label 23) over the kind pages on the
right. Each kind's page is the panel its table row names. The merge-server
pages carry the ids the hub's kinds use; the festival hub adds its
description panel (60: labels 61 to 64), the enter buttons of its map kinds
(250 for kind 2, 251 shared by kinds 6 to 8), the merchant's button 252 and
the treasure button 253. Row templates are hidden: the hubs copy them."""

import os
from xml.sax.saxutils import quoteattr

ATLAS = "ui_yunhub"
RECT = (133, 54, 1100, 660)
PAGE = (290, 248, 770, 390)

_items = []
_hidden = set()


def add(kind, cid, rect, parent=0, hidden=False, **attrs):
    a = {"type": kind, "id": str(cid), "rect": ",".join(str(int(v)) for v in rect)}
    if parent:
        a["parentid"] = str(parent)
    for k, v in attrs.items():
        a[k] = str(v)
    _items.append(a)
    if hidden:
        _hidden.add(cid)


def panel(cid, rect, parent=0, pic=None, idx="#12,12,12,12", hidden=False, **a):
    if pic:
        a["bgimageurl"] = pic
        a["bgimageidx"] = idx
    add("panel", cid, rect, parent, hidden, **a)


def button(cid, rect, parent=0, title="", pic="mergeSer_btn", idx="1", size=24, hidden=False):
    # The caption's colour and size also for a caption the hub writes.
    a = {"bgimageurl": pic, "bgimageidx": idx, "titlecolor": "0xffffcc", "fontsize": size}
    if title:
        a["title"] = title
    add("button", cid, rect, parent, hidden, **a)


def label(cid, rect, parent=0, title="", color="0xffffff", size=22, loc=2, hidden=False):
    add("label", cid, rect, parent, hidden, title=title, titlecolor=color, fontsize=size, labeltextloc=loc)


def frame(title, cellbtn):
    label(1, (400, 14, 300, 44), 0, title, "0xffe9a0", 32, 0)
    add("listbox", 5, (20, 70, 240, 570))
    panel(7, (0, 0, 230, 74), 5, hidden=True)
    button(8, (0, 0, 230, 70), 7, "", cellbtn, "1,21", 26)
    panel(9, (200, 4, 24, 24), 7, "yun_reddot", "1")
    panel(11, (290, 70, 760, 130), 0, "yun_plate_scale9")
    panel(21, (290, 206, 760, 36))
    label(22, (0, 0, 140, 36), 21, "剩余时间：", "0xffe9a0", 22)
    label(23, (140, 0, 400, 36), 21, "", "0x7cff7c", 22)


def merge_layout():
    frame("合服活动", "mergeSer_cellbtn")
    # kind 1: its page only
    panel(100, PAGE)
    label(110, (0, 40, 770, 60), 100, "合服期间每日登录即可领取丰厚奖励", "0xffffff", 26, 0)
    # kinds 2, 7, 8, 9: monster maps with their enter buttons
    for pid, bid, lid, text in ((101, 24, 111, "合服专属怪物地图，击杀怪物掉落大量经验"),
                                (106, 55, 116, "神翼地图：掉落神翼材料"),
                                (107, 57, 117, "宝石地图：掉落各级宝石"),
                                (108, 58, 118, "魂珠地图：掉落魂珠碎片")):
        panel(pid, PAGE)
        label(lid, (0, 40, 770, 60), pid, text, "0xffffff", 24, 0)
        button(bid, (300, 200, 170, 56), pid, "进入地图")
    # kind 3: castle siege awards
    panel(102, PAGE)
    panel(26, (0, 10, 770, 124), 102)
    panel(27, (0, 0, 82, 124), 102, hidden=True)
    label(28, (-30, 88, 142, 30), 27, "", "0xffe9a0", 18, 0)
    label(30, (0, 140, 770, 40), 102, "", "0xffffff", 22, 0)
    label(31, (0, 184, 770, 100), 102, "", "0xdddddd", 20, 1)
    button(29, (300, 300, 170, 56), 102, "领取")
    # kind 4: mystery shop
    panel(103, PAGE)
    add("touchsheet", 32, (0, 0, 640, 352), 103, touchstyle=2)
    panel(37, (0, 0, 316, 172), 103, "yun_cell_scale9", hidden=True)
    panel(38, (12, 12, 82, 82), 37)
    label(39, (104, 14, 200, 30), 37, "", "0xffe9a0", 22)
    label(40, (104, 54, 60, 30), 37, "价格：", "0xdddddd", 20)
    label(41, (164, 54, 140, 30), 37, "", "0xffd27a", 20)
    button(42, (170, 112, 130, 46), 37, "购买", "mergeSer_btn1", "1", 22)
    label(46, (650, 0, 120, 230), 103, "", "0xdddddd", 16, 1)
    button(36, (650, 300, 118, 46), 103, "刷新", "mergeSer_btn1", "1", 22)
    label(45, (0, 358, 100, 30), 103, "", "0x7cff7c", 20)
    label(44, (100, 358, 200, 30), 103, "后自动刷新", "0xdddddd", 20)
    # kind 5: four limited purchases, their goods drawn by the page
    panel(104, PAGE)
    for i, (bid, goods, price) in enumerate(((47, "神翼礼包", "188元宝"), (50, "宝石礼包", "288元宝"),
                                             (51, "魂珠礼包", "388元宝"), (52, "至尊礼包", "888元宝"))):
        pid = 120 + i
        panel(pid, (i * 192, 10, 184, 330), 104, "yun_cell_scale9")
        label(130 + i, (0, 30, 184, 40), pid, goods, "0xffe9a0", 24, 0)
        label(140 + i, (0, 120, 184, 40), pid, price, "0xffd27a", 22, 0)
        button(bid, (27, 250, 130, 46), pid, "抢购", "mergeSer_btn1", "1", 22)
    # kind 6: daily charge gift
    panel(105, PAGE)
    label(112, (0, 10, 770, 40), 105, "活动期间每日充值任意金额即可领取", "0xffffff", 24, 0)
    panel(53, (0, 80, 770, 90), 105)
    button(54, (300, 240, 170, 56), 105, "领取")


def festival_layout():
    frame("节日活动", "festival_cellbtn")
    panel(60, (290, 500, 770, 150), 0, "yun_panel_scale9")
    label(61, (12, 8, 110, 30), 60, "活动名称：", "0xffe9a0", 20)
    label(62, (12, 44, 110, 30), 60, "活动内容：", "0xffe9a0", 20)
    label(63, (122, 8, 630, 30), 60, "", "0xffffff", 20)
    label(64, (122, 44, 630, 100), 60, "", "0xdddddd", 18, 1)
    pages = {
        1: "节日期间每日登录即可领取节日礼包",
        2: "节日专属地图开放中，击杀节日怪物获得节日道具",
        6: "节日副本开放中，组队挑战获得丰厚奖励",
        13: "节日活动公告",
        14: "节日神秘商人已在主城出现",
        28: "参与寻宝赢取稀世珍宝",
    }
    for kind, text in pages.items():
        pid = 300 + kind
        panel(pid, (290, 248, 770, 224))
        label(pid + 100, (0, 30, 770, 60), pid, text, "0xffffff", 24, 0)
    button(250, (300, 140, 170, 56), 302, "进入地图", "festival_btn")
    button(251, (300, 140, 170, 56), 306, "进入副本", "festival_btn")
    button(252, (300, 140, 170, 56), 314, "前往商人", "festival_btn")
    button(253, (300, 140, 170, 56), 328, "前往寻宝", "festival_btn")
    LIST = (290, 248, 770, 244)

    # kind 3: the all-people gift bag
    panel(303, (290, 248, 770, 224))
    label(403, (0, 10, 770, 40), 303, "全服玩家共同完成目标，领取全民礼包", "0xffffff", 24, 0)
    panel(66, (150, 60, 560, 84), 303)
    button(67, (300, 160, 170, 56), 303, "领取", "festival_btn")
    label(68, (300, 166, 170, 40), 303, "已领取", "0xaaaaaa", 24, 0)
    label(69, (300, 166, 170, 40), 303, "未达成", "0xaaaaaa", 24, 0)
    # kind 4: the daily charge reward
    panel(304, (290, 248, 770, 224))
    label(404, (0, 4, 770, 40), 304, "节日期间每日充值任意金额即可领取", "0xffffff", 24, 0)
    panel(57, (0, 56, 400, 110), 304)
    button(56, (300, 170, 170, 50), 304, "领取", "festival_btn2")
    # kind 12: the castle siege reward
    panel(312, (290, 248, 770, 224))
    label(54, (0, 0, 770, 50), 312, "", "0xffffff", 22)
    label(55, (0, 52, 770, 30), 312, "", "0xdddddd", 20, 0)
    panel(53, (0, 86, 400, 84), 312)
    button(52, (300, 176, 170, 46), 312, "领取", "festival_btn2")

    # the reward lists: kinds 9, 18 to 21 and 23 share the gift list, 22 and
    # 24 to 26 the rank list
    panel(309, LIST)
    add("touchsheet", 76, (0, 0, 770, 244), 309)
    panel(77, (0, 0, 760, 140), 309, "yun_cell_scale9", hidden=True)
    label(78, (14, 8, 400, 30), 77, "", "0xffe9a0", 22)
    panel(79, (14, 42, 560, 84), 77)
    button(80, (600, 50, 130, 46), 77, "领取", "festival_btn1", "1", 22)
    label(81, (600, 50, 130, 46), 77, "已领取", "0xaaaaaa", 22, 0)
    label(82, (600, 50, 130, 46), 77, "未达成", "0xaaaaaa", 22, 0)
    panel(322, LIST)
    add("touchsheet", 96, (0, 0, 770, 244), 322)
    panel(97, (0, 0, 760, 106), 322, "yun_cell_scale9", hidden=True)
    label(98, (0, 30, 80, 40), 97, "", "0xffd27a", 26, 0)
    label(99, (80, 30, 160, 40), 97, "", "0xffffff", 20, 0)
    panel(100, (250, 12, 330, 84), 97)
    button(101, (610, 30, 130, 46), 97, "领取", "festival_btn1", "1", 22)
    label(102, (610, 30, 130, 46), 97, "已领取", "0xaaaaaa", 22, 0)
    label(103, (610, 30, 130, 46), 97, "未达成", "0xaaaaaa", 22, 0)

    # kind 5: exchange
    panel(305, LIST)
    add("touchsheet", 75, (0, 0, 770, 244), 305)
    panel(70, (0, 0, 760, 106), 305, "yun_cell_scale9", hidden=True)
    panel(71, (12, 12, 360, 84), 70)
    label(72, (380, 30, 40, 40), 70, "→", "0xffe9a0", 30, 0)
    panel(73, (430, 12, 84, 84), 70)
    button(74, (600, 30, 130, 46), 70, "兑换", "festival_btn1", "1", 22)
    # kind 10: rush purchase
    panel(310, LIST)
    add("touchsheet", 85, (0, 0, 770, 244), 310)
    panel(86, (0, 0, 760, 106), 310, "yun_cell_scale9", hidden=True)
    panel(88, (12, 12, 84, 84), 86)
    label(87, (110, 14, 240, 30), 86, "", "0xffe9a0", 22)
    label(89, (110, 54, 70, 30), 86, "价格：", "0xdddddd", 20)
    label(91, (180, 54, 160, 30), 86, "", "0xffd27a", 20)
    button(92, (600, 30, 130, 46), 86, "抢购", "festival_btn1", "1", 22)
    # kind 17: festival gift
    panel(317, LIST)
    add("touchsheet", 208, (0, 0, 770, 216), 317)
    panel(209, (0, 0, 760, 106), 317, "yun_cell_scale9", hidden=True)
    panel(211, (12, 12, 84, 84), 209)
    label(224, (100, 30, 40, 40), 209, "→", "0xffe9a0", 30, 0)
    panel(210, (150, 12, 420, 84), 209)
    button(212, (590, 26, 150, 54), 209, "兑换", "festival_btn", "1", 22)
    panel(213, (0, 0, 770, 216), 317)
    label(214, (0, 218, 770, 26), 317, "", "0xdddddd", 18, 0)
    # kind 30: material exchange
    panel(330, LIST)
    label(221, (0, 0, 770, 30), 330, "", "0xffffff", 20, 0)
    add("touchsheet", 215, (0, 34, 770, 210), 330)
    panel(216, (0, 0, 370, 96), 330, "yun_cell_scale9", hidden=True)
    label(217, (10, 4, 350, 24), 216, "", "0xffe9a0", 18)
    panel(218, (12, 30, 60, 60), 216)
    label(223, (80, 40, 40, 40), 216, "→", "0xffe9a0", 26, 0)
    panel(219, (124, 30, 60, 60), 216)
    button(220, (224, 38, 130, 46), 216, "兑换", "festival_btn1", "1", 22)
    # kind 27: mystery shop
    panel(327, LIST)
    add("touchsheet", 109, (0, 0, 640, 244), 327)
    panel(110, (0, 0, 316, 176), 327, "yun_cell_scale9", hidden=True)
    panel(112, (12, 12, 82, 82), 110)
    label(111, (104, 14, 200, 30), 110, "", "0xffe9a0", 22)
    label(113, (104, 54, 60, 30), 110, "价格：", "0xdddddd", 20)
    label(114, (164, 54, 140, 30), 110, "", "0xffd27a", 20)
    button(115, (170, 112, 130, 46), 110, "购买", "festival_btn1", "1", 22)
    label(117, (648, 0, 80, 30), 327, "", "0x7cff7c", 18)
    label(118, (728, 0, 60, 30), 327, "后刷新", "0xdddddd", 18)
    label(119, (648, 36, 120, 150), 327, "", "0xdddddd", 16, 1)
    button(116, (650, 194, 118, 46), 327, "刷新", "festival_btn1", "1", 22)

    # kind 15: people purchase
    panel(315, LIST)
    panel(180, (10, 6, 82, 82), 315)
    label(182, (110, 6, 300, 28), 315, "", "0xffe9a0", 20)
    label(187, (110, 34, 300, 26), 315, "", "0xffffff", 18)
    label(188, (110, 60, 300, 26), 315, "", "0xffffff", 18)
    label(189, (420, 6, 170, 26), 315, "", "0xdddddd", 18)
    button(181, (600, 20, 150, 50), 315, "抢购", "festival_btn2")
    panel(183, (0, 96, 770, 148), 315)
    panel(184, (0, 0, 110, 148), 315, hidden=True)
    label(185, (-10, 86, 130, 24), 184, "", "0xffffff", 16, 0)
    button(186, (10, 112, 90, 34), 184, "领取", "festival_btn1", "1", 18)
    # kind 16: lucky box
    panel(316, LIST)
    panel(190, (10, 6, 82, 82), 316)
    label(195, (110, 6, 400, 60), 316, "", "0xffffff", 20, 1)
    button(191, (520, 6, 120, 46), 316, "", "festival_btn", "1", 20)
    button(192, (520, 60, 120, 46), 316, "", "festival_btn", "1", 20)
    label(193, (650, 14, 110, 30), 316, "", "0xffe9a0", 20)
    label(194, (650, 68, 110, 30), 316, "", "0xffe9a0", 20)
    add("listbox", 196, (0, 114, 770, 130), 316)
    panel(197, (0, 0, 770, 30), 316, hidden=True)
    label(198, (10, 0, 750, 30), 197, "", "0xffffff", 18)
    # kind 11: revelry ladder
    panel(311, LIST)
    label(157, (0, 0, 300, 30), 311, "", "0xffe9a0", 22)
    label(154, (480, 0, 140, 30), 311, "", "0x7cff7c", 20)
    label(155, (630, 0, 140, 30), 311, "", "0x7cff7c", 20)
    add("progressbar", 158, (0, 150, 700, 20), 311, bgimageurl="progress_bg", bgimageidx="1,2,3")
    panel(159, (0, 150, 700, 20), 311)
    panel(160, (0, 0, 130, 120), 311, hidden=True)
    panel(161, (0, 0, 83, 83), 160)
    panel(162, (0, 0, 83, 83), 160, "yun_reddot", "1")
    panel(163, (83, 40, 47, 4), 160, "yun_plate_scale9")
    label(164, (0, 86, 83, 24), 160, "", "0xffffff", 18, 0)
    button(156, (300, 186, 170, 50), 311, "前往寻宝", "festival_btn")

    # kind 29: the wheel, its eight sector slots, the pointer and the bet button
    import math
    panel(329, (290, 248, 770, 244))
    panel(120, (20, 0, 260, 260), 329, "yun_wheel", "1")
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        cx, cy = 130 + 88 * math.sin(a), 130 - 88 * math.cos(a)
        panel(121 + k, (cx - 30, cy - 30, 60, 60), 120)
    # the pointer's hub (17, 68 in its picture) on the wheel's centre
    panel(131, (20 + 130 - 17, 130 - 68, 36, 90), 329, "yun_pointer", "1")
    label(133, (310, 0, 280, 34), 329, "", "0xffe9a0", 22)
    label(135, (310, 34, 280, 30), 329, "", "0xffffff", 18)
    label(142, (310, 66, 280, 30), 329, "", "0xdddddd", 18)
    panel(149, (300, 0, 300, 100), 329)
    button(132, (310, 110, 170, 56), 329, "抽奖", "festival_btn")
    panel(136, (490, 120, 100, 40), 329)
    label(137, (0, 0, 100, 40), 136, "可抽奖", "0x7cff7c", 20, 0)
    panel(140, (490, 120, 100, 40), 329)
    label(139, (0, 0, 100, 40), 140, "次数不足", "0xff7c7c", 20, 0)
    button(141, (310, 176, 120, 44), 329, "充值", "festival_btn1", "1", 20)
    button(148, (440, 176, 120, 44), 329, "规则", "festival_btn1", "1", 20)
    add("listbox", 145, (600, 0, 170, 244), 329)
    panel(146, (0, 0, 170, 30), 329, hidden=True)
    label(147, (0, 0, 170, 30), 146, "", "0xffffff", 14)
    panel(144, (300, 0, 300, 230), 329, "yun_panel_scale9")
    label(143, (10, 10, 280, 210), 144, "", "0xdddddd", 16, 1)


def write(out, name, comment):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by yunhubs.py: %s for a 1366 x 768 stage. -->" % comment,
             '<dialog rect="%d,%d,%d,%d" atlas="%s" bgimageurl="yun_dialog_scale9" bgimageidx="#20,20,20,20" '
             'closebtnimage="btn_close" closebtnx="-10" closebtny="10">' % (RECT + (ATLAS,)), "  <controls>"]
    for a in _items:
        if int(a["id"]) in _hidden:
            a["visible"] = "1"  # the layout flag hides the control
        attrs = " ".join("%s=%s" % (k, quoteattr(v)) for k, v in a.items())
        lines.append("    <item %s/>" % attrs)
    lines += ["  </controls>", "</dialog>", ""]
    with open(os.path.join(out, name + ".Xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    del _items[:]
    _hidden.clear()


def draw(out):
    merge_layout()
    write(out, "mergeSer", "the merge-server hub")
    festival_layout()
    write(out, "festival", "the festival hub")

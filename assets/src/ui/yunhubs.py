"""The layouts of the event hubs for a 1366 x 768 stage: "mergeSer" (the
merge-server hub), "festival" (the festival hub) and "rewardHall" (the
welfare hall). Writes mergeSer.Xml, festival.Xml and rewardHall.Xml.

The two hubs put the tab list on the left (list 5 with its tab template 7: caption
button 8 and red dot 9), the kind picture (panel 11) and the countdown
(panel 21: label 22 and the countdown label 23) over the kind pages on the
right. Each kind's page is the panel its table row names. The merge-server
pages carry the ids the hub's kinds use; the festival hub adds its
description panel (60: labels 61 to 64), the enter buttons of its map kinds
(250 for kind 2, 251 shared by kinds 6 to 8), the merchant's button 252 and
the treasure button 253. Row templates are hidden: the hubs copy them."""

import math
import os
from xml.sax.saxutils import quoteattr

ATLAS = "ui_yunhub"
RECT = (133, 54, 1100, 660)
PAGE = (290, 248, 770, 390)
HALL_PAGE = (280, 70, 760, 590)
# A mystery shop page: the shop kinds carry no description, so the page takes
# its place and its sheet shows two whole lines of cards (182 apart).
SHOP_PAGE = (290, 248, 790, 400)
SHOP_SHEET = (0, 0, 640, 364)
# Under the cards, the refresh countdown, which grows sideways, with its
# "after" caption set behind it (as in the merge-server shop); the shop's note
# on the same line under the right column of cards, one line as wide as the
# column, so the refresh button has the column beside the cards to itself.
SHOP_TIME = (0, 370, 100, 30)
SHOP_AFTER = (100, 370, 60, 30)
SHOP_DES = (320, 374, 320, 24)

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


# The lucky wheel (picture "yun_wheel", WHEEL_SIZE across) with its eight
# sector slots of 60 (item slots at 60/83) around the centre, one on each
# sector's middle. Neighbouring slots stand 2 r sin 22.5 (0.765 r) apart, or
# 0.541 r on each axis for the diagonal pairs: at r 112 no slot lies over the
# next (its count in the corner shows whole) and every slot stays on the disc.
WHEEL_SIZE = 310
WHEEL_SLOT_RADIUS = 112


def wheel(wheel_id, x, y, parent, slot_ids, pointer_id):
    panel(wheel_id, (x, y, WHEEL_SIZE, WHEEL_SIZE), parent, "yun_wheel", "1")
    c = WHEEL_SIZE / 2
    for k, pid in enumerate(slot_ids):
        a = math.radians(45 * k + 22.5)
        cx, cy = c + WHEEL_SLOT_RADIUS * math.sin(a), c - WHEEL_SLOT_RADIUS * math.cos(a)
        panel(pid, (round(cx) - 30, round(cy) - 30, 60, 60), wheel_id)
    # the pointer's hub (17, 68 in its picture) on the wheel's centre
    panel(pointer_id, (x + c - 17, y + c - 68, 36, 90), parent, "yun_pointer", "1")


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
    button(36, (650, 300, 118, 46), 103, "刷新", "mergeSer_btn1", "1", 22)
    label(45, (0, 358, 100, 30), 103, "", "0x7cff7c", 20)
    label(44, (100, 358, 110, 30), 103, "后自动刷新", "0xdddddd", 20)
    # The shop's note, from the countdown's line under the right column of
    # cards to the page's right edge, two lines high (it wraps).
    label(46, (320, 360, 450, 44), 103, "", "0xdddddd", 16, 1)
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
    add("listbox", 208, (0, 0, 770, 216), 317)
    panel(209, (0, 0, 760, 106), 317, "yun_cell_scale9", hidden=True)
    panel(211, (12, 12, 84, 84), 209)
    label(224, (100, 30, 40, 40), 209, "→", "0xffe9a0", 30, 0)
    panel(210, (150, 12, 420, 84), 209)
    button(212, (578, 25, 170, 56), 209, "兑换", "festival_btn", "1", 22)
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
    panel(327, SHOP_PAGE)
    add("touchsheet", 109, SHOP_SHEET, 327)
    panel(110, (0, 0, 316, 176), 327, "yun_cell_scale9", hidden=True)
    panel(112, (12, 12, 82, 82), 110)
    label(111, (104, 14, 200, 30), 110, "", "0xffe9a0", 22)
    label(113, (104, 54, 60, 30), 110, "价格：", "0xdddddd", 20)
    label(114, (164, 54, 140, 30), 110, "", "0xffd27a", 20)
    button(115, (170, 112, 130, 46), 110, "购买", "festival_btn1", "1", 22)
    label(117, SHOP_TIME, 327, "", "0x7cff7c", 18)
    label(118, SHOP_AFTER, 327, "后刷新", "0xdddddd", 18)
    label(119, SHOP_DES, 327, "", "0xdddddd", 16, 1)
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
    panel(9158, (0, 150, 700, 20), 311, "progress_bg", "1,2,3")  # the ladder's track under its fill
    add("progressbar", 158, (0, 150, 700, 20), 311, bgimageurl="progress_fill", bgimageidx="1,2,3")
    panel(159, (0, 150, 700, 20), 311)
    panel(160, (0, 0, 130, 120), 311, hidden=True)
    panel(161, (0, 0, 83, 83), 160)
    panel(162, (0, 0, 83, 83), 160, "yun_reddot", "1")
    panel(163, (83, 40, 47, 4), 160, "yun_plate_scale9")
    label(164, (0, 86, 83, 24), 160, "", "0xffffff", 18, 0)
    button(156, (300, 186, 170, 50), 311, "前往寻宝", "festival_btn")

    # kind 29: the wheel, its eight sector slots, the pointer and the bet button
    panel(329, (290, 248, 770, 244))
    wheel(120, 0, 8, 329, range(121, 129), 131)
    label(133, (310, 0, 280, 34), 329, "", "0xffe9a0", 22)
    label(135, (310, 34, 280, 30), 329, "", "0xffffff", 18)
    label(142, (310, 66, 280, 30), 329, "", "0xdddddd", 18)
    panel(149, (300, 0, 300, 100), 329)
    button(132, (310, 110, 170, 56), 329, "抽奖", "festival_btn")
    panel(136, (490, 120, 100, 40), 329)
    label(137, (0, 0, 100, 40), 136, "可抽奖", "0x7cff7c", 20, 0)
    panel(140, (490, 120, 100, 40), 329)
    label(139, (0, 0, 100, 40), 140, "次数不足", "0xff7c7c", 20, 0)
    button(141, (310, 176, 130, 46), 329, "充值", "festival_btn1", "1", 20)
    button(148, (454, 176, 130, 46), 329, "规则", "festival_btn1", "1", 20)
    add("listbox", 145, (600, 0, 170, 244), 329)
    panel(146, (0, 0, 170, 30), 329, hidden=True)
    label(147, (0, 0, 170, 30), 146, "", "0xffffff", 14)
    panel(144, (300, 0, 300, 230), 329, "yun_panel_scale9", hidden=True)
    label(143, (10, 10, 280, 210), 144, "", "0xdddddd", 16, 1)


# The welfare hall's layout "rewardHall" for a 1366 x 768 stage. Writes
# rewardHall.Xml.
#
# The tab column is sheet 5 on the left with its tab template 7 (caption
# button 8, red dot 9); the award frame template 10 holds one award slot. The
# kinds' pages stand on the right, one panel per row of the hall table: 100
# sign-in (calendar 101 with its cell template 102: day 103, today mark 104;
# month pictures 105, count pictures 106, sign-in button 107, claim button
# 108, award row 109, day-count tabs 40 to 44), 200 online awards (text 201,
# online time 202, values 203 and 204, spare labels 205 and 206, cells 207
# with the cell template 208: state picture 209, glow 210, countdown 211,
# claimed overlay 212, normal overlay 213; claim 214, week award 215), 300
# login awards (background 301, cells 302 with the template 303: title 304,
# name picture 305, button 306, line 307; award row 308, claim 309), 400
# supreme gifts (picture 401, counts 402 and 403, buttons 404 and 405,
# claimed panels 406 and 407), 500 offline experience (picture 501, time 502,
# experience 503, button 504, mark 505) and 600 redeem code (picture 601,
# code field 602, button 603). Templates are hidden: the hall copies them.
def hbutton(cid, rect, parent=0, title="", pic="rewardHall_btn2", idx="1", size=24, hidden=False):
    button(cid, rect, parent, title, pic, idx, size, hidden)


def hall_layout():
    label(1, (380, 14, 300, 44), 0, "福利大厅", "0xffe9a0", 32, 0)
    add("touchsheet", 5, (20, 70, 240, 590))
    panel(7, (0, 0, 230, 74), 5, hidden=True)
    hbutton(8, (0, 0, 230, 70), 7, "", "rewardHall_cellbtn", "1,21", 26)
    panel(9, (200, 4, 24, 24), 7, "rewardHall_reddot", "1")
    panel(10, (0, 0, 82, 82), 0, "rewardHall_awardFrame", "1", hidden=True)

    # 100 sign-in
    panel(100, HALL_PAGE)
    panel(101, (0, 0, 760, 400), 100, "rewardHall_paper_scale9")
    panel(105, (20, 14, 54, 36), 101)
    label(111, (80, 14, 60, 36), 101, "月", "0x805f40", 26)
    label(112, (400, 14, 160, 36), 101, "本月已签到", "0x805f40", 24)
    panel(106, (560, 14, 100, 36), 101)
    label(113, (660, 14, 60, 36), 101, "天", "0x805f40", 24)
    for c, day in enumerate("日一二三四五六"):
        label(120 + c, (9 + c * 107, 64, 103, 34), 101, day, "0x805f40", 22, 0)
    panel(102, (0, 0, 103, 45), 101, hidden=True)
    label(103, (0, 0, 103, 45), 102, "", "0x201815", 24, 0)
    panel(104, (73, 2, 30, 30), 102, "rewardHall_signIn_today", "1")
    for i, (bid, days) in enumerate(((40, 2), (41, 5), (42, 10), (43, 17), (44, 26))):
        hbutton(bid, (i * 104, 410, 100, 44), 100, "%d天" % days, "rewardHall_dayTab", "1,21", 22)
    panel(109, (0, 470, 520, 90), 100)
    hbutton(107, (570, 414, 170, 56), 100, "签到")
    hbutton(108, (570, 500, 170, 56), 100, "领取")

    # 200 online awards
    panel(200, HALL_PAGE)
    label(201, (0, 0, 760, 80), 200, "", "0xdddddd", 20, 1)
    label(202, (0, 90, 380, 30), 200, "", "0x7cff7c", 22)
    label(203, (0, 126, 300, 30), 200, "", "0xffe9a0", 22)
    label(204, (380, 126, 300, 30), 200, "", "0xffe9a0", 22)
    label(205, (0, 400, 100, 30), 200, "", "0xffffff", 20)
    label(206, (100, 400, 100, 30), 200, "", "0xffffff", 20)
    panel(207, (10, 170, 740, 220), 200)
    panel(208, (0, 0, 178, 220), 207, hidden=True)
    add("animation", 210, (0, 0, 178, 220), 208, bgimageurl="rewardHall_onLine_anim", bgimageidx="3", delay="150")
    panel(213, (41, 40, 96, 80), 208, "rewardHall_onLine_chest", "1")
    panel(212, (41, 40, 96, 80), 208, "rewardHall_onLine_chest", "1")
    panel(209, (34, 170, 110, 36), 208, "rewardHall_onLine_canGet", "1")
    label(211, (0, 170, 178, 36), 208, "", "0xffffff", 22, 0)
    hbutton(214, (190, 430, 170, 56), 200, "领取")
    hbutton(215, (400, 430, 170, 56), 200, "周奖励")
    label(216, (400, 490, 170, 30), 200, "每周奖励", "0xffe9a0", 20, 0)
    label(217, (190, 490, 170, 30), 200, "在线奖励", "0xffe9a0", 20, 0)

    # 300 login awards
    panel(300, HALL_PAGE)
    panel(301, (0, 0, 760, 300), 300)
    panel(302, (0, 310, 760, 160), 300)
    panel(303, (0, 0, 106, 160), 302, hidden=True)
    label(304, (0, 0, 106, 28), 303, "", "0x81672c", 20, 0)
    hbutton(306, (5, 32, 96, 96), 303, "", "rewardHall_login_btn", "1,21", 20)
    panel(305, (13, 132, 80, 26), 303, "rewardHall_login_name1", "1")
    panel(307, (100, 76, 16, 6), 303, "rewardHall_login_line", "1")
    panel(308, (0, 480, 560, 90), 300)
    hbutton(309, (590, 496, 150, 50), 300, "领取", "rewardHall_btn1")

    # 400 supreme gifts
    panel(400, HALL_PAGE)
    panel(401, (0, 0, 760, 400), 400)
    for n, x in ((0, 0), (1, 380)):
        label(410 + n, (x + 60, 420, 100, 30), 400, "剩余：", "0xffe9a0", 22)
        label(402 + n, (x + 160, 420, 100, 30), 400, "", "0xffffff", 22)
        hbutton(404 + n, (x + 115, 470, 150, 50), 400, "领取", "rewardHall_btn1")
        panel(406 + n, (x + 60, 460, 260, 80), 400, "rewardHall_got", "1", hidden=True)
        label(415 + n, (0, 0, 260, 80), 406 + n, "已领取", "0xaaaaaa", 26, 0)

    # 500 offline experience
    panel(500, HALL_PAGE)
    panel(501, (0, 0, 760, 380), 500)
    label(510, (100, 400, 130, 30), 500, "离线时间：", "0xffe9a0", 22)
    label(502, (230, 400, 300, 30), 500, "", "0xffffff", 22)
    label(511, (100, 440, 130, 30), 500, "离线经验：", "0xffe9a0", 22)
    label(503, (230, 440, 300, 30), 500, "", "0x7cff7c", 22)
    hbutton(504, (305, 500, 150, 50), 500, "领取", "rewardHall_btn1")
    panel(505, (480, 490, 200, 70), 500, "rewardHall_got", "1", hidden=True)
    label(512, (0, 0, 200, 70), 505, "今日已领取", "0xaaaaaa", 22, 0)

    # 600 redeem code
    panel(600, HALL_PAGE)
    panel(601, (0, 0, 760, 380), 600)
    label(610, (180, 386, 400, 30), 600, "请输入兑换码", "0xffe9a0", 22, 0)
    add("edit", 602, (180, 420, 400, 50), 600, title="", titlecolor="0xffffff", fontsize="22",
        bgimageurl="rewardHall_panel_scale9", bgimageidx="#10,10,10,10")
    hbutton(603, (305, 500, 150, 50), 600, "兑换", "rewardHall_btn1")


def write(out, name, comment, rect=RECT, bg="yun_dialog_scale9"):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by yunhubs.py: %s for a 1366 x 768 stage. -->" % comment,
             '<dialog rect="%d,%d,%d,%d" atlas="%s" bgimageurl="%s" bgimageidx="#20,20,20,20" '
             'closebtnimage="btn_close" closebtnx="-10" closebtny="10">' % (rect + (ATLAS, bg)), "  <controls>"]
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
    hall_layout()
    write(out, "rewardHall", "the welfare hall", (153, 44, 1060, 680), "rewardHall_bg_scale9")

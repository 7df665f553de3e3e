"""The layouts of the celebration, wonderful-event and hundred-server hubs for
a 1366 x 768 stage, drawn with the event hubs' layout helpers (yunhubs.py).
Writes celebration.Xml, wonderful.Xml and hundredSer.Xml.

"celebration": tab list 4 with its tab template 16 (caption button 17, red
dot 18); the charge page 20 (picture panel 19, countdown label 22, charge
button 23); the generic page 30 (title 10, description 11, the more-text
mark 38, the special panel 39 with its label 35, the award row sheet 33 and
the row template 24: name plate 25 and name 26, items 27, done panel 28,
button 29, not-yet label 40).

"wonderful" and "hundredSer" use the festival family's frame (yunhubs.frame)
and its description panel, with the pages their kinds' ids name."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import yunhubs  # noqa: E402
from yunhubs import add, button, label, panel  # noqa: E402

PAGE = (290, 248, 770, 390)
LIST = (290, 248, 770, 244)


def celebration_layout():
    label(1, (400, 14, 300, 44), 0, "开服庆典", "0xffe9a0", 32, 0)
    add("listbox", 4, (20, 70, 240, 570))
    panel(16, (0, 0, 230, 74), 4, hidden=True)
    button(17, (0, 0, 230, 70), 16, "", "celebration_cellbtn", "1,21", 26)
    panel(18, (200, 4, 24, 24), 16, "yun_reddot", "1")
    # kind 1: the charge event
    panel(20, (290, 70, 770, 570))
    panel(19, (0, 0, 760, 300), 20)
    label(21, (40, 330, 150, 36), 20, "活动倒计时：", "0xffe9a0", 24)
    label(22, (190, 330, 300, 36), 20, "", "0x7cff7c", 26)
    button(23, (295, 420, 170, 56), 20, "前往充值", "celebration_btn3", "1,21")
    # the generic kinds
    panel(30, (290, 70, 770, 570))
    label(10, (10, 6, 600, 34), 30, "", "0xffe9a0", 26)
    label(11, (10, 44, 740, 40), 30, "", "0xdddddd", 20)
    panel(38, (744, 60, 20, 20), 30, "yun_reddot", "1")
    panel(39, (560, 6, 200, 34), 30, "yun_plate_scale9")
    label(35, (10, 2, 180, 30), 39, "", "0x7cff7c", 22)
    add("touchsheet", 33, (0, 96, 770, 470), 30)
    panel(24, (0, 0, 760, 125), 30, "yun_cell_scale9", hidden=True)
    panel(25, (0, 8, 244, 36), 24, "celebration_itemNameBg1", "1")
    label(26, (12, 12, 220, 30), 24, "", "0xffe9a0", 22)
    panel(27, (14, 50, 480, 66), 24)
    panel(28, (590, 30, 130, 60), 24, "celebration_got", "1")
    button(29, (590, 36, 130, 50), 24, "", "celebration_btn3", "1,21", 22)
    label(40, (590, 36, 130, 50), 24, "未达成", "0xaaaaaa", 22, 0)


def des_panel():
    panel(60, (290, 500, 770, 150), 0, "yun_panel_scale9")
    label(61, (12, 8, 110, 30), 60, "活动名称：", "0xffe9a0", 20)
    label(62, (12, 44, 110, 30), 60, "活动内容：", "0xffe9a0", 20)
    label(63, (122, 8, 630, 30), 60, "", "0xffffff", 20)
    label(64, (122, 44, 630, 100), 60, "", "0xdddddd", 18, 1)


def shop_page(pid, sheet, tmpl, ids, price_label, btn_pic, time_id, after_id, des_id, refresh_id):
    """A mystery shop page: ids are name, item, price and buy button."""
    name, item, money, buy = ids
    panel(pid, yunhubs.SHOP_PAGE)
    add("touchsheet", sheet, yunhubs.SHOP_SHEET, pid)
    panel(tmpl, (0, 0, 316, 176), pid, "yun_cell_scale9", hidden=True)
    panel(item, (12, 12, 82, 82), tmpl)
    label(name, (104, 14, 200, 30), tmpl, "", "0xffe9a0", 22)
    label(price_label, (104, 54, 60, 30), tmpl, "价格：", "0xdddddd", 20)
    label(money, (164, 54, 140, 30), tmpl, "", "0xffd27a", 20)
    button(buy, (170, 112, 130, 46), tmpl, "购买", btn_pic, "1", 22)
    label(time_id, yunhubs.SHOP_TIME, pid, "", "0x7cff7c", 18)
    label(after_id, yunhubs.SHOP_AFTER, pid, "后刷新", "0xdddddd", 18)
    label(des_id, yunhubs.SHOP_DES, pid, "", "0xdddddd", 16, 1)
    button(refresh_id, (650, 194, 118, 46), pid, "刷新", btn_pic, "1", 22)


def wonderful_layout():
    yunhubs.frame("精彩活动", "wonderful_cellbtn")
    des_panel()
    # 401: the reward rows of every reward kind
    panel(401, LIST)
    add("touchsheet", 76, (0, 0, 770, 244), 401)
    panel(77, (0, 0, 760, 140), 401, "yun_cell_scale9", hidden=True)
    label(78, (14, 8, 400, 30), 77, "", "0xffe9a0", 22)
    panel(79, (14, 42, 560, 84), 77)
    button(80, (600, 50, 130, 46), 77, "领取", "wonderful_btn1", "1", 22)
    label(81, (600, 50, 130, 46), 77, "已领取", "0xaaaaaa", 22, 0)
    label(82, (600, 50, 130, 46), 77, "未达成", "0xaaaaaa", 22, 0)
    # 402: the rank rows
    panel(402, LIST)
    add("touchsheet", 104, (0, 0, 770, 244), 402)
    panel(105, (0, 0, 760, 106), 402, "yun_cell_scale9", hidden=True)
    label(101, (0, 30, 80, 40), 105, "", "0xffd27a", 26, 0)
    label(94, (80, 30, 160, 40), 105, "", "0xffffff", 20, 0)
    panel(95, (250, 12, 330, 84), 105)
    button(54, (610, 30, 130, 46), 105, "领取", "wonderful_btn1", "1", 22)
    label(97, (610, 30, 130, 46), 105, "已领取", "0xaaaaaa", 22, 0)
    label(99, (610, 30, 130, 46), 105, "未达成", "0xaaaaaa", 22, 0)
    # 407: rush purchase
    panel(407, LIST)
    add("touchsheet", 85, (0, 0, 770, 244), 407)
    panel(86, (0, 0, 760, 106), 407, "yun_cell_scale9", hidden=True)
    panel(88, (12, 12, 84, 84), 86)
    label(87, (110, 14, 240, 30), 86, "", "0xffe9a0", 22)
    label(89, (110, 54, 70, 30), 86, "价格：", "0xdddddd", 20)
    label(91, (180, 54, 160, 30), 86, "", "0xffd27a", 20)
    button(92, (600, 30, 130, 46), 86, "抢购", "wonderful_btn1", "1", 22)
    # 409: the all-people gift bag
    panel(409, LIST)
    label(410, (0, 10, 770, 40), 409, "全服玩家共同完成目标，领取全民礼包", "0xffffff", 24, 0)
    panel(66, (150, 60, 560, 84), 409)
    button(67, (300, 160, 170, 56), 409, "领取", "wonderful_btn1")
    label(68, (300, 166, 170, 40), 409, "已领取", "0xaaaaaa", 24, 0)
    label(69, (300, 166, 170, 40), 409, "未达成", "0xaaaaaa", 24, 0)
    # 411: exchange
    panel(411, LIST)
    add("touchsheet", 75, (0, 0, 770, 244), 411)
    panel(70, (0, 0, 760, 106), 411, "yun_cell_scale9", hidden=True)
    panel(71, (12, 12, 360, 84), 70)
    label(72, (380, 30, 40, 40), 70, "→", "0xffe9a0", 30, 0)
    panel(73, (430, 12, 84, 84), 70)
    button(74, (600, 30, 130, 46), 70, "兑换", "wonderful_btn1", "1", 22)
    # 413, 414, 416: a notice, the gold party and the treasure
    for pid, text in ((413, "精彩活动火热进行中"), (414, "黄金派对开启，击杀怪物掉落大量金币"), (416, "参与寻宝赢取稀世珍宝")):
        panel(pid, (290, 248, 770, 224))
        label(pid + 100, (0, 30, 770, 60), pid, text, "0xffffff", 24, 0)
    button(150, (300, 140, 170, 56), 414, "立即前往", "wonderful_btn1")
    button(151, (300, 140, 170, 56), 416, "前往寻宝", "wonderful_btn1")
    # 415: mystery shop
    shop_page(415, 108, 112, (110, 111, 113, 114), 121, "wonderful_btn1", 117, 107, 119, 116)
    # 417: the turntable with its eight sector slots, pointer, groups and records
    panel(417, (290, 248, 770, 244))
    # The dialog stacks a parent's children by ascending id once it is
    # built, so the wheel takes an id below the pointer's to lie under it.
    yunhubs.wheel(120, 0, 8, 417, (118, 135, 136, 137, 138, 139, 140, 141), 131)
    label(124, (310, 0, 110, 34), 417, "剩余次数：", "0xffe9a0", 22)
    label(130, (420, 0, 120, 34), 417, "", "0x7cff7c", 22)
    label(129, (310, 36, 290, 30), 417, "", "0xffffff", 18)
    panel(143, (300, 0, 300, 70), 417)
    panel(125, (310, 76, 290, 100), 417)
    label(127, (0, 0, 290, 50), 125, "", "0xdddddd", 16, 1)
    button(126, (0, 52, 130, 46), 125, "充值", "wonderful_btn1", "1", 22)
    panel(128, (310, 76, 290, 100), 417)
    button(132, (0, 20, 170, 56), 128, "抽奖", "wonderful_btn1", "1", 24)
    button(144, (310, 190, 120, 44), 417, "规则", "wonderful_btn1", "1", 20)
    add("listbox", 147, (600, 0, 170, 244), 417)
    panel(148, (0, 0, 170, 30), 417, hidden=True)
    label(134, (0, 0, 170, 30), 148, "", "0xffffff", 14)
    panel(145, (300, 0, 300, 230), 417, "yun_panel_scale9")
    label(146, (10, 10, 280, 210), 145, "", "0xdddddd", 16, 1)


def hundred_layout():
    yunhubs.frame("百服活动", "hundredSer_cellbtn")
    des_panel()
    # 301: the charge tiers on their bar
    panel(301, PAGE)
    # Troughs take ids below their bars', which are stacked over them.
    panel(200, (36, 38, 608, 24), 301, "yun_plate_scale9")
    add("progressbar", 203, (40, 40, 600, 20), 301, bgimageurl="yun_barfill", bgimageidx="1,2,3")
    panel(209, (40, 40, 600, 20), 301)
    for tab, x in ((204, 145.5), (205, 509)):
        panel(tab, (40 + x - 30, 20, 60, 60), 301, "hundredSer_awardIcon", "1")
    for page, awards, lbl, btn in ((197, 201, 206, 199), (198, 202, 207, 208)):
        panel(page, (0, 100, 770, 250), 301, "yun_panel_scale9")
        label(lbl, (0, 10, 770, 36), page, "", "0xffe9a0", 24, 0)
        panel(awards, (0, 60, 500, 84), page)
        button(btn, (300, 170, 170, 50), page, "领取", "hundredSer_btn2")
    # 302: the event map; 304: a notice; 305: the treasure
    for pid, text in ((302, "百服专属地图开放中，击杀怪物赢取大奖"), (304, "百服活动火热进行中"), (305, "参与寻宝赢取稀世珍宝")):
        panel(pid, (290, 248, 770, 224))
        label(pid + 100, (0, 30, 770, 60), pid, text, "0xffffff", 24, 0)
    button(170, (300, 140, 170, 56), 302, "进入地图", "hundredSer_btn2")
    button(171, (300, 140, 170, 56), 305, "前往寻宝", "hundredSer_btn2")
    # 303: the fight rank
    panel(303, PAGE)
    panel(189, (0, 0, 770, 160), 303)
    for i, (nid, place) in enumerate(((184, "第一名："), (185, "第二名："), (186, "第三名："))):
        label(420 + i, (20, 10 + i * 44, 110, 36), 303, place, "0xffd27a", 22)
        label(nid, (130, 10 + i * 44, 260, 36), 303, "", "0xffffff", 22)
    panel(188, (480, 20, 84, 84), 303)
    label(183, (0, 170, 770, 60), 303, "", "0xdddddd", 20, 0)
    button(187, (300, 250, 170, 50), 303, "领取", "hundredSer_btn2")
    # 306: mystery shop
    shop_page(306, 109, 110, (111, 112, 114, 115), 113, "hundredSer_btn1", 117, 118, 119, 116)
    # 308: the castle siege
    panel(308, PAGE)
    label(191, (20, 0, 730, 60), 308, "", "0xffffff", 22)
    label(192, (0, 70, 770, 30), 308, "", "0xdddddd", 20, 0)
    panel(430, (0, 110, 770, 90), 308)
    panel(193, (0, 0, 400, 84), 430)
    button(190, (300, 250, 170, 50), 308, "领取", "hundredSer_btn2")
    # 309: the revelry ladder
    panel(309, LIST)
    # The player's score after its caption.
    label(431, (0, 0, 120, 30), 309, "寻宝积分：", "0xcccccc", 22)
    label(157, (120, 0, 180, 30), 309, "", "0xffe9a0", 22)
    label(154, (480, 0, 140, 30), 309, "", "0x7cff7c", 20)
    label(155, (630, 0, 140, 30), 309, "", "0x7cff7c", 20)
    panel(153, (16, 148, 608, 24), 309, "yun_plate_scale9")
    add("progressbar", 158, (20, 150, 600, 20), 309, bgimageurl="yun_barfill", bgimageidx="1,2,3")
    panel(159, (0, 150, 700, 20), 309)
    panel(160, (0, 0, 130, 120), 309, hidden=True)
    panel(161, (0, 0, 83, 83), 160)
    panel(162, (0, 0, 83, 83), 160, "yun_reddot", "1")
    panel(163, (83, 40, 47, 4), 160, "yun_plate_scale9")
    label(164, (0, 86, 83, 24), 160, "", "0xffffff", 18, 0)
    button(156, (300, 186, 170, 50), 309, "前往寻宝", "hundredSer_btn2")


def draw(out):
    celebration_layout()
    yunhubs.write(out, "celebration", "the celebration hub")
    wonderful_layout()
    yunhubs.write(out, "wonderful", "the wonderful-event hub")
    hundred_layout()
    yunhubs.write(out, "hundredSer", "the hundred-server hub")

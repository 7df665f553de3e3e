"""The layouts of the market ("consignSales"), the shop ("shopdialog"), the
treasure lottery ("treasuredialog") and its exchange ("treasure2dialog"),
the VIP dialog ("vip"), the top-up gifts ("firstAndDailyTopUp") and the
membership page ("vvVip") for a 1366 x 768 stage, with the control ids the
dialogs use. Row and cell templates are hidden: the dialogs copy them."""

import os
from xml.sax.saxutils import quoteattr

ATLAS = "ui_market"

_items = []


def add(kind, cid, rect, parent=0, hidden=False, **attrs):
    a = {"type": kind, "id": str(cid), "rect": ",".join(str(int(v)) for v in rect)}
    if parent:
        a["parentid"] = str(parent)
    for k, v in attrs.items():
        a[k] = str(v)
    if hidden:
        a["visible"] = "1"  # the layout flag hides the control
    _items.append(a)


def panel(cid, rect, parent=0, pic=None, idx="#12,12,12,12", hidden=False, **a):
    if pic:
        a["bgimageurl"] = pic
        a["bgimageidx"] = idx
    add("panel", cid, rect, parent, hidden, **a)


def button(cid, rect, parent=0, title="", pic="market_btn", idx="1,21", size=22, hidden=False, **a):
    a.update({"bgimageurl": pic, "bgimageidx": idx, "titlecolor": "0xfff2c0", "fontsize": size})
    if title:
        a["title"] = title
    add("button", cid, rect, parent, hidden, **a)


def label(cid, rect, parent=0, title="", color="0xffffff", size=22, loc=0, hidden=False):
    add("label", cid, rect, parent, hidden, title=title, titlecolor=color, fontsize=size, labeltextloc=loc)


def edit(cid, rect, parent=0):
    add("edit", cid, rect, parent, title="", titlecolor="0xffffff", fontsize=24, bgimageurl="market_field_scale9",
        bgimageidx="#10,10,10,10")


def write(out, name, rect, comment, close=True):
    head = '<dialog rect="%d,%d,%d,%d" atlas="%s" bgimageurl="market_dialog_scale9" bgimageidx="#20,20,20,20"' % (
        tuple(rect) + (ATLAS,))
    head += ' closebtnimage="btn_close" closebtnx="-10" closebtny="10">' if close else ' noclosebtn="1">'
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by market.py: %s for a 1366 x 768 stage. -->" % comment, head, "  <controls>"]
    for a in _items:
        lines.append("    <item %s/>" % " ".join("%s=%s" % (k, quoteattr(v)) for k, v in a.items()))
    lines += ["  </controls>", "</dialog>", ""]
    with open(os.path.join(out, name + ".Xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    del _items[:]


def consign():
    add("tab", 1, (0, 0, 1200, 740))
    for i, (cid, title) in enumerate(((2, "购买"), (3, "出售"), (4, "货架"))):
        add("tabbutton", cid, (30 + 160 * i, 14, 150, 56), 1, tabidx=i, title=title, titlecolor="0xfff2c0",
            fontsize=24, bgimageurl="market_tab", bgimageidx="1,21")
    # Buy page.
    panel(5, (0, 76, 1200, 664), 1, tabidx=0)
    for i, (cid, title) in enumerate(((11, "全部"), (12, "武器"), (13, "衣服"), (14, "材料"), (15, "宝石"))):
        button(cid, (20, 10 + 62 * i, 150, 54), 5, title, "market_kind")
    panel(8, (190, 6, 230, 50), 5, "market_field_scale9", "#10,10,10,10")
    label(9, (12, 10, 180, 30), 8, "全部等级", "0xffe9a0", 22)
    panel(10, (190, 10, 30, 30), 8, "consign_down", "1")
    edit(30, (440, 6, 230, 50), 5)
    button(32, (690, 4, 150, 52), 5, "搜索")
    button(31, (850, 4, 150, 52), 5, "取消")
    button(37, (1010, 4, 150, 52), 5, "刷新")
    # The five rows (516 high) end where the paging and buy row begins.
    for cid, x, title in ((24, 300, "名称"), (25, 560, "数量"), (26, 700, "价格"), (27, 860, "剩余时间")):
        label(cid, (x, 60, 140, 28), 5, title, "0xffe9a0", 20)
    panel(28, (190, 90, 990, 516), 5)
    panel(45, (0, 0, 990, 100), 28, "consign_border1_scale3", "#20,20,216,66", hidden=True)
    panel(46, (14, 8, 83, 83), 45)
    label(47, (110, 34, 300, 32), 45, "", "0xffffff", 22)
    label(48, (370, 34, 100, 32), 45, "", "0xffffff", 22, 1)
    label(49, (500, 34, 160, 32), 45, "", "0xffd84a", 22, 1)
    label(50, (680, 34, 200, 32), 45, "", "0xbbddff", 22, 1)
    button(33, (480, 620, 50, 40), 5, "", "consign_prevPageG", "1")
    label(35, (540, 624, 80, 32), 5, "1", "0xffffff", 24, 1)
    button(36, (630, 620, 50, 40), 5, "", "consign_nextPageG", "1")
    button(38, (900, 606, 150, 52), 5, "购买")
    button(20, (1080, 606, 50, 50), 5, "?", "market_help")
    # The level list over the rows.
    panel(39, (190, 56, 230, 180), 5, "market_panel_scale9", hidden=True)
    for i, (cid, title) in enumerate(((40, "1-49级"), (41, "50-69级"), (42, "70-89级"), (43, "全部等级"))):
        label(cid, (14, 8 + 42 * i, 200, 34), 39, title, "0xffffff", 22)
    panel(114, (640, 260, 520, 340), 5, "market_panel_scale9", hidden=True)
    label(115, (20, 20, 480, 300), 114, "", "0xffffff", 20)
    # Sell page.
    panel(6, (0, 76, 1200, 664), 1, tabidx=1)
    panel(56, (14, 6, 500, 580), 6, "market_panel_scale9")
    add("touchsheet", 57, (24, 16, 480, 560), 6)
    panel(58, (600, 20, 83, 83), 6, "shop_tex_h", "1")
    label(59, (700, 44, 400, 34), 6, "", "0xffffff", 24)
    label(61, (560, 140, 110, 34), 6, "单价", "0xffe9a0", 22)
    edit(63, (680, 130, 240, 50), 6)
    label(62, (560, 200, 110, 34), 6, "数量", "0xffe9a0", 22)
    edit(66, (680, 190, 240, 50), 6)
    label(65, (560, 260, 110, 34), 6, "总价", "0xffe9a0", 22)
    label(72, (680, 260, 300, 34), 6, "0", "0xffd84a", 24)
    label(74, (560, 330, 110, 34), 6, "时长", "0xffe9a0", 22)
    for i, cid in enumerate((67, 68, 69)):
        button(cid, (680 + 150 * i, 320, 140, 52), 6, "", "market_kind")
    label(78, (560, 400, 110, 34), 6, "寄售费", "0xffe9a0", 22)
    label(76, (680, 400, 200, 34), 6, "0", "0xffd84a", 24)
    button(79, (680, 480, 150, 52), 6, "出售")
    button(80, (850, 480, 150, 52), 6, "清空")
    button(81, (1080, 480, 50, 50), 6, "?", "market_help")
    label(84, (560, 580, 110, 34), 6, "金币", "0xffe9a0", 22)
    label(86, (660, 580, 200, 34), 6, "0", "0xffffff", 22)
    label(87, (860, 580, 110, 34), 6, "元宝", "0xffe9a0", 22)
    label(89, (960, 580, 200, 34), 6, "0", "0xffffff", 22)
    panel(116, (620, 120, 520, 340), 6, "market_panel_scale9", hidden=True)
    label(117, (20, 20, 480, 300), 116, "", "0xffffff", 20)
    # Shelf page.
    panel(7, (0, 76, 1200, 664), 1, tabidx=2)
    for cid, x, title in ((94, 180, "名称"), (95, 470, "数量"), (96, 600, "价格"), (97, 760, "剩余时间"), (98, 990, "操作")):
        label(cid, (x, 10, 140, 28), 7, title, "0xffe9a0", 20)
    panel(99, (40, 44, 1120, 520), 7)
    panel(106, (0, 0, 1120, 100), 99, "consign_border1_scale3", "#20,20,216,66", hidden=True)
    panel(107, (14, 8, 83, 83), 106)
    label(108, (110, 34, 300, 32), 106, "", "0xffffff", 22)
    label(109, (400, 34, 100, 32), 106, "", "0xffffff", 22, 1)
    label(110, (530, 34, 160, 32), 106, "", "0xffd84a", 22, 1)
    label(111, (700, 34, 200, 32), 106, "", "0xbbddff", 22, 1)
    button(112, (940, 22, 140, 54), 106, "下架")
    button(103, (480, 590, 50, 40), 7, "", "consign_prevPageG", "1")
    label(105, (540, 594, 80, 32), 7, "1", "0xffffff", 24, 1)
    button(104, (630, 590, 50, 40), 7, "", "consign_nextPageG", "1")
    write_args = ("consignSales", (83, 14, 1200, 740), "the consignment market: tab 1 with the buy page (kind "
                  "buttons 11 to 15, level panel 8 with label 9 and arrow 10, level list 39 with labels 40 to 43, "
                  "name entry 30, search 32, end search 31, refresh 37, rows in 28 from template 45, paging 33, 35, "
                  "36, buy 38, help 20 and 114), the sell page (bag sheet 57, sale slot 58, name 59, price 63, "
                  "count 66, total 72, durations 67 to 69, fee 76, sell 79, clear 80, help 81 and 116, balances 86 "
                  "and 89) and the shelf page (rows in 99 from template 106 with take-off 112, paging 103, 105, 104)")
    return write_args


def shop():
    label(20, (40, 24, 200, 40), 0, "商城", "0xffe9a0", 32)
    for i, (cid, title) in enumerate(((55, "热销"), (56, "绑元"), (57, "元宝"), (58, "金币"))):
        button(cid, (40 + 150 * i, 80, 140, 54), 0, title, "market_tab")
    panel(87, (30, 140, 780, 540), 0, "market_panel_scale9")
    add("touchsheet", 88, (40, 150, 760, 520))
    panel(39, (0, 0, 240, 150), 0, "market_panel_scale9", hidden=True)
    label(40, (10, 8, 220, 30), 39, "", "0xffffff", 22, 1)
    panel(41, (12, 46, 83, 83), 39)
    panel(42, (110, 52, 36, 36), 39, "shop_pic_texk", "1")
    label(43, (150, 56, 80, 30), 39, "", "0xffd84a", 22)
    button(44, (110, 96, 120, 44), 39, "购买", "market_btnS")
    for i, (cid, cap, pic) in enumerate(((27, "金币", "shop_pic_texj"), (28, "元宝", "shop_pic_texk"),
                                         (29, "绑元", "shop_pic_texbk"), (30, "绑金", "shop_pic_texbj"))):
        panel(90 + i, (830, 160 + 60 * i, 36, 36), 0, pic, "1")
        label(94 + i, (874, 162 + 60 * i, 70, 32), 0, cap, "0xffe9a0", 22)
        label(cid, (950, 162 + 60 * i, 160, 32), 0, "0", "0xffffff", 22)
    button(45, (850, 420, 200, 60), 0, "充值")
    button(51, (1040, 14, 60, 60), 0, "", "ui_base:btn_close", "1,21")
    panel(68, (300, 120, 560, 520), 0, "market_dialog_scale9", "#20,20,20,20", hidden=True)
    button(70, (490, 10, 60, 60), 68, "", "ui_base:btn_close", "1,21")
    panel(71, (238, 40, 83, 83), 68, "shop_tex_h", "1")
    label(72, (80, 136, 400, 34), 68, "", "0xffffff", 24, 1)
    # Minus and plus take the small square button's picture, one gap either
    # side of the count.
    button(76, (125, 202, 50, 50), 68, "-", "market_help")
    edit(83, (200, 202, 160, 50), 68)
    button(77, (385, 202, 50, 50), 68, "+", "market_help")
    # The track fills up to the chosen count: its trough, drawn under it (a
    # lower id), shows the whole length.
    panel(79, (80, 290, 400, 24), 68, "market_field_scale9", "#10,10,10,10")
    add("progressbar", 80, (80, 290, 400, 24), 68, bgimageurl="vip_pbar", bgimageidx="1,2,3")
    button(81, (460, 282, 40, 40), 68, "", "shop_thumb", "1")
    panel(86, (180, 350, 200, 40), 68)
    label(89, (0, 4, 80, 32), 86, "总价", "0xffe9a0", 22)
    panel(84, (80, 2, 36, 36), 86, "shop_pic_texk", "1")
    label(85, (120, 4, 80, 32), 86, "0", "0xffd84a", 24)
    button(82, (200, 430, 160, 56), 68, "购买")
    return ("shopdialog", (133, 44, 1100, 680), "the shop: tabs 55 to 58, the grid sheet 88 with the cell template "
            "39 (name 40, slot holder 41, currency 42, price 43, buy 44), balances 27 to 30, top-up 45, close 51 and "
            "the buy panel 68 (close 70, slot 71, name 72, minus 76, entry 83, plus 77, track 80 with thumb 81, "
            "price line 86 with currency 84 and total 85, buy 82)", False)


def treasure():
    # The showcases and the draws above, the tab with the draw log and the
    # warehouse across the dialog's width below: the warehouse grid's eleven
    # columns, 93 apart (1021 wide), fit its sheet whole.
    label(10, (40, 20, 300, 44), 0, "藏宝阁", "0xffe9a0", 32)
    button(113, (1040, 14, 60, 60), 0, "", "ui_base:btn_close", "1,21")
    # Each showcase's slots are laid from its holder's corner: the holders
    # (21, 22) are bare and stand inside a frame of their own (131, 132), so
    # no slot covers a border.
    panel(131, (34, 70, 212, 312), 0, "market_panel_scale9")
    panel(132, (254, 70, 212, 312), 0, "market_panel_scale9")
    panel(21, (49, 84, 182, 284))
    panel(22, (269, 84, 182, 284))
    label(38, (500, 84, 90, 30), 0, "元宝", "0xffe9a0", 22)
    label(40, (590, 84, 150, 30), 0, "0", "0xffffff", 22)
    label(39, (750, 84, 90, 30), 0, "积分", "0xffe9a0", 22)
    label(41, (840, 84, 150, 30), 0, "0", "0xffffff", 22)
    for i, (draw, left, right) in enumerate(((24, 27, 30), (25, 28, 31), (26, 29, 35))):
        y = 130 + 72 * i
        label(left, (500, y + 10, 150, 30), 0, "", "0xffffff", 22)
        button(draw, (650, y, 150, 56), 0, ("抽一次", "抽五次", "抽十次")[i])
        label(right, (810, y + 10, 110, 30), 0, "", "0xffd84a", 22)
    add("checkbox", 121, (500, 346, 300, 32), title="抽奖前确认", titlecolor="0xe9e4c5", fontsize=20,
        bgimageurl="checkbox", bgimageidx="1,11,21,31")
    button(37, (930, 130, 150, 56), 0, "充值")
    button(107, (930, 202, 150, 56), 0, "积分兑换")
    add("tab", 111, (25, 384, 1050, 306))
    add("tabbutton", 112, (10, 0, 140, 50), 111, tabidx=0, title="抽奖记录", titlecolor="0xfff2c0", fontsize=22,
        bgimageurl="market_tab", bgimageidx="1,21")
    add("tabbutton", 114, (160, 0, 140, 50), 111, tabidx=1, title="藏宝仓库", titlecolor="0xfff2c0", fontsize=22,
        bgimageurl="market_tab", bgimageidx="1,21")
    panel(115, (0, 56, 1050, 250), 111, "market_panel_scale9", tabidx=0)
    add("listbox", 88, (10, 10, 500, 230), 115)
    panel(89, (0, 0, 500, 28), 88, hidden=True)
    label(90, (0, 0, 100, 28), 89, "", "0xffffff", 20)
    label(92, (100, 0, 300, 28), 89, "", "0xffffff", 20)
    add("listbox", 93, (530, 10, 500, 230), 115)
    panel(94, (0, 0, 500, 28), 93, hidden=True)
    label(95, (0, 0, 150, 28), 94, "", "0xffe9a0", 20)
    label(96, (150, 0, 100, 28), 94, "", "0xffffff", 20)
    label(97, (250, 0, 250, 28), 94, "", "0xffffff", 20)
    # the grid inside the plate's 12-unit border
    panel(116, (0, 56, 1050, 250), 111, "market_panel_scale9", tabidx=1)
    add("touchsheet", 80, (14, 14, 1022, 176), 116)
    button(77, (690, 192, 150, 54), 116, "领取选中")
    button(78, (870, 192, 150, 54), 116, "全部领取")
    add("animation", 79, (150, 126, 200, 200), bgimageurl="treasure_anim", bgimageidx="1")
    return ("treasuredialog", (133, 44, 1100, 700), "the treasure lottery: showcases 21 and 22, the draw buttons 24 to "
            "26 with their texts 27 to 31 and 35, check box 121, yuanbao 40 and points 41, top-up 37, exchange 107, "
            "close 113, tab 111 across the width with the draw log 88 (template 89), the records 93 (template 94) and "
            "the warehouse sheet 80 (eleven columns 93 apart) with claims 77 and 78, animation 79", False)


def exchange():
    label(10, (40, 20, 300, 44), 0, "积分兑换", "0xffe9a0", 32)
    button(50, (1040, 14, 60, 60), 0, "", "ui_base:btn_close", "1,21")
    for i, title in enumerate(("武器", "衣服", "首饰", "其他", "道具")):
        button(31 + i, (40 + 132 * i, 80, 126, 50), 0, title, "market_kindS")
    add("listbox", 8, (40, 140, 660, 520))
    panel(25, (0, 0, 660, 112), 8, "market_panel_scale9", hidden=True)
    panel(26, (14, 14, 83, 83), 25)
    label(27, (110, 16, 300, 30), 25, "", "0xffffff", 22)
    label(42, (110, 60, 360, 30), 25, "", "0xffffff", 20)
    button(29, (500, 30, 130, 52), 25, "兑换")
    label(60, (500, 42, 130, 30), 25, "积分不足", "0x999999", 20, 1)
    label(20, (730, 90, 120, 30), 0, "我的积分", "0xffe9a0", 22)
    label(21, (860, 90, 150, 30), 0, "0", "0xffd84a", 22)
    label(22, (730, 140, 340, 200), 0, "", "0xffffff", 18)
    add("listbox", 43, (730, 360, 340, 220))
    panel(44, (0, 0, 340, 30), 43, hidden=True)
    label(47, (0, 0, 110, 30), 44, "", "0xffe9a0", 18)
    label(46, (110, 0, 80, 30), 44, "", "0xffffff", 18)
    label(45, (190, 0, 150, 30), 44, "", "0xffffff", 18)
    button(23, (830, 600, 170, 56), 0, "藏宝阁")
    return ("treasure2dialog", (133, 44, 1100, 700), "the points exchange: tabs 31 to 35, entries 8 (template 25: slot "
            "26, name 27, cost 42, exchange 29, note 60), points 21, rules 22, records 43 (template 44: name 47, word "
            "46, item 45), lottery 23, close 50", False)


def vip():
    add("tab", 1, (0, 0, 1100, 700))
    add("tabbutton", 2, (40, 20, 150, 54), 1, tabidx=0, title="VIP奖励", titlecolor="0xfff2c0", fontsize=22,
        bgimageurl="market_tab", bgimageidx="1,21")
    add("tabbutton", 3, (200, 20, 150, 54), 1, tabidx=1, title="VIP特权", titlecolor="0xfff2c0", fontsize=22,
        bgimageurl="market_tab", bgimageidx="1,21")
    panel(4, (0, 80, 1100, 620), 1, tabidx=0)
    label(13, (40, 10, 120, 40), 4, "当前VIP", "0xffe9a0", 24)
    panel(14, (170, 0, 44, 56), 4, "vip_numH_0", "")
    label(15, (240, 14, 320, 30), 4, "", "0xffffff", 22)
    panel(47, (570, 0, 200, 56), 4)
    label(49, (0, 14, 80, 30), 47, "下一级", "0xffe9a0", 22)
    panel(48, (90, 0, 44, 56), 47, "vip_numH_1", "")
    panel(7, (40, 70, 700, 24), 4, "market_field_scale9", "#10,10,10,10")  # the bar's track, drawn under it (a lower id)
    add("progressbar", 16, (40, 70, 700, 24), 4, bgimageurl="vip_pbar", bgimageidx="1,2,3")
    label(17, (760, 66, 200, 30), 4, "0/100", "0xffffff", 22)
    button(18, (900, 0, 160, 56), 4, "充值")
    for i, cid in enumerate((25, 26, 27)):
        panel(cid, (60 + 230 * i, 120, 200, 240), 4, "vip_lvbg1_%d" % (i + 1), "")
    button(19, (20, 220, 50, 40), 4, "", "vip_LBbtn", "1")
    button(20, (760, 220, 50, 40), 4, "", "vip_Rbtn", "1")
    panel(74, (840, 120, 220, 80), 4)
    panel(22, (88, 10, 44, 56), 74, "vip_numH_1_1", "")
    panel(12, (60, 390, 800, 100), 4)
    button(24, (880, 410, 170, 56), 4, "领取", "vip_btn", "1,21")
    label(42, (880, 480, 200, 30), 4, "领取双倍经验", "0x66ff66", 22)
    panel(5, (0, 80, 1100, 620), 1, tabidx=1)
    for i, cid in enumerate((56, 57, 59)):
        label(cid, (300 + 272 * i, 6, 260, 30), 5, "", "0xffe9a0", 24, 1)
    panel(39, (20, 40, 1080, 560), 5)
    panel(33, (0, 0, 267, 560), 5, "market_panel_scale9", hidden=True)
    panel(35, (0, 0, 267, 560), 33, "market_field_scale9", "#10,10,10,10")
    panel(37, (0, 0, 267, 560), 33)
    button(6, (1040, 14, 60, 60), 0, "", "ui_base:btn_close", "1,21")
    return ("vip", (133, 44, 1100, 700), "the VIP dialog: tab 1 (buttons 2, 3) with the reward page (level 14, the "
            "remaining experience 15, next level 47 and 48, bar 16 on its track 91 with text 17, top-up 18, pictures 25 to 27, arrows "
            "19 and 20, browsed level 22 in 74, rewards 12, claim 24, double experience 42) and the privilege page "
            "(titles 56, 57, 59, columns in 39 from template 33 with mark 35 and cells 37)", False)


def gifts():
    button(1, (820, 10, 60, 60), 0, "", "ui_base:btn_close", "1,21")
    panel(2, (230, 10, 420, 70), 0)
    panel(3, (0, 80, 900, 440), 0, hidden=True)
    label(6, (40, 10, 820, 40), 3, "首次充值任意金额即可领取豪华大礼", "0xffe9a0", 26, 1)
    panel(7, (140, 100, 640, 100), 3)
    button(9, (360, 300, 180, 60), 3, "前往充值")
    button(10, (360, 300, 180, 60), 3, "领取")
    panel(4, (0, 80, 900, 440), 0, hidden=True)
    panel(12, (0, 0, 900, 70), 4)
    panel(19, (310, 0, 280, 60), 4)
    label(18, (200, 80, 500, 34), 4, "", "0xffffff", 24, 1)
    panel(14, (140, 130, 640, 100), 4)
    button(16, (360, 300, 180, 60), 4, "前往充值")
    button(17, (360, 300, 180, 60), 4, "领取")
    label(20, (360, 370, 180, 30), 4, "", "0xffffff", 22)
    return ("firstAndDailyTopUp", (233, 114, 900, 540), "the first and daily top-up gifts: close 1, title 2, the "
            "first page 3 (gift row 7, top-up 9, claim 10) and the daily page 4 (width reference 12, amount 19, value "
            "18, gift row 14, top-up 16, claim 17, missing 20)", False)


def membership():
    panel(2, (17, 52, 1075, 604), 0, "market_field_scale9", "#10,10,10,10")
    label(3, (40, 320, 1030, 40), 0, "", "0xff8866", 24, 1)
    label(1, (40, 10, 400, 36), 0, "会员中心", "0xffe9a0", 28)
    return ("vvVip", (133, 40, 1110, 680), "the membership page: the web view's frame 2 at 17, 52 (1075 by about "
            "604) and the error text 3", True)


def draw(out):
    for make in (consign, shop, treasure, exchange, vip, gifts, membership):
        write(out, *make())

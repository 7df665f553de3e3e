"""The layouts of the activity calendar for a 1366 x 768 stage: "activeDialog"
(the calendar), "activityDetail" (a row's detail) and "activeTipDialog" (the
tip of an open timed activity), and the open-server hub's. Writes
activeDialog.Xml, activityDetail.Xml, activeTipDialog.Xml and
yunOpenSerdialog.Xml.

The calendar: tab buttons 10 (daily), 11 (timed), 12 (recycle) with the red
dots 13 (timed) and 14 (recycle); the tab pages 20, 22, 24 holding the
scrolling sheets 21, 23, 25; the row template 30 (icon holder 31, name 32,
time 33, liveness 34, status box 35 with status label 36, join button 37),
the recycle row template 40 (head 41, name picture 42, description 43, enter
button 44), the award cell template 50 (slot holder 51, threshold label 52,
claim tap area 53 under the glow animation 54); the liveness bar panel 60 (trough 58, bar 61, value label
62) and the recycle bar panel 63 (trough 59, bar 64, value label 65); the
close button 66. A built dialog stacks a parent's children by ascending id,
so what lies over another part has the higher id.
Templates are hidden: the calendar copies them.

"yunOpenSerdialog" (the open-server hub, yunOpenSerdialog.Xml). The frame: the tab sheet 5 with its tab template 7 (caption button 8, red
dot 9), the title banner 11, the description box 12 (text 13, time line 14),
the countdown box 15 (caption 16, time 17) and the close button 18. Each
kind's page is the panel its table row names (101 gift bags, 102 boss kill,
103 the competition lists of kinds 3 to 6, 107 castle siege, 110 fund, 111
turntable, 112 finance, 108 consume snatch, 109 consume rank); the parts of each page carry the ids the hub uses.
Row templates are hidden: the hub copies them."""

import os
from xml.sax.saxutils import quoteattr

PAGE = (290, 244, 770, 400)
_items = []


def add(kind, cid, rect, parent=0, hidden=False, **attrs):
    a = {"type": kind, "id": str(cid), "rect": ",".join(str(int(v)) for v in rect)}
    if parent:
        a["parentid"] = str(parent)
    if hidden:
        a["visible"] = "1"  # the layout flag hides the control
    for k, v in attrs.items():
        a[k] = str(v)
    _items.append(a)


def panel(cid, rect, parent=0, pic=None, idx="#12,12,12,12", hidden=False):
    a = {"bgimageurl": pic, "bgimageidx": idx} if pic else {}
    add("panel", cid, rect, parent, hidden, **a)


def button(cid, rect, parent=0, title="", pic="active_btn", idx="1,21", size=24, hidden=False):
    a = {"bgimageurl": pic, "bgimageidx": idx, "titlecolor": "0xffffcc", "fontsize": size}
    if title:
        a["title"] = title
    add("button", cid, rect, parent, hidden, **a)


def label(cid, rect, parent=0, title="", color="0xffffff", size=22, loc=2):
    add("label", cid, rect, parent, title=title, titlecolor=color, fontsize=size, labeltextloc=loc)


def ybutton(cid, rect, parent=0, title="", pic="yunOpen_btn", idx="1,21", size=22, hidden=False):
    button(cid, rect, parent, title, pic, idx, size, hidden)


def mark(cid, rect, parent, text, colour):
    panel(cid, rect, parent, "yunOpen_mark", "1")
    label(cid + 1000, (0, 8, rect[2], 30), cid, text, colour, 20, 0)


def hub_frame():
    label(1, (400, 14, 300, 44), 0, "开服活动", "0xffe9a0", 32, 0)
    add("touchsheet", 5, (20, 70, 240, 570), touchstyle=2)
    panel(7, (20, 70, 230, 74), 0, hidden=True)
    ybutton(8, (0, 0, 230, 70), 7, "", "yunOpen_cellbtn", "1,21", 26)
    panel(9, (200, 4, 24, 24), 7, "yunOpen_reddot", "1")
    panel(11, (290, 70, 760, 60), 0, "yunOpen_title", "1")
    panel(12, (290, 134, 760, 70), 0, "yunOpen_panel_scale9")
    label(13, (12, 4, 736, 40), 12, "", "0xffffff", 20)
    label(14, (12, 42, 736, 26), 12, "", "0x7cff7c", 18)
    panel(15, (290, 206, 760, 34))
    label(16, (0, 0, 140, 34), 15, "剩余时间：", "0xffe9a0", 22)
    label(17, (140, 0, 400, 34), 15, "", "0x7cff7c", 22)
    ybutton(18, (1046, 6, 48, 48), 0, "X", "yunOpen_close", "1,21", 22)


def gift_bags():
    panel(101, PAGE, hidden=True)
    for i, (tab, sub, awards) in enumerate(((20, 29, 156), (21, 30, 157), (22, 31, 158), (23, 32, 159))):
        ybutton(tab, (0, i * 60, 150, 52), 101, "礼包%d" % (i + 1), "yunOpen_tab", "1,21", 22)
        panel(sub, (170, 0, 600, 240), 101, "yunOpen_cell_scale9", hidden=i != 0)
        panel(awards, (0, 0, 400, 190), sub)
    label(26, (170, 250, 300, 40), 101, "", "0xffe9a0", 22)
    # The bag's picture, at its own offset from this point: over the bag
    # pages (an id above theirs), clear of the buy button.
    panel(33, (520, 250, 0, 0), 101)
    panel(25, (0, 0, 120, 120), 33)
    ybutton(24, (610, 330, 150, 52), 101, "购买")


def competition():
    panel(103, PAGE, hidden=True)
    label(125, (0, 0, 400, 36), 103, "", "0xffe9a0", 26)
    label(124, (420, 4, 350, 30), 103, "等级达到目标即可领取", "0xdddddd", 20)
    panel(121, (0, 40, 400, 44), 103)
    ybutton(122, (0, 0, 190, 44), 121, "达标", "yunOpen_tab", "1,21", 22)
    ybutton(123, (200, 0, 190, 44), 121, "排名", "yunOpen_tab", "1,21", 22)
    label(126, (420, 46, 150, 30), 103, "", "0xffe9a0", 20)
    label(127, (570, 46, 100, 30), 103, "", "0x7cff7c", 20)
    label(128, (680, 46, 90, 30), 103, "", "0x7cff7c", 20)
    # The competition list: a list box, rows of 109.
    add("listbox", 130, (0, 90, 770, 310), 103)
    # One row template serves the four list types: their parts share ids.
    for t in (131,):
        panel(t, (0, 0, 760, 105), 103, "yunOpen_cell_scale9", hidden=True)
        panel(140, (10, 11, 82, 82), t)
        label(141, (100, 14, 200, 30), t, "", "0xffe9a0", 20)
        panel(142, (200, 10, 400, 85), t)
        ybutton(143, (610, 30, 130, 46), t, "领取", "yunOpen_btn1", "1,21", 20)
        mark(144, (610, 30, 130, 46), t, "未达成", "0x999999")
        mark(145, (610, 30, 130, 46), t, "已领取", "0x7cff7c")
        ybutton(146, (610, 30, 130, 46), t, "前往", "yunOpen_btn1", "1,21", 20)
        panel(147, (10, 11, 82, 82), t)
        label(148, (100, 14, 100, 30), t, "", "0xffe9a0", 18)
    panel(120, (0, 90, 770, 310), 103, "yunOpen_panel_scale9", hidden=True)
    for i, ids in enumerate(((392, 398, 401, 404, 407), (393, 399, 402, 405, 408), (394, 400, 403, 406, 410))):
        bg, awards, name, claim, claimed = ids
        panel(bg, (0, i * 96, 770, 92), 120, "yunOpen_cell_scale9")
        label(name, (10, 30, 140, 30), bg, "", "0xffe9a0", 20)
        panel(awards, (160, 4, 400, 83), bg)
        ybutton(claim, (610, 22, 130, 46), bg, "领取", "yunOpen_btn1", "1,21", 20)
        label(claimed, (610, 30, 130, 30), bg, "已领取", "0x7cff7c", 20, 0)
    label(129, (0, 290, 770, 20), 120, "", "0xdddddd", 16)


def siege():
    panel(107, PAGE, hidden=True)
    label(312, (0, 0, 770, 36), 107, "攻城胜利方城主可领取", "0xffe9a0", 24, 0)
    panel(310, (100, 50, 570, 200), 107)
    ybutton(311, (310, 300, 150, 52), 107, "领取")


def fund():
    panel(110, PAGE, hidden=True)
    panel(250, (0, 0, 770, 120), 110, "yunOpen_panel_scale9")
    label(265, (20, 10, 730, 40), 250, "", "0xffe9a0", 24)
    label(266, (20, 60, 730, 40), 250, "", "0xdddddd", 20)
    panel(251, (0, 0, 770, 120), 110, "yunOpen_panel_scale9", hidden=True)
    label(267, (20, 10, 730, 40), 251, "", "0xffe9a0", 24)
    label(268, (20, 60, 730, 40), 251, "", "0xdddddd", 20)
    panel(262, (0, 136, 148, 128), 110, "yunOpen_frame", "1", hidden=True)
    for i in range(5):
        pid = 253 + i
        panel(pid, (10 + i * 152, 140, 140, 120), 110, "yunOpen_cell_scale9")
        label(pid + 1000, (0, 40, 140, 40), pid, "第%d档" % (i + 1), "0xffe9a0", 22, 0)
    panel(263, (0, 270, 200, 40), 110)
    panel(264, (210, 270, 200, 40), 110)
    label(260, (0, 330, 200, 30), 110, "", "0xffd27a", 20)
    label(261, (210, 330, 200, 30), 110, "", "0xffd27a", 20)
    ybutton(252, (610, 280, 150, 52), 110, "前往充值")
    ybutton(258, (610, 340, 150, 52), 110, "投资")
    ybutton(259, (440, 340, 150, 52), 110, "领取")


def turntable():
    panel(111, PAGE, hidden=True)
    # Children stack by ascending id once the dialog is built: the wheel's
    # id lies below the pointer's.
    panel(279, (0, 0, 300, 300), 111, "yunOpen_wheel", "1")
    panel(293, (132, 80, 36, 140), 111, "yunOpen_pointer", "1")
    label(280, (320, 0, 440, 36), 111, "", "0xffe9a0", 26)
    label(281, (320, 40, 440, 60), 111, "", "0xdddddd", 18)
    # The record list: a list box on its framed panel, rows of 26.
    panel(282, (320, 104, 440, 136), 111, "yunOpen_panel_scale9")
    add("listbox", 296, (6, 4, 428, 128), 282)
    panel(283, (0, 0, 428, 26), 111, hidden=True)
    label(297, (0, 0, 428, 26), 283, "", "0xffffff", 18)
    add("edit", 284, (320, 250, 150, 46), 111, title="0", titlecolor="0xffffff", fontsize="22",
        bgimageurl="yunOpen_panel_scale9", bgimageidx="#12,12,12,12")
    # The turn button takes the wider button look when it can be used.
    ybutton(287, (480, 250, 130, 46), 111, "转动", "yunOpen_btn1", "1,21", 22)
    ybutton(288, (640, 250, 130, 46), 111, "充值", "yunOpen_btn1", "1,21", 22)
    label(285, (320, 306, 200, 30), 111, "", "0x7cff7c", 20)
    label(286, (520, 306, 240, 30), 111, "", "0xffd27a", 20)
    ybutton(289, (0, 320, 120, 40), 111, "说明", "yunOpen_btn1", "1,21", 20)
    # The description lies over the whole page: the page's last id.
    panel(299, (0, 0, 770, 300), 111, "yunOpen_panel_scale9", hidden=True)
    # The first-turn and later-turn notes: panels, one of them shown.
    for note, text in ((291, "首次转动"), (292, "再次转动")):
        panel(note, (130, 326, 180, 30), 111)
        label(note + 1000, (0, 0, 180, 30), note, text, "0xffe9a0", 18)


def finance():
    panel(112, PAGE, hidden=True)
    label(300, (0, 6, 560, 36), 112, "", "0xffe9a0", 24)
    ybutton(301, (610, 0, 150, 48), 112, "投资")
    # The finance list: a list box, rows of 109.
    add("listbox", 302, (0, 56, 770, 340), 112)
    panel(303, (0, 0, 760, 105), 112, "yunOpen_cell_scale9", hidden=True)
    label(304, (20, 34, 220, 36), 303, "", "0xffd27a", 22)
    label(305, (260, 34, 220, 36), 303, "", "0x7cff7c", 22)
    ybutton(306, (610, 30, 130, 46), 303, "领取", "yunOpen_btn1", "1,21", 20)
    mark(307, (610, 30, 130, 46), 303, "未到期", "0x999999")
    mark(308, (610, 30, 130, 46), 303, "已领取", "0x7cff7c")


def boss():
    panel(102, PAGE, hidden=True)
    label(323, (0, 0, 385, 36), 102, "", "0xffe9a0", 24, 0)
    for j in range(4):
        slot = 330 + j
        panel(slot, (40 + j * 172, 44, 160, 190), 102, "yunOpen_cell_scale9")
        panel(340 + j, (20, 10, 120, 120), slot)
        label(344 + j, (20, 60, 120, 30), slot, "未击杀", "0xff3300", 20, 0)
        label(348 + j, (0, 146, 160, 30), slot, "", "0xffe9a0", 20, 0)
    ybutton(325, (0, 110, 36, 90), 102, "<", "yunOpen_btn1", "1", 22)
    ybutton(326, (734, 110, 36, 90), 102, ">", "yunOpen_btn1", "1", 22)
    label(324, (0, 246, 200, 30), 102, "", "0xffe9a0", 22)
    panel(322, (0, 282, 560, 85), 102)
    ybutton(321, (610, 300, 130, 46), 102, "领取", "yunOpen_btn1", "1,21", 20)


def snatch():
    panel(108, PAGE, hidden=True)
    for i, tab in enumerate((194, 196, 197)):
        ybutton(tab, (i * 160, 0, 150, 44), 108, "第%d期" % (i + 1), "yunOpen_tab", "1,21", 20)
    label(364, (500, 6, 270, 30), 108, "", "0xff3300", 20)
    label(365, (500, 6, 110, 30), 108, "剩余时间：", "0xffe9a0", 20)
    label(366, (610, 6, 160, 30), 108, "", "0x7cff7c", 20)
    # The snatch sheet: the cells scroll in it.
    add("touchsheet", 361, (0, 50, 770, 300), 108, touchstyle=2)
    panel(360, (0, 0, 760, 105), 108, "yunOpen_cell_scale9", hidden=True)
    panel(367, (10, 10, 120, 40), 360)
    label(368, (0, 0, 120, 40), 367, "", "0xffe9a0", 26, 0)
    label(369, (10, 60, 120, 30), 360, "", "0xffffff", 18, 0)
    panel(374, (150, 10, 420, 85), 360)
    label(375, (610, 36, 130, 30), 360, "已领取", "0x7cff7c", 20, 0)
    ybutton(376, (610, 30, 130, 46), 360, "领取", "yunOpen_btn1", "1,21", 20)
    label(378, (0, 360, 120, 30), 108, "我的排名：", "0xffe9a0", 20)
    label(362, (120, 360, 120, 30), 108, "", "0x7cff7c", 20)
    label(379, (260, 360, 120, 30), 108, "我的消费：", "0xffe9a0", 20)
    label(363, (380, 360, 120, 30), 108, "", "0x7cff7c", 20)


def consume_rank():
    panel(109, PAGE, hidden=True)
    for i, (awards, name, claim, claimed) in enumerate(((222, 225, 228, 370), (223, 226, 229, 371), (224, 227, 240, 372))):
        row = 380 + i
        panel(row, (0, i * 96, 770, 92), 109, "yunOpen_cell_scale9")
        label(name, (10, 30, 140, 30), row, "", "0xffe9a0", 20)
        panel(awards, (160, 4, 400, 83), row)
        ybutton(claim, (610, 22, 130, 46), row, "领取", "yunOpen_btn1", "1,21", 20)
        label(claimed, (610, 30, 130, 30), row, "已领取", "0x7cff7c", 20, 0)
    label(383, (0, 300, 120, 30), 109, "我的排名：", "0xffe9a0", 20)
    label(373, (120, 300, 120, 30), 109, "", "0x7cff7c", 20)
    label(377, (0, 336, 770, 40), 109, "", "0xdddddd", 16)



def calendar_layout():
    # The title beside the tabs, between the last tab and the close button.
    label(1, (610, 24, 410, 56), 0, "每日活动", "0xffe9a0", 32, 0)
    for i, (cid, text) in enumerate(((10, "日常活动"), (11, "限时活动"), (12, "每日回收"))):
        button(cid, (30 + i * 190, 24, 180, 56), 0, text, "active_tab", "1,21", 24)
    panel(13, (364, 20, 24, 24), 0, "active_reddot", "1")
    panel(14, (554, 20, 24, 24), 0, "active_reddot", "1")
    for page, sheet in ((20, 21), (22, 23), (24, 25)):
        panel(page, (20, 86, 1060, 370), 0, "active_panel_scale9")
        add("touchsheet", sheet, (0, 4, 1060, 362), page, touchstyle=2)
    panel(30, (0, 0, 520, 116), 0, "active_row_scale9", hidden=True)
    panel(31, (12, 17, 82, 82), 30)
    label(32, (108, 12, 200, 30), 30, "", "0xffe9a0", 22)
    label(33, (108, 46, 200, 28), 30, "", "0x7cff7c", 20)
    label(34, (108, 78, 200, 28), 30, "", "0xdddddd", 18)
    panel(35, (300, 20, 210, 40), 30)
    label(36, (0, 6, 200, 30), 35, "", "0x999999", 20)
    button(37, (380, 60, 120, 44), 30, "参加", "active_join", "1,21", 22)
    panel(40, (0, 0, 1010, 134), 0, "active_recycle_scale9", hidden=True)
    panel(41, (14, 12, 110, 110), 40)
    panel(42, (150, 14, 160, 40), 40)
    label(43, (150, 64, 640, 56), 40, "", "0xdddddd", 20)
    button(44, (830, 42, 150, 50), 40, "", "active_btn1", "1", 24)
    panel(50, (0, 0, 82, 108), 0, hidden=True)
    panel(51, (0, 0, 82, 82), 50)
    label(52, (-20, 86, 122, 22), 50, "", "0xffe9a0", 18, 0)
    button(53, (-4, -4, 90, 90), 50, "", "active_glowtap", "1", 20)
    # The glow is drawn over the tap area and lets taps through to it.
    add("animation", 54, (-4, -4, 90, 90), 50, True, bgimageurl="active_glow", bgimageidx="8", delay="100")
    # Each bar's trough takes an id below the bar's, so the bar is stacked over it.
    for bar_panel, trough, bar, value in ((60, 58, 61, 62), (63, 59, 64, 65)):
        panel(bar_panel, (20, 560, 1060, 60))
        panel(trough, (116, 16, 888, 30), bar_panel, "active_barbg_scale9", "#10,10,10,10")
        add("progressbar", bar, (120, 20, 880, 22), bar_panel, bgimageurl="active_bar_scale9",
            bgimageidx="#8,8,8,8")
        label(value, (0, 14, 110, 30), bar_panel, "", "0xffe9a0", 20, 0)
    button(66, (1040, 6, 48, 48), 0, "X", "active_close", "1,21", 22)


def detail_layout():
    label(1, (30, 20, 240, 34), 0, "", "0xffe9a0", 26)
    label(2, (300, 24, 160, 30), 0, "", "0x7cff7c", 22)
    panel(3, (30, 66, 82, 82))
    panel(10, (130, 66, 440, 40))
    label(11, (0, 0, 440, 34), 10, "", "0xffffff", 20)
    panel(12, (130, 108, 440, 40))
    label(13, (0, 0, 440, 34), 12, "", "0xffffff", 20)
    panel(14, (30, 160, 540, 40))
    label(15, (0, 0, 540, 30), 14, "", "0xdddddd", 20)
    panel(16, (30, 230, 540, 200))
    label(17, (0, 0, 540, 30), 16, "", "0xffe9a0", 20)
    panel(18, (0, 40, 540, 100), 16)
    panel(19, (0, 0, 82, 82), 0, "main_item", "1", hidden=True)


def tip_layout():
    label(1, (30, 24, 300, 34), 0, "", "0xffe9a0", 26)
    label(2, (30, 66, 440, 80), 0, "", "0xdddddd", 20)
    panel(3, (20, 150, 460, 90))
    panel(4, (0, 0, 82, 82), 3)
    button(5, (270, 262, 150, 50), 0, "立即参加", "active_btn1", "1,21", 22)
    button(6, (80, 262, 150, 50), 0, "关闭", "active_btn1", "1,21", 22)


def write(out, name, comment, rect, atlas="ui_active", bg="active_bg_scale9", idx="#16,16,16,16"):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by activity_calendar.py: %s for a 1366 x 768 stage. -->" % comment,
             '<dialog rect="%d,%d,%d,%d" atlas="%s" bgimageurl="%s" bgimageidx="%s">' % (rect + (atlas, bg, idx)),
             "  <controls>"]
    for a in _items:
        lines.append("    <item %s/>" % " ".join("%s=%s" % (k, quoteattr(v)) for k, v in a.items()))
    lines += ["  </controls>", "</dialog>", ""]
    with open(os.path.join(out, name + ".Xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    del _items[:]


def draw(out):
    calendar_layout()
    write(out, "activeDialog", "the activity calendar", (133, 64, 1100, 640))
    detail_layout()
    write(out, "activityDetail", "an activity's detail", (383, 134, 600, 470))
    tip_layout()
    write(out, "activeTipDialog", "the tip of an open activity", (433, 214, 500, 340))
    hub_frame()
    gift_bags()
    boss()
    competition()
    snatch()
    consume_rank()
    siege()
    fund()
    turntable()
    finance()
    write(out, "yunOpenSerdialog", "the open-server hub", (133, 54, 1100, 660), "ui_yunopen", "yunOpen_bg_scale9",
          "#20,20,20,20")

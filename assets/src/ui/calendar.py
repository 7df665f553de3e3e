"""The layouts of the activity calendar for a 1366 x 768 stage: "activeDialog"
(the calendar), "activityDetail" (a row's detail) and "activeTipDialog" (the
tip of an open timed activity). Writes activeDialog.Xml, activityDetail.Xml
and activeTipDialog.Xml.

The calendar: tab buttons 10 (daily), 11 (timed), 12 (recycle) with the red
dots 13 (timed) and 14 (recycle); the tab pages 20, 22, 24 holding the
scrolling sheets 21, 23, 25; the row template 30 (icon holder 31, name 32,
time 33, liveness 34, status box 35 with status label 36, join button 37),
the recycle row template 40 (head 41, name picture 42, description 43, enter
button 44), the award cell template 50 (slot holder 51, threshold label 52,
claim glow 53); the liveness bar panel 60 (bar 61, value label 62) and the
recycle bar panel 63 (bar 64, value label 65); the close button 66.
Templates are hidden: the calendar copies them."""

import os
from xml.sax.saxutils import quoteattr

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


def calendar_layout():
    label(1, (400, 14, 300, 44), 0, "每日活动", "0xffe9a0", 32, 0)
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
    label(52, (-20, 82, 122, 24), 50, "", "0xffe9a0", 18, 0)
    button(53, (-4, -4, 90, 90), 50, "", "active_glow", "1", 20)
    for bar_panel, bar, value in ((60, 61, 62), (63, 64, 65)):
        panel(bar_panel, (20, 560, 1060, 60))
        panel(bar_panel + 100, (116, 16, 888, 30), bar_panel, "active_barbg_scale9", "#10,10,10,10")
        add("progressbar", bar, (120, 20, 880, 22), bar_panel, bgimageurl="active_bar_scale9",
            bgimageidx="#8,8,8,8")
        label(value, (0, 14, 110, 30), bar_panel, "", "0xffe9a0", 20, 0)
    button(66, (1040, 6, 48, 48), 0, "", "active_close", "1,21", 20)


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


def write(out, name, comment, rect, closebtn=False):
    close = ' closebtnimage="active_close" closebtnx="-10" closebtny="10"' if closebtn else ""
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by calendar.py: %s for a 1366 x 768 stage. -->" % comment,
             '<dialog rect="%d,%d,%d,%d" atlas="ui_active" bgimageurl="active_bg_scale9" bgimageidx="#16,16,16,16"%s>'
             % (rect + (close,)), "  <controls>"]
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

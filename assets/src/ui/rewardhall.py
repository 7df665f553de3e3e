"""The welfare hall's layout "rewardHall" for a 1366 x 768 stage. Writes
rewardHall.Xml.

The tab column is sheet 5 on the left with its tab template 7 (caption
button 8, red dot 9); the award frame template 10 holds one award slot. The
kinds' pages stand on the right, one panel per row of the hall table: 100
sign-in (calendar 101 with its cell template 102: day 103, today mark 104;
month pictures 105, count pictures 106, sign-in button 107, claim button
108, award row 109, day-count tabs 40 to 44), 200 online awards (text 201,
online time 202, values 203 and 204, spare labels 205 and 206, cells 207
with the cell template 208: state picture 209, glow 210, countdown 211,
claimed overlay 212, normal overlay 213; claim 214, week award 215), 300
login awards (background 301, cells 302 with the template 303: title 304,
name picture 305, button 306, line 307; award row 308, claim 309), 400
supreme gifts (picture 401, counts 402 and 403, buttons 404 and 405,
claimed panels 406 and 407), 500 offline experience (picture 501, time 502,
experience 503, button 504, mark 505) and 600 redeem code (picture 601,
code field 602, button 603). Templates are hidden: the hall copies them."""

import os
from xml.sax.saxutils import quoteattr

ATLAS = "ui_rewardhall"
RECT = (153, 44, 1060, 680)
PAGE = (280, 70, 760, 590)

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


def button(cid, rect, parent=0, title="", pic="rewardHall_btn2", idx="1", size=24, hidden=False):
    a = {"bgimageurl": pic, "bgimageidx": idx, "titlecolor": "0xffffcc", "fontsize": size}
    if title:
        a["title"] = title
    add("button", cid, rect, parent, hidden, **a)


def label(cid, rect, parent=0, title="", color="0xffffff", size=22, loc=2, hidden=False):
    add("label", cid, rect, parent, hidden, title=title, titlecolor=color, fontsize=size, labeltextloc=loc)


def layout():
    label(1, (380, 14, 300, 44), 0, "福利大厅", "0xffe9a0", 32, 0)
    add("touchsheet", 5, (20, 70, 240, 590))
    panel(7, (0, 0, 230, 74), 5, hidden=True)
    button(8, (0, 0, 230, 70), 7, "", "rewardHall_cellbtn", "1,21", 26)
    panel(9, (200, 4, 24, 24), 7, "rewardHall_reddot", "1")
    panel(10, (0, 0, 82, 82), 0, "rewardHall_awardFrame", "1", hidden=True)

    # 100 sign-in
    panel(100, PAGE)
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
        button(bid, (i * 104, 410, 100, 44), 100, "%d天" % days, "rewardHall_dayTab", "1,21", 22)
    panel(109, (0, 470, 520, 90), 100)
    button(107, (570, 414, 170, 56), 100, "签到")
    button(108, (570, 500, 170, 56), 100, "领取")

    # 200 online awards
    panel(200, PAGE)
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
    button(214, (190, 430, 170, 56), 200, "领取")
    button(215, (400, 430, 170, 56), 200, "周奖励")
    label(216, (400, 490, 170, 30), 200, "每周奖励", "0xffe9a0", 20, 0)
    label(217, (190, 490, 170, 30), 200, "在线奖励", "0xffe9a0", 20, 0)

    # 300 login awards
    panel(300, PAGE)
    panel(301, (0, 0, 760, 300), 300)
    panel(302, (0, 310, 760, 160), 300)
    panel(303, (0, 0, 106, 160), 302, hidden=True)
    label(304, (0, 0, 106, 28), 303, "", "0x81672c", 20, 0)
    button(306, (5, 32, 96, 96), 303, "", "rewardHall_login_btn", "1,21", 20)
    panel(305, (13, 132, 80, 26), 303, "rewardHall_login_name1", "1")
    panel(307, (100, 76, 16, 6), 303, "rewardHall_login_line", "1")
    panel(308, (0, 480, 560, 90), 300)
    button(309, (590, 496, 150, 50), 300, "领取", "rewardHall_btn1")

    # 400 supreme gifts
    panel(400, PAGE)
    panel(401, (0, 0, 760, 400), 400)
    for n, x in ((0, 0), (1, 380)):
        label(410 + n, (x + 60, 420, 100, 30), 400, "剩余：", "0xffe9a0", 22)
        label(402 + n, (x + 160, 420, 100, 30), 400, "", "0xffffff", 22)
        button(404 + n, (x + 115, 470, 150, 50), 400, "领取", "rewardHall_btn1")
        panel(406 + n, (x + 60, 460, 260, 80), 400, "rewardHall_got", "1", hidden=True)
        label(415 + n, (0, 0, 260, 80), 406 + n, "已领取", "0xaaaaaa", 26, 0)

    # 500 offline experience
    panel(500, PAGE)
    panel(501, (0, 0, 760, 380), 500)
    label(510, (100, 400, 130, 30), 500, "离线时间：", "0xffe9a0", 22)
    label(502, (230, 400, 300, 30), 500, "", "0xffffff", 22)
    label(511, (100, 440, 130, 30), 500, "离线经验：", "0xffe9a0", 22)
    label(503, (230, 440, 300, 30), 500, "", "0x7cff7c", 22)
    button(504, (305, 500, 150, 50), 500, "领取", "rewardHall_btn1")
    panel(505, (480, 490, 200, 70), 500, "rewardHall_got", "1", hidden=True)
    label(512, (0, 0, 200, 70), 505, "今日已领取", "0xaaaaaa", 22, 0)

    # 600 redeem code
    panel(600, PAGE)
    panel(601, (0, 0, 760, 380), 600)
    label(610, (180, 386, 400, 30), 600, "请输入兑换码", "0xffe9a0", 22, 0)
    add("edit", 602, (180, 420, 400, 50), 600, title="", titlecolor="0xffffff", fontsize="22",
        bgimageurl="rewardHall_panel_scale9", bgimageidx="#10,10,10,10")
    button(603, (305, 500, 150, 50), 600, "兑换", "rewardHall_btn1")


def write(out, name, comment):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by rewardhall.py: %s for a 1366 x 768 stage. -->" % comment,
             '<dialog rect="%d,%d,%d,%d" atlas="%s" bgimageurl="rewardHall_bg_scale9" bgimageidx="#20,20,20,20" '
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
    layout()
    write(out, "rewardHall", "the welfare hall")

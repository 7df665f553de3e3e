"""The HUD layout "control" for a 1366 x 768 stage: every control the HUD
wires, by its layout id. Writes control.Xml.

Placement: the player frame top left, the ping and the top icon bar top
right, the target frame top centre, the quest tabs under the player frame,
the joystick bottom left, the chat ticker bottom centre, the skill wheel and
the attack button bottom right, the launch buttons in a column on the right
with the strengthen and social menus opening beside them, the tip icons in
the middle, the notices centred above the middle."""

import os
from xml.sax.saxutils import quoteattr

W, H = 1366, 768
ATLAS = "ui_control"

_items = []


def add(kind, cid, rect, parent=0, **attrs):
    a = {"type": kind, "id": str(cid), "rect": ",".join(str(int(v)) for v in rect)}
    if parent:
        a["parentid"] = str(parent)
    for k, v in attrs.items():
        a[k] = str(v)
    _items.append(a)


def panel(cid, rect, parent=0, pic=None, idx="9", **a):
    if pic:
        a["bgimageurl"] = pic
        a["bgimageidx"] = idx
    add("panel", cid, rect, parent, **a)


def button(cid, rect, parent=0, title="", pic="control_btn", idx="1", size=20, **a):
    if pic:
        a["bgimageurl"] = pic
        a["bgimageidx"] = idx
    if title:
        a["title"] = title
        a["titlecolor"] = "0xfff2c0"
        a["fontsize"] = size
    add("button", cid, rect, parent, **a)


def label(cid, rect, parent=0, title="", color="0xffffff", size=20, loc=2, **a):
    add("label", cid, rect, parent, title=title, titlecolor=color, fontsize=size, labeltextloc=loc, **a)


def bar(cid, rect, parent=0, pic="control_expfill", **a):
    add("progressbar", cid, rect, parent, bgimageurl=pic, bgimageidx="9", **a)


def anim(cid, rect, parent=0, pic=None, frames="1", delay=100, **a):
    if pic:
        a["bgimageurl"] = pic
        a["bgimageidx"] = frames
    add("animation", cid, rect, parent, delay=delay, **a)


def layout():
    del _items[:]
    # ---- areas switched by the bare form (HidePanels) and the back button
    panel(3, (0, 0, W, 60))
    button(4, (10, 10, 120, 48), 3, "返回", pic="control_btn_wide")
    panel(6, (0, 0, 1, 1))
    panel(18, (0, 0, 1, 1))

    # ---- player frame, top left
    panel(1, (0, 0, 396, 140))
    panel(5, (0, 0, 396, 140), 1, "control_frame")
    # the portrait's plate the size of its face picture (96 square), so that
    # the level below it is not drawn over the plate's lower edge
    panel(44, (19, 12, 96, 96), 5, "control_portrait", "9")
    # the level under the portrait's picture (96 high), not under the picture
    label(64, (12, 108, 110, 26), 5, "1", "0xffe9a0", 20, 0)
    panel(367, (136, 14, 200, 34), 5)
    label(253, (136, 56, 250, 26), 5, "", "0xeadf9d", 18)
    bar(39, (136, 86, 250, 14), 5, "control_hpfill", hideshowtext="9")
    bar(40, (136, 106, 250, 14), 5, "control_mpfill", hideshowtext="9")
    panel(87, (0, 0, 1, 1), 5)

    # ---- HP and MP orbs beside the skill wheel; EXP bar along the bottom
    panel(382, (446, H - 104, 96, 96), 0, "control_orbframe", "9")
    anim(380, (6, 6, 84, 84), 382, "control_orb_hp", "1")
    panel(383, (546, H - 104, 96, 96), 0, "control_orbframe", "9")
    anim(381, (6, 6, 84, 84), 383, "control_orb_mp", "1")
    bar(86, (0, H - 8, W, 8), 0, "control_expfill")

    # ---- target frame, top centre, and its menu
    # left of the top icon area (from x 666), so that nothing lies over the portrait
    panel(148, (400, 48, 262, 96), 0, "control_frame")
    panel(149, (8, 8, 80, 80), 148, "control_portrait", "9")
    panel(150, (60, 60, 28, 28), 148, "control_reddot", "9")
    # the level left of the HP bar, inside the frame in all three looks
    label(151, (2, 28, 34, 24), 148, "", "0xffe9a0", 16, 0)
    label(153, (96, 10, 150, 28), 148, "", "0xffffff", 22)
    bar(152, (96, 46, 155, 16), 148, "control_hpfill")
    label(154, (96, 66, 152, 24), 148, "", "0xffffff", 16)

    # ---- ping display, top right
    panel(360, (W - 128, 4, 124, 30), 0, "control_frame")
    panel(361, (4, 2, 26, 26), 360, "control_wifi_1", "1")
    label(362, (36, 2, 80, 26), 360, "0", "0x00ff00", 20, 2)

    # ---- top icon bar area: left of the minimap, so that code 192's default
    # geometry (rightmost icon at x 630 + its width) ends before the minimap frame
    panel(155, (W - 180 - 730, 48, 730, 300))
    for cid in (280, 281, 368):
        panel(cid, (0, 0, 730, 300), 155)
    button(156, (W - 234, 96, 50, 50), 0, "", pic="main_actbtnl")
    anim(301, (0, 0, 96, 96), 155, "control_glow", "8", delay=120)
    # the info panel in the top icon area's place (86 wide, 174 with the alliance button)
    panel(79, (W - 86 - 172, 0, 86, 80))
    button(437, (88, 2, 80, 76), 79, "联盟", size=20)
    panel(438, (88 + 56, 2, 20, 20), 79, "control_reddot", "9")
    # the next-unlock notice left of the launch column (clear of it also when
    # the open bottom bar raises the column): level picture, feature icon, close
    panel(287, (W - 270, 350, 170, 100), 0, "control_frame")
    panel(356, (0, 4, 170, 30), 287)
    panel(290, (50, 30, 70, 70), 287)
    button(288, (138, 2, 30, 30), 287, "", pic="control_close")
    panel(325, (0, 0, 1, 1), 287)

    # ---- joystick, bottom left
    # (above the chat area, which takes the bottom 110 units at the left).
    # Before the quest tabs: the stick's touch area reaches up behind the
    # tabs' lower rows, and a tap on a row is the row's.
    panel(275, (0, H - 110 - 300, 300, 300))
    add("joystick", 19, (76, 82, 200, 200), 275, bgimageurl="control_joybase", bgimageidx="9",
        joybtnimage="control_joyknob", joybtnimageidx="1")
    panel(306, (230, 10, 80, 30), 275, "main_alert_safe", "1")

    # ---- quest tabs under the player frame; the task panel
    panel(21, (0, 150, 270, 280))
    panel(70, (0, 0, 226, 280), 21, "control_frame")
    # the tab's pages stand at its (0, 0), below its buttons, which stand
    # above it
    add("tab", 71, (4, 46, 214, 228), 70)
    for cid, idx, text in ((72, 0, "任务"), (73, 1, "变强")):
        add("tabbutton", cid, (4 + idx * 104, -40, 100, 36), 71, tabidx=idx, title=text, titlecolor="0xfff2c0",
            fontsize=20, bgimageurl="control_qtab", bgimageidx="1,21")
    # the quest tab template: the rows' list, the row template (title 75, body
    # 76, finish animation 257), the selection frame, the ring finish arrow and
    # the choice list (button template 403 in container 404); the rows' texts
    # end before the fold button 157 that lies over the tracker's right edge
    panel(77, (0, 0, 214, 228), 70)
    add("listbox", 386, (0, 0, 214, 228), 77)
    panel(74, (0, 0, 214, 100), 77)
    label(75, (8, 6, 176, 30), 74, "", "0xffe9a0", 20, 0)
    label(76, (8, 38, 176, 60), 74, "", "0xffffff", 17, 0)
    anim(257, (164, 50, 44, 44), 74, "control_questdone", "6", delay=80)
    panel(256, (0, 0, 232, 118), 77, "control_questsel", "9")
    panel(277, (170, 10, 40, 40), 77, "control_questarrow", "1")
    panel(402, (0, 0, 214, 228), 77, "control_frame")
    button(403, (7, 0, 200, 52), 402, "", pic="control_btn_wide")
    panel(404, (0, 4, 214, 224), 402)
    # the stronger guide's page (its rows scroll in touch sheet 244) and its
    # row template: a title and a wrapping body, one row each 100 units
    panel(78, (0, 0, 214, 228), 70)
    add("touchsheet", 244, (0, 0, 214, 228), 78)
    panel(108, (0, 0, 214, 96), 78, "control_frame")
    label(109, (8, 4, 176, 28), 108, "", "0xffe9a0", 20, 0)
    label(110, (8, 32, 176, 60), 108, "", "0xffffff", 17, 0)
    button(157, (188, 110, 30, 60), 21, "", pic="main_lTaskBtn")
    # the exit panel of event maps, right of the quest tabs
    panel(233, (280, 150, 110, 44))
    button(236, (0, 0, 110, 44), 233, "退出", pic="control_btn_wide", size=20)

    # ---- chat area, bottom left: the size switch and the voice buttons in a
    # column on its left, the ticker right of them; the HUD puts it on the
    # bottom edge and in the short size only its top 110 units are on the stage
    panel(274, (0, H - 260, 440, 263), 0, "control_chatbg")
    button(407, (1, 1, 70, 34), 274, "", pic="main_chat_arrowup")
    for i, cid in enumerate((408, 409, 410)):
        button(cid, (1, 37 + i * 74, 70, 70), 274, ("会", "队", "世")[i], pic="control_voice", size=22)
    add("listbox", 411, (76, 2, 362, 108), 274)
    panel(413, (0, 0, 362, 28), 274)
    label(414, (0, 0, 362, 28), 413, "", "0xffffff", 19, 0)
    panel(415, (W // 2 - 100, H // 2 - 100, 200, 200), 0, "control_frame")
    anim(418, (50, 30, 100, 100), 415)
    label(419, (50, 140, 100, 40), 415, "59", "0xffffff", 28, 0)
    button(51, (0, H - 150, 60, 36), 0, "聊天", pic="control_btn_wide", size=18)

    # ---- bottom bar: two halves and its centre button, the right block
    # (their holder 147 lies on the bottom edge: open the halves stand at y -91,
    # collapsed at y 38, below the stage)
    # The left half holds the launch row (排行 ... 寄售), off the map while the
    # bar is collapsed; it ends before the HP orb. The right half is an empty
    # holder (the MP orb stands where it would lie). The centre button's holder
    # puts it right of the orbs.
    panel(147, (0, H, W, 1))
    panel(145, (35, 38, 406, 84), 147, "control_bar_9", "9")
    panel(146, (574, 38, 1, 1), 147)
    panel(450, (300, H, 1, 1))
    panel(88, (350, -104, 50, 50), 450, "control_toggle", "1")

    # ---- skill wheel and attack button, bottom right; the hub (424) is the
    # wheel's centre, so that slot 0 sits at x -3 at home
    panel(7, (W - 340, H - 340, 330, 330))
    # (at x 159 for the 70-square slots: slot 0 still sits at x -3 at home)
    panel(424, (159, 220, 20, 20), 7)
    button(8, (112, 170, 120, 120), 7, "", pic="control_attack")
    for cid, (x, y) in ((427, (67, 210)), (428, (152, 125)), (429, (237, 210)), (430, (152, 295))):
        panel(cid, (x, y, 40, 40), 7, "control_hint", "9")
    panel(321, (-26, 200, 22, 44), 7, "control_slide", "1")
    # above the upper right slot, left of the launch column
    panel(322, (228, 18, 22, 44), 7, "control_slide", "1")
    button(12, (0, 0, 70, 70), 7, "", pic="control_skill")
    anim(138, (0, 0, 70, 70), 7)
    # raised: the HUD's construction collapses the bottom bar and lowers it
    panel(13, (W - 90, H - 492, 90, 420))

    # ---- launch buttons: a column on the right
    # (at x 10: clear of the skill wheel's upper slot, 4 units from the edge)
    col = [(14, "角色"), (17, "背包"), (15, "强化"), (16, "社交"), (129, "设置")]
    for i, (cid, text) in enumerate(col):
        button(cid, (10, i * 80, 76, 76), 13, text, size=20)
    panel(221, (62, 0, 20, 20), 13, "control_reddot", "9")
    panel(220, (62, 160, 20, 20), 13, "control_reddot", "9")
    # the hang-up button below the strengthen and social menus (which end at
    # y 364 when open, above its guide arrow), right of the gathering bar
    # (which ends at x 882) and above the tip row (from y 568)
    button(33, (W - 470, H - 282, 80, 80), 0, "挂机", pic="main_guaji", idx="1", size=20)
    anim(343, (W - 480, H - 292, 100, 100))
    # the launch row, in the bottom bar's left half
    row = [(113, "排行"), (119, "成就"), (158, "充值"), (159, "VIP"), (422, "英雄"), (434, "寄售")]
    for i, (cid, text) in enumerate(row):
        button(cid, (8 + i * 66, 10, 64, 64), 145, text, pic="control_btn64", size=18)
    panel(195, (8 + 66 + 46, 8, 20, 20), 145, "control_reddot", "9")

    # ---- strengthen menu (186, its nine buttons in one row) and social menu
    # (190), to the left of the column, between the top icons' second row
    # (which ends at y 224) and the hang-up button's guide arrow (from y 366)
    panel(186, (W - 840, 266, 740, 96), 0, "control_frame")
    for i, (cid, text) in enumerate(((26, "神炉"), (28, "神翼"), (188, "锻造"), (223, "功勋"), (299, "合成"),
                                     (350, "兑换"), (431, "洗炼"), (435, "炼体"), (439, "魔饰"))):
        button(cid, (10 + i * 80, 10, 76, 76), 186, text, size=20)
    panel(282, (10 + 3 * 80 + 56, 10, 20, 20), 186, "control_reddot", "9")
    panel(420, (10 + 4 * 80 + 56, 10, 20, 20), 186, "control_reddot", "9")
    panel(190, (W - 440, 264, 340, 100), 0, "control_frame")
    for i, (cid, text) in enumerate(((120, "行会"), (131, "队伍"), (192, "好友"), (245, "邮件"))):
        button(cid, (10 + i * 80, 12, 76, 76), 190, text, size=20)

    # ---- tip icons in the middle, with their blink children and taps
    panel(370, (W // 2 - 440, 568, 880, 90))
    panel(196, (W // 2 - 440, 568, 880, 90))
    tips = ((371, 333, 199), (372, 334, 198), (373, 335, 197), (374, 336, 337), (375, 342, 304),
            (376, 0, 0), (377, 353, 354), (378, 357, 358), (379, 363, 364), (387, 388, 389), (441, 442, 443))
    names = {371: "友", 372: "会", 373: "队", 374: "药", 375: "信", 376: "酒", 377: "宝", 378: "活", 379: "火",
             387: "易", 441: "战"}
    for i, (tip, blink, tap) in enumerate(tips):
        panel(tip, (i * 79, 0, 76, 76), 196, "control_tip", "9")
        if blink:
            panel(blink, (0, 0, 76, 76), tip, "control_tipglow", "9")
        if tap:
            button(tap, (4, 4, 68, 68), tip, names[tip], pic="control_tiptap", size=24)
    # each invitation tip carries its badge at its top right corner
    for badge, count, tip in ((200, 201, 371), (202, 203, 372), (206, 207, 373)):
        panel(badge, (54, 0, 22, 22), tip, "control_reddot", "9")
        label(count, (0, 0, 22, 22), badge, "", "0xffffff", 14, 0)
    label(352, (0, 50, 76, 24), 376, "", "0xffe9a0", 14, 0)
    panel(351, (6, 6, 64, 44), 376)

    # ---- PK mode, bottom of the player frame
    # Its pictures come with the player's mode: a background and a name picture.
    button(163, (140, 104, 80, 32), 1, pic="control_btn_wide")
    panel(162, (140, 140, 100, 230), 1, "control_frame")
    for i, (cid, text) in enumerate(((164, "和平"), (165, "组队"), (166, "行会"), (167, "善恶"), (168, "全体"))):
        button(cid, (6, 6 + i * 44, 88, 40), 162, text, pic="control_btn_wide", size=18)
    panel(169, (0, 6, 8, 40), 162, "control_reddot", "9")

    # ---- popups: better equipment, new skill
    panel(101, (W - 420, H - 520, 260, 170), 0, "control_frame")
    panel(104, (10, 10, 70, 70), 101, "control_skill", "9")
    panel(178, (90, 10, 160, 80), 101)
    label(179, (10, 90, 240, 30), 101, "", "0xffe9a0", 18)
    button(106, (70, 124, 120, 40), 101, "装备", pic="control_btn_wide", size=20)
    panel(170, (W // 2 - 130, H // 2 - 60, 260, 120), 0, "control_frame")
    panel(171, (0, 0, 260, 120), 170)
    panel(175, (10, 20, 80, 80), 171, "control_skill", "9")
    label(174, (100, 40, 150, 40), 171, "", "0xffe9a0", 22)

    # ---- notices: marquee, gain log, centre tip, boss tip
    panel(242, (W // 2 - 310, 0, 620, 44), 0, "control_marquee")
    panel(243, (0, 0, 620, 44), 242)
    label(264, (0, 8, 600, 30), 243, "", "0xffffff", 22)
    # (the HUD moves the gain log up by 50: it stands at y 664..726 in the
    # bottom strip, right of the bar's centre button, below the tip row and
    # left of the skill wheel, off the map's middle)
    panel(265, (704, 714, 290, 62))
    label(266, (0, 0, 290, 62), 265, "", "0xffe9a0", 18)
    # between the icon bar's third row and the auto-walk banner
    panel(271, (W // 2 - 300, 296, 600, 50))
    label(272, (0, 0, 600, 50), 271, "", "0xffff66", 24, 0)
    panel(273, (0, 470, 360, 50), 0, "control_frame")
    label(276, (10, 10, 260, 30), 273, "", "0xff6666", 18)
    button(294, (280, 6, 70, 38), 273, "前往", pic="control_btn_wide", size=18)
    # the gain numbers rise from x 580 in it
    panel(136, (0, 200, W, 200))
    # the quest start and completion animation: placed at (551, -78) in its
    # holder when it plays, so the holder's top lies that much below the band
    panel(1350, (0, 320, W, 1))
    panel(135, (551, -78, 264, 100), 1350)

    # ---- map HUD: auto-walk banner, coordinates, map name, minimap
    panel(133, (0, 0, 300, 60))
    panel(134, (0, 0, 240, 60), 133)
    button(132, (244, 8, 50, 44), 133, "", pic="control_fly")
    label(398, (0, 30, 50, 16), 132, "飞", "0xffffff", 14, 0)
    panel(369, (W - 180, 40, 170, 130), 0, "control_minimap", "1")
    label(328, (W - 180, 172, 170, 26), 0, "", "0xffe9a0", 20, 0)
    label(60, (W - 180, 198, 170, 22), 0, "", "0xffffff", 18, 0)
    panel(302, (W // 2 - 120, 300, 240, 80), 0, "control_frame")

    # ---- buffs, wine buff, countdown
    # the buff list's button right of the player frame, clear of the map side
    # panels at the left edge (up to 274 wide) and of the dungeon exit (280 to
    # 390); the list drops down below it, clear of the centre tip (from 583)
    button(390, (400, 150, 40, 40), 0, "", pic="control_toggle")
    panel(391, (280, 194, 300, 225), 0, "control_frame")
    add("listbox", 392, (8, 3, 290, 219), 391)
    panel(393, (0, 0, 290, 73), 391)
    # The buff row: its name, its description and its time (right-aligned by the row).
    label(394, (6, 4, 150, 26), 393, "", "0xffe9a0", 20, 0)
    label(395, (6, 32, 278, 38), 393, "", "0xcccccc", 16, 0)
    label(396, (194, 4, 86, 26), 393, "", "0xffe9a0", 20, 0)
    # (left of the player's name, right of the event exit)
    panel(399, (400, 150, 180, 40), 0, "control_frame")
    label(401, (0, 6, 180, 28), 399, "", "0xffff66", 20, 0)

    # ---- the target menu, over the quest tabs when it opens at (18, 60)
    panel(180, (470, 104, 170, 320), 0, "control_frame")
    for i, (cid, text) in enumerate(((181, "私聊"), (182, "查看装备"), (183, "组队"), (184, "行会邀请"),
                                     (185, "加好友"), (293, "交易"), (423, "拉黑"))):
        button(cid, (10, 8 + i * 44, 150, 40), 180, text, pic="control_btn_wide", size=18)

    # ---- drawn above the other panels; hidden and stopped extras
    panel(161, (0, 0, 1, 1))
    panel(307, (0, 0, 1, 1))
    anim(258, (0, 0, 1, 1))
    panel(341, (W // 2 - 200, 230, 400, 120))


# Shown only when their feature shows them.
HIDDEN = {3, 135, 341, 301, 145, 146, 242, 133, 148, 162, 170, 180, 186, 190, 101, 233, 273, 287, 325, 79, 302, 306, 370, 391, 399, 415,
          371, 372, 373, 374, 375, 376, 377, 378, 379, 387, 441, 200, 202, 206, 195, 220, 221, 282, 420, 438}


def draw(out):
    layout()
    for a in _items:
        if int(a["id"]) in HIDDEN:
            a["visible"] = "1"  # the layout flag hides the control

    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by control.py: the HUD layout for a 1366 x 768 stage. -->",
             '<dialog rect="0,0,%d,%d" atlas="%s" noclosebtn="1">' % (W, H, ATLAS), "  <controls>"]
    for a in _items:
        attrs = " ".join("%s=%s" % (k, quoteattr(v)) for k, v in a.items())
        lines.append("    <item %s/>" % attrs)
    lines += ["  </controls>", "</dialog>", ""]
    with open(os.path.join(out, "control.Xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))

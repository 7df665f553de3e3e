"""The login screens' pictures: the logo, panels, buttons and fields of the
server screen, the role rows, faces and hero pictures of role selection and
creation, the job titles and the sex choices."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)
DARK = (22, 18, 30, 235)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, border):
    img = drawing.rounded_panel(w, h, 14, fill, border, 3)
    drawing.gradient(img, 6, 4, w - 12, h // 3, (255, 255, 255, 110), (255, 255, 255, 0))
    return img


def hero(sex, job):
    """A standing figure: robe colour by job, a lighter build for sex 2."""
    w, h = 320, 520
    img = drawing.canvas(w, h)
    # drawn at 320 x 520 and halved
    robe = {1: (170, 40, 36, 255), 2: (40, 110, 190, 255), 3: (70, 150, 60, 255)}[job]
    slim = 12 if sex == 2 else 0
    drawing.fill_rect(img, 40, 470, 240, 22, (0, 0, 0, 90))                    # shadow
    drawing.fill_rect(img, 110 + slim, 170, 100 - 2 * slim, 230, robe)        # body
    drawing.fill_rect(img, 96 + slim, 380, 128 - 2 * slim, 90, robe)          # skirt
    drawing.fill_rect(img, 120 + slim, 170, 80 - 2 * slim, 12, GOLD)          # collar
    drawing.fill_rect(img, 110 + slim, 280, 100 - 2 * slim, 10, GOLD)         # belt
    drawing.fill_rect(img, 76 + slim, 180, 34, 150, robe)                      # arms
    drawing.fill_rect(img, 210 - slim, 180, 34, 150, robe)
    drawing.circle(img, 160, 120, 42, (240, 208, 170, 255))                    # head
    hair = (40, 28, 20, 255)
    drawing.fill_rect(img, 118, 76, 84, 26, hair)
    if sex == 2:
        drawing.fill_rect(img, 112, 96, 18, 110, hair)
        drawing.fill_rect(img, 190, 96, 18, 110, hair)
    if job == 1:    # a sword
        drawing.fill_rect(img, 250 - slim, 90, 10, 260, (210, 210, 220, 255))
        drawing.fill_rect(img, 236 - slim, 320, 38, 10, GOLD)
    elif job == 2:  # a staff with an orb
        drawing.fill_rect(img, 252 - slim, 120, 8, 330, (140, 100, 60, 255))
        drawing.circle(img, 256 - slim, 110, 18, (140, 220, 255, 255))
    else:           # a fan of talismans
        for k in range(3):
            drawing.fill_rect(img, 240 - slim + k * 14, 250 - k * 10, 12, 40, (250, 230, 120, 255))
    return img


def shrink(img):
    """Halves a picture (every second pixel): 320 x 520 -> 160 x 260."""
    out = drawing.canvas(160, 260)
    for y in range(260):
        for x in range(160):
            i = ((y * 2) * img.width + x * 2) * 4
            j = (y * out.width + x) * 4
            out.pixels[j:j + 4] = img.pixels[i:i + 4]
    return out


def face(sex, job):
    img = drawing.canvas(98, 98)
    drawing.rounded_rect(img, 0, 0, 98, 98, 12, (50, 40, 60, 255))
    robe = {1: (170, 40, 36, 255), 2: (40, 110, 190, 255), 3: (70, 150, 60, 255)}[job]
    drawing.fill_rect(img, 24, 70, 50, 28, robe)
    drawing.circle(img, 49, 46, 24, (240, 208, 170, 255))
    drawing.fill_rect(img, 26, 20, 46, 12, (40, 28, 20, 255))
    if sex == 2:
        drawing.fill_rect(img, 22, 28, 10, 44, (40, 28, 20, 255))
        drawing.fill_rect(img, 66, 28, 10, 44, (40, 28, 20, 255))
    return img


def draw(out):
    logo = drawing.canvas(500, 220)
    drawing.rounded_rect(logo, 10, 30, 480, 160, 40, (120, 36, 20, 235), GOLD, 5)
    drawing.gradient(logo, 20, 40, 460, 60, (255, 230, 160, 120), (255, 230, 160, 0))
    for cx in (40, 460):
        drawing.circle(logo, cx, 110, 26, GOLD)
        drawing.circle(logo, cx, 110, 14, (120, 36, 20, 255))
    save(logo, out, "logo_1")

    save(drawing.rounded_panel(96, 96, 20, DARK, GOLD, 3), out, "login_panel_scale9")
    # The notice stands over the login screen: its frame lets nothing through.
    save(drawing.rounded_panel(96, 96, 20, DARK[:3] + (255,), GOLD, 3), out, "login_notice_scale9")
    save(drawing.rounded_panel(60, 40, 8, (250, 246, 236, 255), (150, 120, 70, 255), 2), out, "login_edit_scale9")
    save(button(220, 72, (176, 112, 34, 255), (90, 54, 18, 255)), out, "login_btn_1")
    save(button(120, 52, (110, 80, 40, 255), (60, 40, 20, 255)), out, "login_btn2_1")

    field = drawing.rounded_panel(386, 60, 12, (40, 32, 48, 240), (196, 160, 96, 255), 2)
    save(field, out, "server_xzk")
    des = drawing.canvas(40, 40)
    drawing.circle(des, 20, 20, 18, (190, 40, 40, 255))
    drawing.line(des, 12, 12, 28, 28, 4, (255, 255, 255, 255))
    drawing.line(des, 28, 12, 12, 28, 4, (255, 255, 255, 255))
    save(des, out, "server_des")
    save(button(200, 52, (90, 70, 120, 255), (196, 160, 96, 255)), out, "server_tab_1")
    save(drawing.rounded_panel(260, 50, 10, (34, 30, 44, 230), (120, 100, 70, 255), 2), out, "server_row_1")

    for name, border in (("login_sel_face", (120, 100, 70, 255)), ("login_sel_face2", (255, 220, 120, 255))):
        save(drawing.rounded_panel(120, 120, 14, (30, 26, 40, 240), border, 4), out, name)
    for name, fill in (("login_sel_name", (110, 70, 30, 240)), ("login_sel_name1", (40, 34, 50, 230))):
        save(drawing.rounded_panel(300, 100, 14, fill, (196, 160, 96, 255), 2), out, name)
    empty = drawing.rounded_panel(420, 120, 16, (30, 26, 40, 170), (120, 100, 70, 255), 2)
    drawing.line(empty, 60, 40, 60, 80, 6, GOLD)
    drawing.line(empty, 40, 60, 80, 60, 6, GOLD)
    save(empty, out, "login_sel_empty_1")
    for job in (1, 2, 3):
        save(face(1, job), out, "login_sel_man_%d" % job)
        save(face(2, job), out, "login_sel_woman_%d" % job)
        for sex in (1, 2):
            save(shrink(hero(sex, job)), out, "login_hero%d%d" % (sex, job))
        title = drawing.rounded_panel(240, 56, 16, {1: (150, 40, 30, 255), 2: (30, 90, 170, 255), 3: (60, 130, 50, 255)}[job], GOLD, 3)
        save(title, out, "login_jobtl%d" % job)
        save(button(120, 120, {1: (150, 40, 30, 255), 2: (30, 90, 170, 255), 3: (60, 130, 50, 255)}[job], GOLD), out, "login_job%d_1" % job)
    # The chosen job's animation: a golden ring round its 120 x 120 button
    # that swells and fades in six frames (role creation's animations 26 to 28).
    for f in range(1, 7):
        ring = drawing.canvas(144, 144)
        glow = 150 + 17 * (f if f <= 3 else 7 - f)
        drawing.rounded_rect(ring, 2, 2, 140, 140, 24, (255, 210, 110, 40), (255, 220, 120, glow), 4 + (f if f <= 3 else 7 - f))
        drawing.rounded_rect(ring, 10, 10, 124, 124, 20, (0, 0, 0, 0), (255, 245, 200, glow - 60), 2)
        save(ring, out, "login_jobsel_%d" % f)
    for sex in (1, 2):
        symbol = (90, 160, 255, 255) if sex == 1 else (255, 120, 170, 255)
        for state in (1, 2):
            img = drawing.rounded_panel(120, 120, 20, (40, 34, 50, 240) if state == 1 else (110, 70, 30, 250),
                                        (255, 220, 120, 255) if state == 2 else (120, 100, 70, 255), 3)
            drawing.circle(img, 60, 54, 24, symbol)
            drawing.circle(img, 60, 54, 14, (40, 34, 50, 255) if state == 1 else (110, 70, 30, 255))
            drawing.line(img, 60, 78, 60, 104, 6, symbol)
            save(img, out, "login_sex%d_%d" % (sex, state))


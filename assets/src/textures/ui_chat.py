"""The pictures of the chat window: its frame, the tab and button faces, the
name menu's frame, the recording overlay and its microphone frames, the two
voice bubbles (idle and playing; each one picture that the window cuts into
its three slices) and the speaker's frames, and the settings box's frame."""

import os

import drawing
import pngio

GOLD = (236, 200, 120, 255)


def save(img, out, name):
    pngio.save(img, os.path.join(out, name + ".png"))


def button(w, h, fill, out, name):
    save(drawing.rounded_panel(w, h, 10, fill, GOLD, 2), out, name + "_1")
    bright = tuple(min(255, c + 50) for c in fill[:3]) + (255,)
    save(drawing.rounded_panel(w, h, 10, bright, (255, 240, 200, 255), 2), out, name + "_21")


def bubble(fill, border):
    img = drawing.canvas(120, 40)
    drawing.rounded_rect(img, 0, 0, 120, 40, 14, fill, border, 2)
    return img


def speaker(waves):
    img = drawing.canvas(28, 28)
    body = (250, 250, 240, 255)
    drawing.fill_rect(img, 4, 10, 6, 8, body)
    for dy in range(-7, 8):
        half = int(6 - abs(dy) * 6 / 7)
        drawing.fill_rect(img, 10, 14 + dy, 6 - (6 - half) // 2, 1, body)
    for k in range(waves):
        x = 18 + k * 4
        drawing.line(img, x, 8 + k, x, 20 - k, 2, body)
    return img


def mic(level):
    img = drawing.canvas(120, 120)
    drawing.circle(img, 60, 60, 56, (20, 20, 20, 200))
    drawing.rounded_rect(img, 45, 20, 30, 50, 14, (240, 240, 230, 255))
    drawing.line(img, 60, 70, 60, 92, 4, (240, 240, 230, 255))
    drawing.line(img, 42, 94, 78, 94, 4, (240, 240, 230, 255))
    for k in range(level):
        drawing.fill_rect(img, 88, 66 - k * 12, 16, 8, (120, 230, 100, 255))
    return img


def draw(out):
    save(drawing.rounded_panel(64, 64, 18, (18, 16, 20, 255), GOLD, 3), out, "chat_bg_scale9")
    save(drawing.rounded_panel(48, 48, 8, (40, 34, 30, 230), (150, 120, 70, 255), 2), out, "chat_frame_scale9")
    save(drawing.rounded_panel(48, 48, 8, (26, 22, 20, 255), (200, 170, 100, 255), 2), out, "chat_edit_scale9")
    button(78, 46, (70, 50, 30, 255), out, "chat_tab")
    # The buttons at their layout sizes: send, the row switches and the
    # settings button, the hold-to-talk bar.
    button(100, 56, (150, 90, 20, 255), out, "chat_btn")
    button(60, 56, (90, 70, 40, 255), out, "chat_small")
    button(408, 56, (60, 110, 60, 255), out, "chat_talk")
    button(160, 48, (60, 50, 70, 255), out, "chat_menu_btn")
    close = drawing.canvas(48, 48)
    drawing.circle(close, 24, 24, 22, (120, 40, 30, 255))
    drawing.line(close, 15, 15, 33, 33, 4, (255, 230, 200, 255))
    drawing.line(close, 33, 15, 15, 33, 4, (255, 230, 200, 255))
    save(close, out, "chat_close_1")
    save(close, out, "chat_close_21")
    save(bubble((60, 120, 60, 255), (150, 220, 140, 255)), out, "voice_message_as")
    save(bubble((70, 150, 210, 255), (190, 230, 255, 255)), out, "voice_message1_as")
    save(speaker(0), out, "voice_speeker1_1")
    for k in (1, 2, 3):
        save(speaker(k), out, "voice_speeker_%d" % k)
    for k in (1, 2, 3):
        save(mic(k), out, "chat_mic_%d" % k)

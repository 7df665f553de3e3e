"""Small drawing helpers for the sample pictures, so that every picture of the
sample set is made by a readable script.

Colours are (r, g, b, a) tuples of 0..255; pictures are pngio.Image objects.
Shapes with curved edges get a one-pixel soft edge.
"""

import math

from pngio import Image


def canvas(width, height, colour=(0, 0, 0, 0)):
    img = Image(width, height)
    if colour[3]:
        img.pixels[:] = bytes(colour) * (width * height)
    return img


def blend(img, x, y, colour, coverage=1.0):
    """Paints one pixel over what is there ("over" compositing)."""
    if not (0 <= x < img.width and 0 <= y < img.height) or coverage <= 0:
        return
    i = (y * img.width + x) * 4
    sa = colour[3] / 255.0 * min(coverage, 1.0)
    if sa >= 1.0:
        img.pixels[i:i + 4] = bytes(colour)
        return
    p = img.pixels
    da = p[i + 3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return
    for c in range(3):
        p[i + c] = int(round((colour[c] * sa + p[i + c] * da * (1 - sa)) / oa))
    p[i + 3] = int(round(oa * 255))


def fill_rect(img, x, y, w, h, colour):
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(img.width, x + w), min(img.height, y + h)
    if x0 >= x1 or y0 >= y1:
        return
    if colour[3] == 255:
        row = bytes(colour) * (x1 - x0)
        for yy in range(y0, y1):
            i = (yy * img.width + x0) * 4
            img.pixels[i:i + len(row)] = row
        return
    for yy in range(y0, y1):
        for xx in range(x0, x1):
            blend(img, xx, yy, colour)


def outline_rect(img, x, y, w, h, colour, width=1):
    fill_rect(img, x, y, w, width, colour)
    fill_rect(img, x, y + h - width, w, width, colour)
    fill_rect(img, x, y + width, width, h - 2 * width, colour)
    fill_rect(img, x + w - width, y + width, width, h - 2 * width, colour)


def _mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def gradient(img, x, y, w, h, c0, c1, vertical=True):
    """Paints a linear gradient from c0 to c1 over the rectangle: opaque
    colours replace what is there, translucent ones (a sheen) are laid over
    it, so a sheen never makes a hole in the picture under it."""
    if vertical:
        for row in range(h):
            fill_rect(img, x, y + row, w, 1, _mix(c0, c1, row / max(1, h - 1)))
    else:
        for col in range(w):
            fill_rect(img, x + col, y, 1, h, _mix(c0, c1, col / max(1, w - 1)))


def _rounded_distance(px, py, x, y, w, h, r):
    """Signed distance from a point to a rounded rectangle (negative inside)."""
    cx, cy = x + w / 2.0, y + h / 2.0
    qx = abs(px - cx) - (w / 2.0 - r)
    qy = abs(py - cy) - (h / 2.0 - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def rounded_rect(img, x, y, w, h, radius, fill, border=None, border_width=0):
    """A filled rounded rectangle, optionally with a border inside its edge."""
    radius = max(0, min(radius, w // 2, h // 2))
    for yy in range(max(0, y), min(img.height, y + h)):
        for xx in range(max(0, x), min(img.width, x + w)):
            d = _rounded_distance(xx + 0.5, yy + 0.5, x, y, w, h, radius)
            cover = min(1.0, max(0.0, 0.5 - d))
            if cover <= 0:
                continue
            if border is not None and border_width > 0:
                inner = min(1.0, max(0.0, 0.5 - (d + border_width)))
                if inner < 1.0:
                    blend(img, xx, yy, border, cover)
                if inner > 0:
                    blend(img, xx, yy, fill, inner)
            else:
                blend(img, xx, yy, fill, cover)


def rounded_panel(width, height, radius, fill, border=None, border_width=0):
    img = canvas(width, height)
    rounded_rect(img, 0, 0, width, height, radius, fill, border, border_width)
    return img


def circle(img, cx, cy, r, colour):
    for yy in range(max(0, int(cy - r - 1)), min(img.height, int(cy + r + 2))):
        for xx in range(max(0, int(cx - r - 1)), min(img.width, int(cx + r + 2))):
            d = math.hypot(xx + 0.5 - cx, yy + 0.5 - cy) - r
            blend(img, xx, yy, colour, min(1.0, max(0.0, 0.5 - d)))


def line(img, x0, y0, x1, y1, width, colour):
    """A thick line with round ends."""
    half = width / 2.0
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    for yy in range(max(0, int(min(y0, y1) - half - 1)), min(img.height, int(max(y0, y1) + half + 2))):
        for xx in range(max(0, int(min(x0, x1) - half - 1)), min(img.width, int(max(x0, x1) + half + 2))):
            px, py = xx + 0.5, yy + 0.5
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
            d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - half
            blend(img, xx, yy, colour, min(1.0, max(0.0, 0.5 - d)))


# Seven segments: a top, b upper right, c lower right, d bottom, e lower left,
# f upper left, g middle.
_SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
    "-": "g",
}


def glyph(char, width, height, colour, thickness=None):
    """A simple glyph: the digits and "-" as seven segments, "+" as a cross."""
    t = thickness or max(2, width // 5)
    img = canvas(width, height)
    m = t / 2.0 + 1
    left, right = m, width - m
    top, mid, bottom = m, height / 2.0, height - m
    if char == "+":
        line(img, width / 2.0, mid - (right - left) / 2, width / 2.0, mid + (right - left) / 2, t, colour)
        line(img, left, mid, right, mid, t, colour)
        return img
    if char not in _SEGMENTS:
        raise ValueError("no glyph shape for %r" % char)
    ends = {
        "a": (left, top, right, top), "g": (left, mid, right, mid), "d": (left, bottom, right, bottom),
        "b": (right, top, right, mid), "c": (right, mid, right, bottom),
        "f": (left, top, left, mid), "e": (left, mid, left, bottom),
    }
    for seg in _SEGMENTS[char]:
        line(img, *ends[seg], t, colour)
    return img


def nine_slice(img, left, top, right, bottom):
    """Cuts a picture into the nine pieces of a frame, numbered 1..9 row by row
    (1 top left, 5 the middle, 9 bottom right)."""
    xs = [0, left, img.width - right, img.width]
    ys = [0, top, img.height - bottom, img.height]
    pieces = {}
    for row in range(3):
        for col in range(3):
            w, h = xs[col + 1] - xs[col], ys[row + 1] - ys[row]
            pieces[row * 3 + col + 1] = img.crop(xs[col], ys[row], w, h)
    return pieces


def three_slice(img, left, right):
    """Cuts a picture into the three pieces of a horizontal bar, numbered 1..3."""
    xs = [0, left, img.width - right, img.width]
    return {i + 1: img.crop(xs[i], 0, xs[i + 1] - xs[i], img.height) for i in range(3)}


def paging_arrow(on, left, colour, off_colour=(110, 110, 110, 255)):
    """A list's page arrow (50 x 40): a chevron pointing left or right, in
    `colour` while it can be tapped, grey when greyed."""
    img = canvas(50, 40)
    c = colour if on else off_colour
    xs = (34, 14) if left else (16, 36)
    line(img, xs[0], 8, xs[1], 20, 5, c)
    line(img, xs[1], 20, xs[0], 32, 5, c)
    return img

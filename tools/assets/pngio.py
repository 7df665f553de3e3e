"""PNG reading and writing with zlib from the standard library.

Reads 8-bit, non-interlaced greyscale, grey+alpha, RGB, RGBA and palette
pictures; writes 8-bit RGBA. Pixels are a bytearray of RGBA rows, top first.
Writing is deterministic (fixed filter and compression level), so a picture
drawn again from the same source gives the same file.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class PngError(ValueError):
    pass


class Image:
    def __init__(self, width, height, pixels=None):
        if width <= 0 or height <= 0:
            raise PngError("a picture of %dx%d" % (width, height))
        self.width = width
        self.height = height
        self.pixels = pixels if pixels is not None else bytearray(width * height * 4)
        if len(self.pixels) != width * height * 4:
            raise PngError("%d bytes of pixels for %dx%d" % (len(self.pixels), width, height))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.pixels[i:i + 4])

    def crop(self, x, y, w, h):
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > self.width or y + h > self.height:
            raise PngError("rectangle %d,%d %dx%d outside a %dx%d picture"
                           % (x, y, w, h, self.width, self.height))
        out = Image(w, h)
        for row in range(h):
            src = ((y + row) * self.width + x) * 4
            out.pixels[row * w * 4:(row + 1) * w * 4] = self.pixels[src:src + w * 4]
        return out

    def paste(self, other, x, y):
        for row in range(other.height):
            dst = ((y + row) * self.width + x) * 4
            self.pixels[dst:dst + other.width * 4] = \
                other.pixels[row * other.width * 4:(row + 1) * other.width * 4]


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def encode(image):
    stride = image.width * 4
    raw = bytearray()
    for y in range(image.height):
        raw.append(0)  # filter: none
        raw += image.pixels[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def save(image, path):
    with open(path, "wb") as f:
        f.write(encode(image))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data, name="picture"):
    if data[:8] != SIGNATURE:
        raise PngError("%s: not a PNG file" % name)
    pos = 8
    header = None
    palette = None
    alpha = None
    idat = bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise PngError("%s: chunk %r is cut short" % (name, kind))
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("%s: no IHDR" % name)
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise PngError("%s: only 8-bit non-interlaced pictures are read (depth %d, colour %d, "
                       "interlace %d)" % (name, depth, colour, interlace))
    if colour == 3 and palette is None:
        raise PngError("%s: palette picture without a palette" % name)
    try:
        raw = zlib.decompress(bytes(idat))
    except zlib.error as e:
        raise PngError("%s: pixel data does not inflate: %s" % (name, e)) from None
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise PngError("%s: %d bytes of pixel data for %dx%d" % (name, len(raw), width, height))
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 0xFF
            elif kind != 0:
                raise PngError("%s: unknown row filter %d" % (name, kind))
        rows.append(line)
        prev = line
    out = bytearray(width * height * 4)
    o = 0
    for line in rows:
        for x in range(width):
            if colour == 6:
                out[o:o + 4] = line[x * 4:x * 4 + 4]
            elif colour == 2:
                out[o:o + 4] = line[x * 3:x * 3 + 3] + b"\xff"
            elif colour == 0:
                v = line[x]
                out[o:o + 4] = bytes((v, v, v, 255))
            elif colour == 4:
                v = line[x * 2]
                out[o:o + 4] = bytes((v, v, v, line[x * 2 + 1]))
            else:
                idx = line[x]
                if idx * 3 + 3 > len(palette):
                    raise PngError("%s: palette index %d outside the palette" % (name, idx))
                a = alpha[idx] if alpha is not None and idx < len(alpha) else 255
                out[o:o + 4] = palette[idx * 3:idx * 3 + 3] + bytes((a,))
            o += 4
    return Image(width, height, out)


def load(path):
    with open(path, "rb") as f:
        return decode(f.read(), path)

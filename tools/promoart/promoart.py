#!/usr/bin/env python3
"""Draws the promotional pictures the bundled configuration document names, and the ad
manager's two built-in fallback pictures, with the standard library only.

    tools/promoart/promoart.py            writes them into content/config and content/images

Every picture is drawn from shapes (gradients, rings, discs, rounded boxes, hills) and a small
block font, at twice its size and then averaged down, so edges come out smooth. The output is
the same on every run.
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SS = 2  # supersampling factor

# A 5x7 block font for the captions: each glyph is seven rows of five bits.
GLYPHS = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "!": "00100 00100 00100 00100 00100 00000 00100",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}


def hexc(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Canvas:
    """An RGB picture drawn at SS times its size."""

    def __init__(self, width, height, colour=(0, 0, 0)):
        self.w, self.h = width * SS, height * SS
        self.out_w, self.out_h = width, height
        self.px = [[tuple(colour) for _ in range(self.w)] for _ in range(self.h)]

    # Coordinates below are in output pixels, origin top-left.
    def each(self, x0, y0, x1, y1):
        xa, ya = max(0, int(x0 * SS)), max(0, int(y0 * SS))
        xb, yb = min(self.w, int(math.ceil(x1 * SS))), min(self.h, int(math.ceil(y1 * SS)))
        for y in range(ya, yb):
            for x in range(xa, xb):
                yield x, y, (x + 0.5) / SS, (y + 0.5) / SS

    def blend(self, x, y, colour, alpha=1.0):
        if alpha >= 1:
            self.px[y][x] = colour
        elif alpha > 0:
            self.px[y][x] = mix(self.px[y][x], colour, alpha)

    def gradient(self, top, bottom):
        for y in range(self.h):
            c = mix(top, bottom, y / (self.h - 1))
            row = self.px[y]
            for x in range(self.w):
                row[x] = c

    def disc(self, cx, cy, r, colour, alpha=1.0):
        for x, y, fx, fy in self.each(cx - r, cy - r, cx + r, cy + r):
            if (fx - cx) ** 2 + (fy - cy) ** 2 <= r * r:
                self.blend(x, y, colour, alpha)

    def ring(self, cx, cy, rx, ry, width, colour, alpha=1.0):
        for x, y, fx, fy in self.each(cx - rx - width, cy - ry - width, cx + rx + width,
                                      cy + ry + width):
            d = math.hypot((fx - cx) / rx, (fy - cy) / ry)
            if abs(d - 1) * min(rx, ry) <= width / 2:
                self.blend(x, y, colour, alpha)

    def box(self, x0, y0, x1, y1, colour, radius=0, alpha=1.0):
        for x, y, fx, fy in self.each(x0, y0, x1, y1):
            dx = max(x0 + radius - fx, 0, fx - (x1 - radius))
            dy = max(y0 + radius - fy, 0, fy - (y1 - radius))
            if dx * dx + dy * dy <= radius * radius:
                self.blend(x, y, colour, alpha)

    def hills(self, base, amplitude, period, phase, colour):
        for x in range(self.w):
            fx = (x + 0.5) / SS
            top = base - amplitude * math.sin(fx / period * 2 * math.pi + phase)
            for y in range(max(0, int(top * SS)), self.h):
                self.px[y][x] = colour

    def road(self, horizon, bottom_half_width, colour, stripe):
        """A road running from the bottom edge to a point on the horizon."""
        cx = self.out_w / 2
        for x, y, fx, fy in self.each(0, horizon, self.out_w, self.out_h):
            t = (fy - horizon) / (self.out_h - horizon)
            half = bottom_half_width * t
            if abs(fx - cx) <= half:
                self.blend(x, y, colour)
                if abs(fx - cx) <= half * 0.04 and int(math.log(t + 0.02) * 6) % 2 == 0:
                    self.blend(x, y, stripe)

    def text(self, caption, cx, cy, cell, colour, shadow=None):
        """Block letters, centred on (cx, cy); `cell` is the size of one font pixel, made
        smaller where the caption would not fit the picture's width."""
        cell = min(cell, self.out_w * 0.86 / (len(caption) * 6 - 1))
        width = len(caption) * 6 * cell - cell
        left, top = cx - width / 2, cy - 3.5 * cell
        if shadow:
            self.text(caption, cx + cell * 0.35, cy + cell * 0.35, cell, shadow)
        for i, ch in enumerate(caption):
            rows = GLYPHS[ch].split()
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        x0 = left + (i * 6 + c) * cell
                        y0 = top + r * cell
                        self.box(x0, y0, x0 + cell, y0 + cell, colour)

    def save(self, path):
        rows = []
        for oy in range(self.out_h):
            row = bytearray([0])
            for ox in range(self.out_w):
                acc = [0.0, 0.0, 0.0]
                for sy in range(SS):
                    src = self.px[oy * SS + sy]
                    for sx in range(SS):
                        p = src[ox * SS + sx]
                        acc[0] += p[0]
                        acc[1] += p[1]
                        acc[2] += p[2]
                n = SS * SS
                row.extend(int(round(a / n)) for a in acc)
            rows.append(bytes(row))
        raw = zlib.compress(b"".join(rows), 9)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.out_w, self.out_h, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) +
                    chunk(b"IEND", b""))


# The two sister games the adverts promote, each with its own palette.
NEON = {"top": hexc("#2a0845"), "bottom": hexc("#c2185b"), "ring": hexc("#00e5ff"),
        "sun": hexc("#ffb300"), "text": hexc("#ffffff"), "button": hexc("#ff6d00")}
SKY = {"top": hexc("#4fc3f7"), "bottom": hexc("#b2ebf2"), "hill": hexc("#2e7d32"),
       "far": hexc("#66bb6a"), "cloud": hexc("#ffffff"), "text": hexc("#0d47a1"),
       "button": hexc("#ffca28")}
HOUSE = {"top": hexc("#0a0f1f"), "bottom": hexc("#1e3a8a"), "stripe": hexc("#3a7bff"),
         "text": hexc("#ffd23f")}


def neon_scene(c, caption, button):
    w, h = c.out_w, c.out_h
    c.gradient(NEON["top"], NEON["bottom"])
    c.disc(w / 2, h * 0.42, h * 0.22, NEON["sun"], 0.9)
    for i in range(7):
        s = 0.35 + i * 0.28
        c.ring(w / 2, h * 0.42, h * 0.2 * s * 1.6, h * 0.2 * s, max(1.5, h * 0.008 * s),
               NEON["ring"], 0.85)
    c.road(h * 0.55, w * 0.42, hexc("#1a0330"), NEON["ring"])
    c.text(caption, w / 2, h * 0.16, h * 0.03, NEON["text"], hexc("#4a0072"))
    if button:
        bw, bh = w * 0.34, h * 0.14
        c.box(w / 2 - bw / 2, h * 0.8, w / 2 + bw / 2, h * 0.8 + bh, NEON["button"], bh / 2)
        c.text(button, w / 2, h * 0.8 + bh / 2, bh * 0.1, hexc("#ffffff"))


def sky_scene(c, caption, button):
    w, h = c.out_w, c.out_h
    c.gradient(SKY["top"], SKY["bottom"])
    for cx, cy, r in ((0.2, 0.3, 0.07), (0.27, 0.27, 0.09), (0.34, 0.31, 0.06),
                      (0.72, 0.22, 0.06), (0.79, 0.2, 0.08)):
        c.disc(w * cx, h * cy, h * r * 1.3, SKY["cloud"])
    c.hills(h * 0.62, h * 0.06, w * 0.45, 0.8, SKY["far"])
    c.hills(h * 0.74, h * 0.07, w * 0.3, 2.1, SKY["hill"])
    c.disc(w * 0.5, h * 0.5, h * 0.08, hexc("#e53935"))  # the hopper
    c.disc(w * 0.53, h * 0.47, h * 0.025, hexc("#ffffff"))
    c.text(caption, w / 2, h * 0.12, h * 0.03, SKY["text"], hexc("#ffffff"))
    if button:
        bw, bh = w * 0.34, h * 0.14
        c.box(w / 2 - bw / 2, h * 0.82, w / 2 + bw / 2, h * 0.82 + bh, SKY["button"], bh / 2)
        c.text(button, w / 2, h * 0.82 + bh / 2, bh * 0.1, SKY["text"])


def house_scene(c, caption, line):
    w, h = c.out_w, c.out_h
    c.gradient(HOUSE["top"], HOUSE["bottom"])
    for i in range(9):
        y = h * (0.3 + i * 0.06)
        c.box(-10, y, w + 10, y + h * 0.012, HOUSE["stripe"], 0, 0.25 + i * 0.06)
    c.text(caption, w / 2, h * 0.36, h * 0.035, HOUSE["text"], hexc("#000000"))
    c.text(line, w / 2, h * 0.7, h * 0.02, hexc("#ffffff"))


def icon(c, palette_scene):
    w = c.out_w
    palette_scene(c, "", "")
    # The icon's rounded corners show the page behind them as a dark rim.
    r = w * 0.2
    for x, y, fx, fy in c.each(0, 0, w, w):
        dx = max(r - fx, 0, fx - (w - r))
        dy = max(r - fy, 0, fy - (w - r))
        if dx * dx + dy * dy > r * r:
            c.blend(x, y, hexc("#0b1020"))


def main():
    config = os.path.join(ROOT, "content", "config")
    images = os.path.join(ROOT, "content", "images")
    os.makedirs(config, exist_ok=True)
    jobs = [
        (os.path.join(config, "menu_advert.png"), (640, 360),
         lambda c: neon_scene(c, "NEON DRIFT", "PLAY FREE")),
        (os.path.join(config, "exit_advert.png"), (560, 380),
         lambda c: sky_scene(c, "SKY HOPPER", "GET IT")),
        (os.path.join(config, "more_games_1.png"), (440, 330),
         lambda c: neon_scene(c, "NEON DRIFT", "")),
        (os.path.join(config, "more_games_2.png"), (440, 330),
         lambda c: sky_scene(c, "SKY HOPPER", "")),
        (os.path.join(config, "icon_1.png"), (128, 128), lambda c: icon(c, neon_scene)),
        (os.path.join(config, "icon_2.png"), (128, 128), lambda c: icon(c, sky_scene)),
        (os.path.join(images, "dummyMenuAd.png"), (640, 360),
         lambda c: house_scene(c, "MORE GAMES", "COMING SOON")),
        (os.path.join(images, "dummyExitAd.png"), (560, 380),
         lambda c: house_scene(c, "SEE YOU", "COME BACK SOON")),
    ]
    for path, (w, h), draw in jobs:
        c = Canvas(w, h)
        draw(c)
        c.save(path)
        print(os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())

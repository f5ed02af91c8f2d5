#!/usr/bin/env python3
"""Draws the in-house advert pictures of the publisher's other games, one PNG each, and writes
their captions beside them: content/images/internal_*.png and content/promo/internal_ads.json.

    python3 tools/internalads/internalads.py [CONTENT_DIR]

Each picture is a sky over a road with the game's vehicle drawn from boxes and wheels, in the
game's own colours, and its name in a band at the top. Nothing is random: a run writes the
same bytes every time.
"""
import json
import os
import struct
import sys
import zlib

W, H = 640, 360

# In advert order: the picture's index is the in-house advert index.
GAMES = [
    ("cargoclimb", "Cargo Climb", "Haul the crates up the mountain pass!",
     (255, 170, 60), (40, 60, 110), "truck"),
    ("cliffdrive", "Cliff Drive", "Hug the edge. Don't look down.",
     (250, 120, 90), (70, 40, 90), "car"),
    ("icelane", "Ice Lane", "Slide through the frozen tunnels!",
     (150, 220, 255), (30, 70, 120), "car"),
    ("metrodash", "Metro Dash", "Beat the last train home.",
     (255, 220, 80), (30, 30, 60), "train"),
    ("monstertrail", "Monster Trail", "Big wheels, bigger jumps.",
     (120, 230, 90), (60, 40, 30), "monster"),
    ("towtruck", "Tow Truck Rescue", "Every breakdown needs a hero.",
     (255, 110, 70), (50, 50, 70), "truck"),
    ("rockethop", "Rocket Hop", "Boost over the traffic!",
     (255, 90, 180), (20, 20, 70), "rocket"),
    ("taxirush", "Taxi Rush", "Fares are waiting. Floor it!",
     (255, 210, 0), (40, 40, 40), "car"),
]


def mix(a, b, t):
    return tuple(int(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0)] * W for _ in range(H)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(H, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(W, x1)):
                row[x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(max(0, cy - r), min(H, cy + r + 1)):
            for x in range(max(0, cx - r), min(W, cx + r + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = colour

    def png(self):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def vehicle(c, kind, body):
    dark = (25, 25, 30)
    glass = (190, 230, 255)
    base = 282
    if kind == "train":
        for i in range(3):
            x = 90 + i * 160
            c.rect(x, base - 90, x + 150, base - 10, body)
            c.rect(x + 15, base - 75, x + 135, base - 50, glass)
            c.disc(x + 35, base - 5, 14, dark)
            c.disc(x + 115, base - 5, 14, dark)
        return
    if kind == "rocket":
        c.rect(200, base - 70, 440, base - 20, body)
        c.disc(440, base - 45, 25, body)
        c.rect(150, base - 60, 200, base - 30, (255, 140, 40))
        c.rect(260, base - 62, 330, base - 45, glass)
        c.disc(250, base - 10, 16, dark)
        c.disc(400, base - 10, 16, dark)
        return
    wheel = 34 if kind == "monster" else 22
    lift = 30 if kind == "monster" else 0
    length = 300 if kind == "truck" else 240
    x0 = (W - length) // 2
    c.rect(x0, base - 60 - lift, x0 + length, base - 15 - lift, body)
    if kind == "truck":
        c.rect(x0 + length - 90, base - 115 - lift, x0 + length, base - 60 - lift, body)
        c.rect(x0 + length - 75, base - 105 - lift, x0 + length - 15, base - 75 - lift, glass)
        c.rect(x0, base - 120 - lift, x0 + length - 100, base - 60 - lift, mix(body, dark, 0.35))
    else:
        c.rect(x0 + 50, base - 105 - lift, x0 + length - 50, base - 60 - lift, body)
        c.rect(x0 + 62, base - 97 - lift, x0 + length - 62, base - 66 - lift, glass)
    c.disc(x0 + 55, base - 12, wheel, dark)
    c.disc(x0 + length - 55, base - 12, wheel, dark)


def draw(game):
    _, _, _, accent, sky, kind = game
    c = Canvas()
    horizon = 230
    for y in range(horizon):
        c.rect(0, y, W, y + 1, mix(sky, accent, y / horizon * 0.55))
    c.disc(520, 80, 40, mix(accent, (255, 255, 255), 0.5))
    for y in range(horizon, H):
        c.rect(0, y, W, y + 1, mix((60, 60, 66), (30, 30, 34), (y - horizon) / (H - horizon)))
    for x in range(0, W, 90):
        c.rect(x + 10, 318, x + 60, 326, (235, 235, 235))
    c.rect(0, 0, W, 44, mix(accent, (0, 0, 0), 0.25))
    vehicle(c, kind, accent)
    return c.png()


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    os.makedirs(os.path.join(content, "promo"), exist_ok=True)
    adverts = []
    for game in GAMES:
        name = f"internal_{game[0]}.png"
        with open(os.path.join(content, "images", name), "wb") as f:
            f.write(draw(game))
        adverts.append({"picture": name, "title": game[1], "caption": game[2]})
    with open(os.path.join(content, "promo", "internal_ads.json"), "w") as f:
        json.dump({"currentGameIndex": -1, "adverts": adverts}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()

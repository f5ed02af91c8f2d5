#!/usr/bin/env python3
"""Draws the game's launcher icon at the sizes the desktop's icon theme wants.

The motif is the game's own: a rounded violet plate, the tunnel's rings closing in on a warm
light at its far end. Each size is drawn anew (4x4 samples a pixel), not scaled from another,
so the small icons stay sharp.

    tools/icons/make_icons.py OUT_FOLDER        writes OUT_FOLDER/SIZExSIZE/slipstream.png
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = (48, 128, 256)
SAMPLES = 4


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def over(dst, src, alpha):
    """Source colour over destination, both straight RGBA in 0..1."""
    a = alpha + dst[3] * (1 - alpha)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((s * alpha + d * dst[3] * (1 - alpha)) / a for s, d in zip(src, dst[:3]))
    return rgb + (a,)


def inside_rounded_square(x, y, radius):
    # x, y in -1..1; the plate fills the square with rounded corners.
    qx, qy = abs(x) - (1 - radius), abs(y) - (1 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return min(max(qx, qy), 0) + outside - radius <= 0


def sample(x, y):
    """The icon's colour at a point of the square -1..1, as RGBA."""
    if not inside_rounded_square(x, y, 0.32):
        return (0.0, 0.0, 0.0, 0.0)
    r = math.hypot(x, y)
    colour = mix((0.36, 0.18, 0.72), (0.13, 0.05, 0.32), min(r / 1.3, 1.0)) + (1.0,)
    # Rings of the tunnel, closer together towards the far end.
    phase = math.sqrt(max(r, 1e-6)) * 7.0
    ring = 0.5 + 0.5 * math.cos(phase * 2 * math.pi)
    colour = over(colour, (0.62, 0.45, 1.0), 0.35 * ring ** 6 * min(r * 3, 1.0))
    # The light at the end: a warm core with a soft halo.
    halo = math.exp(-(r / 0.33) ** 2)
    colour = over(colour, (1.0, 0.62, 0.2), 0.55 * halo)
    if r < 0.17:
        colour = over(colour, (1.0, 0.86, 0.3), 1.0)
    return colour


def draw(size):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / size) * 2 - 1
                    y = ((py + (sy + 0.5) / SAMPLES) / size) * 2 - 1
                    c = sample(x, y)
                    # Premultiplied, so the edge pixels keep their colour.
                    acc[0] += c[0] * c[3]
                    acc[1] += c[1] * c[3]
                    acc[2] += c[2] * c[3]
                    acc[3] += c[3]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] > 0 else 0 for i in range(3)]
            row += bytes(round(max(0.0, min(1.0, v)) * 255) for v in rgb + [a])
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py OUT_FOLDER")
    out = Path(sys.argv[1])
    for size in SIZES:
        folder = out / f"{size}x{size}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "slipstream.png").write_bytes(png(size, draw(size)))


if __name__ == "__main__":
    main()

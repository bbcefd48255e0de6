#!/usr/bin/env python3
"""Draws the program's icon, a route ticket on a blue tile, as PNG files of
the sizes the desktop asks for: python3 draw_icon.py OUTDIR [SIZE ...]."""
import math
import os
import struct
import sys
import zlib

BLUE_TOP = (0x3A, 0x7B, 0xC8)
BLUE_BOTTOM = (0x1C, 0x4A, 0x8A)
TICKET = (0xFB, 0xF7, 0xEC)
ROUTE = (0xE0, 0x6A, 0x1A)
STOP_RIM = (0x1C, 0x4A, 0x8A)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def shade(x, y, small):
    """The colour (r, g, b, a) at a point of the unit square; small icons
    get bolder strokes and solid stops, which stay legible at 16 pixels."""
    if rounded_box(x, y, 0.03, 0.03, 0.97, 0.97, 0.18) > 0:
        return (0, 0, 0, 0)
    colour = tuple(round(a + (b - a) * y) for a, b in zip(BLUE_TOP, BLUE_BOTTOM))
    # The ticket: notched on both sides like a torn-off coupon.
    ticket = rounded_box(x, y, 0.14, 0.24, 0.86, 0.76, 0.05)
    notch = min(math.hypot(x - 0.14, y - 0.5), math.hypot(x - 0.86, y - 0.5)) - 0.08
    if ticket <= 0 and notch > 0:
        colour = TICKET
        # The route: a line through three stops.
        stops = [(0.28, 0.62), (0.5, 0.40), (0.72, 0.58)]
        line = min(segment(x, y, *stops[0], *stops[1]), segment(x, y, *stops[1], *stops[2]))
        if line < (0.06 if small else 0.045):
            colour = ROUTE
        for sx, sy in stops:
            d = math.hypot(x - sx, y - sy)
            if small and d < 0.1:
                colour = STOP_RIM
            elif d < 0.085:
                colour = STOP_RIM if d > 0.05 else TICKET
    return colour + (255,)


def draw(size):
    samples = 4 if size >= 48 else 8
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = shade((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size,
                                      size <= 24)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (samples * samples)
            if acc[3]:
                row += bytes(round(c / acc[3]) for c in acc[:3]) + bytes([round(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    sizes = [int(s) for s in sys.argv[2:]] or [16, 32, 48, 256]
    for size in sizes:
        with open(os.path.join(out, f"trevanto-{size}.png"), "wb") as f:
            f.write(draw(size))


if __name__ == "__main__":
    main()

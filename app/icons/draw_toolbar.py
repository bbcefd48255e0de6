#!/usr/bin/env python3
"""Draws the pictures of the main window's commands, 16 x 16 each, side by
side in one strip on a magenta see-through colour:
python3 draw_toolbar.py OUT.png. Order: new, open, save, tariffs, route
manager, print, read from the register, write to it, delete from it, erase
it all."""
import struct
import sys
import zlib

KEY = (255, 0, 255)
INK = (0x33, 0x33, 0x33)
PAPER = (0xFF, 0xFF, 0xFF)
FOLD = (0xC8, 0xC8, 0xC8)
YELLOW = (0xF2, 0xC2, 0x3A)
DARK_YELLOW = (0xB8, 0x86, 0x14)
BLUE = (0x2E, 0x6B, 0xC6)
LIGHT_BLUE = (0x9C, 0xC3, 0xF0)
GREEN = (0x2E, 0x9A, 0x3C)
RED = (0xD0, 0x2A, 0x2A)
GREY = (0x80, 0x80, 0x80)
LIGHT_GREY = (0xDC, 0xDC, 0xDC)
ORANGE = (0xE0, 0x6A, 0x1A)


class Tile:
    def __init__(self):
        self.px = [[KEY] * 16 for _ in range(16)]

    def dot(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


def page(t, x0=2, x1=13):
    t.fill(x0, 1, x1, 14, PAPER)
    t.frame(x0, 1, x1, 14, INK)
    for i in range(4):
        t.line(x1 - 3 + i, 1, x1, 4 - i, KEY)
    t.line(x1 - 4, 1, x1, 5, INK)
    t.fill(x1 - 4, 2, x1 - 4, 5, INK)
    t.fill(x1 - 4, 5, x1 - 1, 5, INK)
    t.fill(x1 - 3, 2, x1 - 3, 4, FOLD)
    t.fill(x1 - 2, 3, x1 - 2, 4, FOLD)


def register(t):
    """The cash register: a body with a display and keys."""
    t.fill(1, 6, 14, 14, LIGHT_GREY)
    t.frame(1, 6, 14, 14, INK)
    t.fill(3, 8, 12, 9, GREEN)
    for y in (11, 13):
        for x in (3, 6, 9, 12):
            t.dot(x, y, INK)


def new(t):
    page(t)
    t.line(5, 8, 10, 8, ORANGE)
    t.line(5, 10, 10, 10, ORANGE)
    t.line(5, 12, 8, 12, ORANGE)


def open_(t):
    t.fill(1, 4, 6, 5, DARK_YELLOW)
    t.fill(1, 5, 13, 14, YELLOW)
    t.frame(1, 5, 13, 14, DARK_YELLOW)
    t.line(1, 4, 6, 4, DARK_YELLOW)
    t.line(9, 1, 13, 1, BLUE)
    t.line(13, 1, 13, 4, BLUE)
    t.line(12, 2, 9, 5, BLUE)


def save(t):
    t.fill(1, 1, 14, 14, BLUE)
    t.frame(1, 1, 14, 14, INK)
    t.fill(4, 2, 11, 6, PAPER)
    t.fill(4, 9, 11, 14, LIGHT_GREY)
    t.fill(9, 10, 10, 13, INK)


def tariffs(t):
    for i, y in enumerate((11, 8, 5)):
        t.fill(3, y, 12, y + 2, YELLOW)
        t.frame(3, y, 12, y + 2, DARK_YELLOW)
    t.line(7, 1, 7, 4, GREEN)
    t.line(5, 2, 9, 2, GREEN)


def manager(t):
    t.fill(1, 1, 14, 14, PAPER)
    t.frame(1, 1, 14, 14, INK)
    for y in (4, 7, 10, 13):
        t.fill(3, y - 1, 4, y, BLUE)
        t.line(6, y, 12, y, INK)


def print_(t):
    t.fill(4, 1, 11, 5, PAPER)
    t.frame(4, 1, 11, 5, INK)
    t.fill(1, 6, 14, 11, LIGHT_GREY)
    t.frame(1, 6, 14, 11, INK)
    t.dot(12, 8, GREEN)
    t.fill(4, 10, 11, 14, PAPER)
    t.frame(4, 10, 11, 14, INK)
    t.line(6, 12, 9, 12, INK)


def arrow_down(t, c, x):
    t.fill(x - 1, 0, x + 1, 2, c)
    t.line(x - 3, 2, x, 5, c)
    t.line(x + 3, 2, x, 5, c)
    t.line(x - 2, 2, x + 2, 2, c)
    t.line(x - 1, 3, x + 1, 3, c)


def arrow_up(t, c, x):
    t.line(x - 3, 3, x, 0, c)
    t.line(x + 3, 3, x, 0, c)
    t.line(x - 2, 3, x + 2, 3, c)
    t.line(x - 1, 2, x + 1, 2, c)
    t.fill(x - 1, 3, x + 1, 5, c)


def read(t):
    register(t)
    arrow_up(t, BLUE, 7)


def write(t):
    register(t)
    arrow_down(t, GREEN, 7)


def cross(t, x0, y0, size):
    for d in (0, 1):
        t.line(x0 + d, y0, x0 + size + d, y0 + size, RED)
        t.line(x0 + size + d, y0, x0 + d, y0 + size, RED)


def delete(t):
    register(t)
    cross(t, 5, 0, 4)


def erase(t):
    register(t)
    cross(t, 1, 0, 4)
    cross(t, 9, 0, 4)


def png(path, rows):
    width, height = len(rows[0]), len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    tiles = []
    for draw in (new, open_, save, tariffs, manager, print_, read, write, delete, erase):
        t = Tile()
        draw(t)
        tiles.append(t)
    rows = [sum((t.px[y] for t in tiles), []) for y in range(16)]
    png(sys.argv[1], rows)


if __name__ == "__main__":
    main()

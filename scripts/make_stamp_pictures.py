#!/usr/bin/python3
"""Draws the order stamps that assets/images/paid.png has no twin for: the
void stamp, in the same red frame and block letters. Plain Python: PNG
through zlib.

    make_stamp_pictures.py <assets/images>
"""
import os
import struct
import sys
import zlib

RED = (211, 47, 47, 255)
CLEAR = (0, 0, 0, 0)

# 5 x 7 block letters.
LETTERS = {
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "I": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
}


def stamp(word, w=400, h=180):
    px = [[CLEAR] * w for _ in range(h)]

    def rect(x0, y0, x1, y1):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                px[y][x] = RED

    # The frame: 8 px wide, rounded corners of radius 24.
    r, t = 24, 8
    for y in range(h):
        for x in range(w):
            cx = min(max(x, r), w - 1 - r)
            cy = min(max(y, r), h - 1 - r)
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if (x < r or x > w - 1 - r) and (y < r or y > h - 1 - r):
                if r - t <= d <= r:
                    px[y][x] = RED
            elif x < t or x >= w - t or y < t or y >= h - t:
                px[y][x] = RED
    cell, gap = 13, 18
    width = len(word) * 5 * cell + (len(word) - 1) * gap
    x0, y0 = (w - width) // 2, (h - 7 * cell) // 2
    for i, ch in enumerate(word):
        for row, bits in enumerate(LETTERS[ch]):
            for col, bit in enumerate(bits):
                if bit == "X":
                    x = x0 + i * (5 * cell + gap) + col * cell
                    rect(x, y0 + row * cell, x + cell, y0 + (row + 1) * cell)
    return px


def png(path, px):
    h, w = len(px), len(px[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/images"
    png(os.path.join(out, "void.png"), stamp("VOID"))

#!/usr/bin/python3
"""Draws the kiosk's payment pictures (our own, no third-party marks) into
assets/images/: the warning sign, the QR-code tile, the QR help card, the
scanning animation, the card terminal, and the receipt pictures: text
message, e-mail, printer, table tracker and the printed slip. Plain Python: PNG through zlib, GIF through its own LZW.

    make_kiosk_pictures.py <assets/images>
"""
import os
import random
import struct
import sys
import zlib

TEAL = (0, 121, 107)
DARK = (38, 50, 56)
WHITE = (255, 255, 255)
GREY = (236, 239, 241)
AMBER = (255, 179, 0)
RED = (229, 57, 53)


class Canvas:
    def __init__(self, w, h, colour=WHITE):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y * self.w + x] = list(colour)

    def round_rect(self, x0, y0, x1, y1, r, colour):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                cx = min(max(x, x0 + r), x1 - r - 1)
                cy = min(max(y, y0 + r), y1 - r - 1)
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y * self.w + x] = list(colour)

    def triangle(self, a, b, c, colour):
        xs = [a[0], b[0], c[0]]
        ys = [a[1], b[1], c[1]]

        def side(p, q, x, y):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            for x in range(max(0, int(min(xs))), min(self.w, int(max(xs)) + 1)):
                s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
                if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                    self.px[y * self.w + x] = list(colour)

    def disc(self, cx, cy, r, colour):
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y * self.w + x] = list(colour)

    def qr(self, x0, y0, size, colour, seed=7):
        # A QR-like symbol: three finder squares and a seeded module pattern.
        n = 25
        m = size / n
        rnd = random.Random(seed)
        for j in range(n):
            for i in range(n):
                finder = (i < 8 and j < 8) or (i >= n - 8 and j < 8) or (i < 8 and j >= n - 8)
                if not finder and rnd.random() < 0.48:
                    self.rect(x0 + i * m, y0 + j * m, x0 + (i + 1) * m, y0 + (j + 1) * m, colour)
        for fx, fy in ((0, 0), (n - 7, 0), (0, n - 7)):
            self.rect(x0 + fx * m, y0 + fy * m, x0 + (fx + 7) * m, y0 + (fy + 7) * m, colour)
            self.rect(x0 + (fx + 1) * m, y0 + (fy + 1) * m, x0 + (fx + 6) * m, y0 + (fy + 6) * m, WHITE)
            self.rect(x0 + (fx + 2) * m, y0 + (fy + 2) * m, x0 + (fx + 5) * m, y0 + (fy + 5) * m, colour)

    def phone(self, x0, y0, x1, y1):
        self.round_rect(x0, y0, x1, y1, (x1 - x0) * 0.12, DARK)
        self.round_rect(x0 + 14, y0 + 40, x1 - 14, y1 - 40, 10, WHITE)
        self.disc((x0 + x1) / 2, y1 - 20, 9, GREY)


def png(canvas, path):
    raw = b"".join(b"\x00" + bytes(v for p in canvas.px[y * canvas.w:(y + 1) * canvas.w] for v in p)
                   for y in range(canvas.h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {(i,): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    emit(clear)
    word = ()
    for k in indices:
        w = word + (k,)
        if w in table:
            word = w
            continue
        emit(table[word])
        if next_code < 4096:
            table[w] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        word = (k,)
    if word:
        emit(table[word])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(frames, path, delay_cs):
    palette = []
    for f in frames:
        for p in f.px:
            if tuple(p) not in palette:
                palette.append(tuple(p))
    assert len(palette) <= 256
    while len(palette) < 256:
        palette.append((0, 0, 0))
    index = {c: i for i, c in enumerate(palette)}
    w, h = frames[0].w, frames[0].h
    with open(path, "wb") as f:
        f.write(b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF7, 0, 0))
        f.write(bytes(v for c in palette for v in c))
        f.write(b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00")
        for frame in frames:
            f.write(b"\x21\xF9\x04\x04" + struct.pack("<H", delay_cs) + b"\x00\x00")
            f.write(b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0))
            data = lzw([index[tuple(p)] for p in frame.px], 8)
            f.write(b"\x08")
            for i in range(0, len(data), 255):
                block = data[i:i + 255]
                f.write(bytes([len(block)]) + block)
            f.write(b"\x00")
        f.write(b"\x3B")


def main(folder):
    os.makedirs(folder, exist_ok=True)

    warning = Canvas(256, 256)
    warning.triangle((128, 16), (244, 232), (12, 232), AMBER)
    warning.round_rect(116, 80, 140, 176, 10, WHITE)
    warning.disc(128, 202, 13, WHITE)
    png(warning, os.path.join(folder, "warning.png"))

    tile = Canvas(400, 400, (243, 245, 245))
    tile.round_rect(40, 40, 360, 360, 24, WHITE)
    tile.qr(70, 70, 260, TEAL)
    png(tile, os.path.join(folder, "citconVenmo.png"))

    help_card = Canvas(800, 800, GREY)
    help_card.round_rect(40, 40, 760, 760, 40, WHITE)
    help_card.phone(110, 160, 390, 660)
    help_card.qr(150, 280, 200, DARK, seed=11)
    help_card.triangle((440, 380), (520, 410), (440, 440), TEAL)
    help_card.rect(400, 400, 450, 420, TEAL)
    help_card.round_rect(560, 250, 720, 570, 30, TEAL)
    help_card.rect(580, 300, 700, 310, WHITE)
    help_card.rect(580, 400, 700, 410, RED)
    png(help_card, os.path.join(folder, "qrcHelp.png"))

    frames = []
    for step in range(8):
        frame = Canvas(200, 300)
        frame.phone(30, 20, 170, 280)
        frame.qr(55, 90, 90, DARK, seed=5)
        y = 90 + (step if step < 4 else 8 - step) * 22
        frame.rect(48, y, 152, y + 4, RED)
        frames.append(frame)
    gif(frames, os.path.join(folder, "qrcPayment.gif"), 15)

    machine = Canvas(400, 400)
    machine.round_rect(110, 40, 290, 370, 30, DARK)
    machine.round_rect(130, 70, 270, 170, 10, (178, 223, 219))
    for row in range(3):
        for col in range(3):
            machine.round_rect(140 + col * 42, 190 + row * 40, 174 + col * 42, 220 + row * 40, 6, GREY)
    machine.round_rect(150, 4, 250, 60, 8, TEAL)
    machine.rect(160, 20, 240, 28, AMBER)
    png(machine, os.path.join(folder, "ccMachine.png"))

    sms = Canvas(214, 214, WHITE)
    sms.phone(52, 10, 142, 204)
    sms.round_rect(96, 40, 204, 112, 18, TEAL)
    sms.triangle((112, 108), (136, 108), (108, 132), TEAL)
    for i in range(3):
        sms.disc(122 + i * 28, 76, 8, WHITE)
    png(sms, os.path.join(folder, "sms.png"))

    mail = Canvas(214, 214, WHITE)
    mail.round_rect(14, 46, 200, 168, 14, TEAL)
    mail.round_rect(24, 56, 190, 158, 8, (224, 242, 241))
    mail.triangle((24, 60), (190, 60), (107, 124), TEAL)
    mail.triangle((30, 64), (184, 64), (107, 114), WHITE)
    png(mail, os.path.join(folder, "email.png"))

    printer = Canvas(214, 214, WHITE)
    printer.round_rect(56, 14, 158, 80, 6, GREY)
    printer.round_rect(14, 70, 200, 150, 18, DARK)
    printer.disc(172, 94, 7, AMBER)
    printer.round_rect(50, 120, 164, 204, 6, WHITE)
    printer.rect(50, 120, 164, 124, GREY)
    for row in range(3):
        printer.rect(64, 140 + row * 18, 150 - row * 20, 148 + row * 18, TEAL)
    png(printer, os.path.join(folder, "print.png"))

    tracker = Canvas(300, 300, WHITE)
    tracker.round_rect(40, 230, 260, 270, 16, DARK)
    tracker.rect(140, 150, 160, 240, DARK)
    tracker.round_rect(70, 30, 230, 170, 20, TEAL)
    tracker.round_rect(90, 50, 210, 150, 12, WHITE)
    # A "7" on the tracker's face.
    tracker.rect(118, 68, 182, 82, DARK)
    tracker.triangle((168, 82), (182, 82), (140, 136), DARK)
    tracker.triangle((168, 82), (150, 136), (140, 136), DARK)
    png(tracker, os.path.join(folder, "grabNumber.png"))

    slip = Canvas(624, 524, WHITE)
    slip.round_rect(150, 10, 474, 514, 10, GREY)
    slip.round_rect(160, 20, 464, 504, 6, WHITE)
    for row in range(4):
        slip.rect(190, 50 + row * 24, 434 - row * 30, 60 + row * 24, (176, 190, 197))
    for row in range(4):
        slip.rect(190, 370 + row * 28, 434 - (row % 2) * 60, 380 + row * 28, (176, 190, 197))
    for x in range(160, 464, 24):
        slip.triangle((x, 504), (x + 24, 504), (x + 12, 514), WHITE)
    png(slip, os.path.join(folder, "slipNumber.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/images")

#!/usr/bin/python3
"""Draws the table-side tablet's start-page pictures (our own): the logo
stand-in, the starter background, the footer glyph and the member page's
reward card. Plain Python, the kiosk pictures' canvas.

    make_tablet_pictures.py <assets>
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kiosk_pictures import Canvas, png, TEAL, WHITE, DARK, AMBER  # noqa: E402


def main(folder):
    os.makedirs(os.path.join(folder, "icons"), exist_ok=True)
    logo = Canvas(256, 256, WHITE)
    logo.disc(128, 128, 112, TEAL)
    logo.disc(128, 128, 70, WHITE)
    logo.rect(118, 72, 138, 184, TEAL)
    logo.rect(72, 118, 184, 138, TEAL)
    png(logo, os.path.join(folder, "icons", "temp-home-icon.png"))

    w, h = 640, 480
    bg = Canvas(w, h, DARK)
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip((62, 81, 81), (222, 203, 164)))
        bg.rect(0, y, w, y + 1, colour)
    for i, (cx, cy, r) in enumerate(((140, 360, 70), (320, 390, 90), (500, 360, 70))):
        bg.disc(cx, cy, r, WHITE)
        bg.disc(cx, cy, r * 0.7, AMBER if i == 1 else TEAL)
    png(bg, os.path.join(folder, "images", "starter-image.png"))

    glyph = Canvas(96, 96, WHITE)
    glyph.round_rect(4, 4, 92, 92, 18, TEAL)
    glyph.rect(28, 20, 40, 76, WHITE)
    glyph.triangle((40, 48), (70, 20), (70, 40), WHITE)
    glyph.triangle((40, 48), (70, 76), (70, 56), WHITE)
    png(glyph, os.path.join(folder, "images", "logo-topleft.png"))

    # The member page's picture: a reward card with a star.
    card = Canvas(400, 400, WHITE)
    card.disc(200, 200, 190, (224, 242, 241))
    card.round_rect(60, 110, 340, 290, 28, TEAL)
    card.rect(60, 150, 340, 180, DARK)
    card.disc(270, 240, 34, AMBER)
    card.triangle((270, 196), (252, 240), (288, 240), AMBER)
    card.rect(90, 220, 200, 234, WHITE)
    card.rect(90, 248, 170, 262, WHITE)
    png(card, os.path.join(folder, "images", "loyalty.png"))


if __name__ == "__main__":
    main(sys.argv[1])

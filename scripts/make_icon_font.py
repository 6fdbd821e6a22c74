#!/usr/bin/python3
"""Builds the terminal's icon font KelthIcons from Font Awesome 4.7 (Debian
package fonts-font-awesome, SIL OFL 1.1): each code point the screens name
gets the drawing of a Font Awesome glyph of the same meaning.

    make_icon_font.py <fontawesome-webfont.ttf> <font-awesome.css> <out.ttf>

Needs python3-fonttools.
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Our code point -> the Font Awesome icon drawn there.
GLYPHS = {
    # alerts, dialogs and the shared controls
    0xF2BA: "times",                 # close
    0xF06A: "exclamation-circle",    # failure and information alerts
    0xF058: "check-circle",          # success alert
    0xF021: "refresh",               # busy FutureButton
    0xF36C: "balance-scale",         # item sold by weight
    0xF355: "cutlery",               # the maker's mark (Powered By, own online orders)
    # app bar, home tiles and menus
    0xF2BC: "plus-circle", 0xF2C2: "minus-circle", 0xF2BD: "user-circle",
    0xF2BF: "percent", 0xF2C0: "exchange", 0xF2C4: "money", 0xF2C5: "usd",
    0xF2C6: "trash", 0xF2CA: "users", 0xF2D0: "language", 0xF2D2: "search",
    0xF2D5: "print", 0xF2DB: "clock-o", 0xF2F2: "qrcode", 0xF2F3: "pencil",
    0xF2FD: "calendar", 0xF304: "inbox", 0xF305: "sign-out", 0xF307: "sign-in",
    0xF308: "bar-chart", 0xF309: "cutlery", 0xF30B: "th-large", 0xF30C: "question",
    0xF30D: "cog", 0xF30E: "question-circle", 0xF30F: "lock", 0xF312: "gift",
    0xF313: "ban", 0xF314: "plus", 0xF315: "usd", 0xF316: "shopping-bag",
    0xF317: "clock-o", 0xF318: "sort", 0xF319: "hashtag", 0xF31C: "commenting",
    0xF31D: "chevron-left", 0xF31E: "minus", 0xF31F: "tag", 0xF320: "bicycle",
    0xF321: "car", 0xF322: "male", 0xF323: "user", 0xF324: "th", 0xF325: "list",
    0xF326: "phone", 0xF327: "map-marker", 0xF32B: "circle", 0xF32C: "life-ring",
    0xF33D: "chevron-down", 0xF33E: "chevron-up", 0xF33F: "sort",
    0xF34B: "file-text-o", 0xF34C: "share", 0xF34E: "percent", 0xF351: "credit-card",
    0xF352: "sticky-note", 0xF357: "desktop", 0xF358: "chevron-left",
    0xF359: "ellipsis-h", 0xF35A: "coffee", 0xF35B: "shopping-basket",
    0xF35C: "paper-plane", 0xF35D: "map", 0xF35E: "truck", 0xF360: "undo",
    0xF36B: "money", 0xF36F: "minus", 0xF370: "plus", 0xF372: "share-alt",
    0xF373: "eraser", 0xF374: "object-group", 0xF375: "columns", 0xF376: "chain",
    0xF378: "hourglass-half", 0xF379: "sort-numeric-asc", 0xF37A: "user",
    0xF37B: "clock-o", 0xF37C: "usd", 0xF37D: "user-o", 0xF37E: "chevron-right",
    # online-order platforms
    0xF399: "car", 0xF39A: "cutlery", 0xF39B: "cutlery", 0xF39D: "motorcycle",
    0xF39E: "truck", 0xF3E5: "birthday-cake", 0xF3F1: "bicycle", 0xF3F2: "paw",
    0xF3F3: "globe",
    # a masked field's show and hide
    0xF3FA: "eye", 0xF3FB: "eye-slash",
    # more order, table and kiosk glyphs
    0xF00C: "check",
    0xF007: "user",                  # a seat of one guest (handheld line list)
    0xF3A1: "gift", 0xF3A4: "filter", 0xF3A8: "refresh", 0xF3A9: "globe",
    0xF3AB: "globe", 0xF3AC: "arrows-h", 0xF3AD: "comment", 0xF3AE: "money",
    0xF3AF: "credit-card", 0xF3C4: "minus-square-o", 0xF3CD: "check",
    0xF3CE: "plus", 0xF3D0: "bell", 0xF3D1: "times", 0xF3D3: "exchange",
    0xF3D4: "user-plus", 0xF3DA: "users", 0xF3DC: "user", 0xF3E9: "user-plus",
    0xF3EC: "money", 0xF3ED: "briefcase", 0xF3EE: "history", 0xF3F0: "play",
    0xF3F9: "glass",
    # the table-side tablet's header and start page
    0xF4E0: "home", 0xF4E1: "shopping-cart", 0xF4E2: "caret-down", 0xF4E3: "caret-up",
    # the table-side receipt entry pages
    0xF4F0: "envelope", 0xF4F1: "mobile",
}


def main(source, css, out):
    codes = {}
    for block in re.finditer(r"([^{}]+)\{\s*content:\s*\"\\(f[0-9a-f]+)\"", open(css).read()):
        for name in re.findall(r"\.fa-([a-z0-9-]+):before", block.group(1)):
            codes[name] = int(block.group(2), 16)
    font = TTFont(source)
    glyph_of = font.getBestCmap()
    mapping = {}
    for ours, name in GLYPHS.items():
        if name not in codes or codes[name] not in glyph_of:
            sys.exit(f"make_icon_font: no Font Awesome glyph {name!r}")
        mapping[ours] = glyph_of[codes[name]]
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(mapping)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=mapping.keys())
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = "KelthIcons"
        elif record.nameID == 6:
            record.string = "KelthIcons-Regular"
        elif record.nameID == 3:
            record.string = "KelthIcons from Font Awesome 4.7"
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])

#!/usr/bin/env python3
"""Writes engine/media/font/builtin_font_data.cpp: the glyph widths and the 512 x 64 XPM page
of the engine's built-in debug font, drawn from DejaVu Sans (Debian's fonts-dejavu-core) with
ImageMagick.

The page holds codes 32 to 82 in the row at y 0 and codes 83 to 126 in the row at y 25, each
glyph 25 pixels high and packed from x 0. A few widths and positions are fixed (the anchors
below); the other widths follow the font's own advances, scaled so that the anchors hold.
The XPM has two colours: a blank is white, '.' is transparent.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "engine", "media", "font", "builtin_font_data.cpp")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PIXEL_SIZE = 15
BASELINE = 18  # from the top of a glyph row
PAGE_WIDTH, PAGE_HEIGHT, GLYPH_HEIGHT = 512, 64, 25
FIRST, LAST, SECOND_ROW = 32, 126, 83

# Fixed widths, and the x each segment of free widths must end at.
FIXED = {32: 5, 33: 6, 34: 7, 35: 11, 63: 7, 82: 11, 83: 9, 126: 11}
ANCHORS = {63: 292, 82: 497, 126: 407}  # code -> its x in its row


def annotate_text(ch):
    # ImageMagick reads '%' escapes, backslash escapes and a leading '@' as a file name.
    return {"%": "%%", "\\": "\\\\", "@": "\\@"}.get(ch, ch)


def natural_advances():
    cmd = ["convert", "-debug", "annotate", "xc:", "-font", FONT, "-pointsize", str(PIXEL_SIZE)]
    # ImageMagick measures nothing for a lone blank; the space has a fixed width anyway.
    codes = range(FIRST + 1, LAST + 1)
    for code in codes:
        cmd += ["-annotate", "0", annotate_text(chr(code))]
    cmd.append("null:")
    log = subprocess.run(cmd, capture_output=True, text=True, check=True).stderr
    advances = [float(m) for m in re.findall(r"origin: ([0-9.]+),", log)]
    if len(advances) != len(codes):
        sys.exit("make_builtin_font: expected %d metrics, got %d" % (len(codes), len(advances)))
    return {FIRST: float(FIXED[FIRST]), **dict(zip(codes, advances))}


def fit_segment(codes, total, advances):
    """Widths for the codes that add up to total, proportional to the advances (largest remainder)."""
    natural = sum(advances[c] for c in codes)
    exact = [advances[c] * total / natural for c in codes]
    widths = [max(3, int(e)) for e in exact]
    order = sorted(range(len(codes)), key=lambda i: exact[i] - int(exact[i]), reverse=True)
    i = 0
    while sum(widths) != total:
        step = 1 if sum(widths) < total else -1
        j = order[i % len(order)]
        if widths[j] + step >= 3:
            widths[j] += step
        i += 1
    return dict(zip(codes, widths))


def glyph_widths(advances):
    widths = dict(FIXED)
    # Free codes between anchors, with the x at which each run must end.
    runs = [(range(36, 63), ANCHORS[63] - sum(FIXED[c] for c in (32, 33, 34, 35))),
            (range(64, 82), ANCHORS[82] - ANCHORS[63] - FIXED[63]),
            (range(84, 126), ANCHORS[126] - FIXED[83])]
    for codes, total in runs:
        widths.update(fit_segment(list(codes), total, advances))
    return widths


def layout(widths):
    """code -> (x, y) of the glyph in the page."""
    positions, x, y = {}, 0, 0
    for code in range(FIRST, LAST + 1):
        if code == SECOND_ROW:
            x, y = 0, GLYPH_HEIGHT
        positions[code] = (x, y)
        x += widths[code]
        if x > PAGE_WIDTH:
            sys.exit("make_builtin_font: row overflows the page at code %d" % code)
    for code, anchor_x in ANCHORS.items():
        assert positions[code][0] == anchor_x, (code, positions[code])
    return positions


def render(widths, positions, advances):
    cmd = ["convert", "-size", "%dx%d" % (PAGE_WIDTH, PAGE_HEIGHT), "xc:black", "+antialias",
           "-font", FONT, "-pointsize", str(PIXEL_SIZE), "-fill", "white"]
    for code in range(FIRST + 1, LAST + 1):
        x, y = positions[code]
        left = x + max(0, round((widths[code] - advances[code]) / 2))
        cmd += ["-annotate", "+%d+%d" % (left, y + BASELINE), annotate_text(chr(code))]
    cmd += ["-depth", "8", "gray:-"]
    pixels = subprocess.run(cmd, capture_output=True, check=True).stdout
    if len(pixels) != PAGE_WIDTH * PAGE_HEIGHT:
        sys.exit("make_builtin_font: unexpected raster size %d" % len(pixels))
    # Keep each glyph inside its own cell so that no neighbour bleeds into it.
    owner = [None] * PAGE_WIDTH * PAGE_HEIGHT
    for code, (x, y) in positions.items():
        for row in range(y, y + GLYPH_HEIGHT):
            for column in range(x, x + widths[code]):
                owner[row * PAGE_WIDTH + column] = code
    rows = []
    for row in range(PAGE_HEIGHT):
        line = []
        for column in range(PAGE_WIDTH):
            i = row * PAGE_WIDTH + column
            line.append(" " if pixels[i] >= 128 and owner[i] is not None else ".")
        rows.append("".join(line))
    return rows


def main():
    advances = natural_advances()
    widths = glyph_widths(advances)
    positions = layout(widths)
    rows = render(widths, positions, advances)
    out = ["// Generated by tools/make_builtin_font.py from DejaVu Sans (fonts-dejavu-core). Do not edit.",
           '#include "engine/media/font/builtin_font_data.h"', "",
           "const uint8_t kBuiltInFontWidths[kBuiltInFontGlyphCount] = {"]
    values = [str(widths[c]) for c in range(FIRST, LAST + 1)]
    for i in range(0, len(values), 16):
        out.append("    " + ", ".join(values[i:i + 16]) + ",")
    out += ["};", "", "const char* const kBuiltInFontXpm[kBuiltInFontXpmLineCount] = {",
            '    "%d %d 2 1",' % (PAGE_WIDTH, PAGE_HEIGHT), '    "  c #FFFFFF",', '    ". c None",']
    out += ['    "%s",' % row for row in rows]
    out += ["};", ""]
    with open(OUTPUT, "w", newline="\n") as f:
        f.write("\n".join(out))
    print("wrote", os.path.relpath(OUTPUT, ROOT))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the sample fonts of assets/res/fonts/ from DejaVu Sans (Debian's fonts-dejavu-core)
with ImageMagick, in both forms the engine reads:

- 10_white.fxml (the actor layer's default font), 10_tips.fxml and the HUD's 13.fxml (the
  stock counts, tinted by code), 12_white.fxml (score and level caption) and 9.fxml (labels
  and the task list), 19_win.fxml (the win box's title), 11.fxml, 14.fxml and
  16.fxml (the briefing's task list, panel text and task label), XML fonts over one page each
  (the HUD's three share hud_0.png, so that the strip's texts draw from one texture), with the
  glyphs of the languages of res/languages.xml (English, German, French);
- debug_fh.fh with debug_fh.png, a bitmap font drawn for code page 1251 (ASCII, then the
  Cyrillic letters at their 1251 codes) with two state rows: normal and highlighted.
"""
import tempfile

import glyphs
import toolkit

FONTS = "assets/res/fonts"

# Printable ASCII, Latin-1 and the punctuation and letters French and German texts use.
XML_CODES = (list(range(32, 127)) + list(range(160, 256)) +
             [0x152, 0x153, 0x178, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
              0x2026, 0x20AC])


def advances(chars, size):
    """The whole-pixel advance width of each character at the pixel size."""
    result = glyphs.advances([c for c in chars if c != " "], size)
    result[" "] = size * 0.32
    return {c: max(1, round(result[c])) for c in chars}


def draw(canvas, groups, output):
    """Draws characters at (x, baseline) positions onto a transparent canvas; each group is
    (pixel size, colour, placements)."""
    cmd = ["-size", "%dx%d" % canvas, "xc:none"]
    for size, colour, placements in groups:
        cmd += [*glyphs.font(size), "-fill", colour]
        for ch, x, baseline in placements:
            if ch != " ":
                cmd += glyphs.annotate(ch, "+%d+%d" % (x, baseline))
    toolkit.convert(*cmd, "PNG32:%s" % output)


def lay_out(name, size, page, top):
    """Places the XML fonts' characters at the pixel size in rows from `top` down the page:
    (placements, symbol lines, line height, the row below the last)."""
    page_width, page_height = page
    chars = [chr(c) for c in XML_CODES]
    widths = advances(chars, size)
    height = size + size // 3 + 2
    placements, symbols = [], []
    x, y = 0, top
    for ch in chars:
        w = widths[ch]
        if x + w + 1 > page_width:
            x, y = 0, y + height
        if y + height > page_height:
            toolkit.fail("%s does not fit its page" % name)
        placements.append((ch, x, y + size))
        symbols.append('    <symbol code="%d" tex="0" x="%d" y="%d" left="0" width="%d" right="0" height="%d" '
                       'yOffset="0"/>' % (ord(ch), x, y, w, height))
        x += w + 1
    return placements, symbols, height, y + height


def write_xml_font(out, name, symbols, height, page_name, page):
    toolkit.write_text(out / (name + ".fxml"),
                       '<?xml version="1.0" encoding="UTF-8"?>\n'
                       '<font name="%s" number="%d" biggest="%d" states="0" lineSpacing="%d" spacing="0">\n'
                       % (name, len(symbols), max(XML_CODES), height) +
                       '  <textures>\n    <texture name="%s" width="%d" height="%d"/>\n  </textures>\n'
                       % (page_name, page[0], page[1]) +
                       "  <symbols>\n" + "\n".join(symbols) + "\n  </symbols>\n</font>\n")


def make_xml_font(out, name, size, colour):
    # Larger sizes need a wider page.
    page = (256 if size <= 14 else 512), 256
    placements, symbols, height, _ = lay_out(name, size, page, 0)
    page_name = name + "_0.png"
    draw(page, [(size, colour, placements)], out / page_name)
    write_xml_font(out, name, symbols, height, page_name, page)


def make_xml_fonts_on_one_page(out, page_name, page, fonts):
    """XML fonts, (name, pixel size, colour) each, whose characters lie on one shared page one
    font below the other: texts in these fonts draw from one texture."""
    groups, top = [], 0
    for name, size, colour in fonts:
        placements, symbols, height, top = lay_out(name, size, page, top)
        groups.append((size, colour, placements))
        write_xml_font(out, name, symbols, height, page_name, page)
    draw(page, groups, out / page_name)


def make_bitmap_font(out, name, size):
    # Code page 1251 codes and the characters drawn for them.
    codes = list(range(32, 127)) + [168] + list(range(192, 256))
    chars = {c: (chr(c) if c < 128 else "\u0401" if c == 168 else chr(c + 848)) for c in codes}
    widths = advances(list(chars.values()), size)
    glyph_height = size + size // 3 + 2
    lines, placements = [], []
    x = 0
    for code in codes:
        w = widths[chars[code]]
        placements.append((chars[code], x, size))
        lines.append("%d %d 0 %d" % (code, x, w))
        x += w + 1
    strip_width = x
    with tempfile.TemporaryDirectory() as scratch:
        normal, highlighted = scratch + "/normal.png", scratch + "/highlighted.png"
        draw((strip_width, glyph_height), [(size, "white", placements)], normal)
        draw((strip_width, glyph_height), [(size, "#FFE040", placements)], highlighted)
        toolkit.convert(normal, highlighted, "-append", "+repage", "PNG32:%s" % (out / (name + ".png")))
    toolkit.write_text(out / (name + ".fh"),
                       "%d %d %d\n%d\n" % (strip_width, glyph_height, glyph_height + 2, len(lines)) +
                       "".join(line + "\n" for line in lines), newline="\r\n")


def generate(root):
    out = toolkit.folder(root / FONTS)
    make_xml_font(out, "10_white", 14, "white")
    make_xml_font(out, "10_tips", 13, "#FFF0C0")
    # The HUD strip's texts: the stock counts, the score and level caption, the labels and tasks.
    make_xml_fonts_on_one_page(out, "hud_0.png", (512, 512),
                               [("13", 17, "white"), ("12_white", 16, "white"), ("9", 12, "white")])
    make_xml_font(out, "19_win", 26, "white")
    make_xml_font(out, "11", 15, "white")
    make_xml_font(out, "14", 18, "white")
    make_xml_font(out, "16", 21, "white")
    make_bitmap_font(out, "debug_fh", 13)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

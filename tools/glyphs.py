"""Measuring and drawing DejaVu Sans (Debian's fonts-dejavu-core) glyphs with ImageMagick, for
the tools that make fonts."""
import re

import toolkit

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def font(size):
    """The convert options that select the font at a pixel size."""
    return ["-font", FONT, "-pointsize", str(size)]


def annotate(ch, offset="0"):
    """The convert options that draw one character at an offset such as "+10+18"."""
    # ImageMagick reads '%' escapes, backslash escapes and a leading '@' as a file name.
    return ["-annotate", offset, {"%": "%%", "\\": "\\\\", "@": "\\@"}.get(ch, ch)]


def advances(chars, size):
    """The advance width of each character at the pixel size, as ImageMagick measures it. A lone
    blank has no ink to measure, so chars must hold none."""
    cmd = ["-debug", "annotate", "xc:", *font(size)]
    for ch in chars:
        cmd += annotate(ch)
    log = toolkit.convert(*cmd, "null:").stderr.decode(errors="replace")
    values = [float(v) for v in re.findall(r"origin: ([0-9.]+),", log)]
    if len(values) != len(chars):
        toolkit.fail("expected %d metrics, got %d" % (len(chars), len(values)))
    return dict(zip(chars, values))

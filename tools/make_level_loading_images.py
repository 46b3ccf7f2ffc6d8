#!/usr/bin/env python3
"""Writes the level loading screen's pictures of assets/res/images/level_loading/ through the
shared style of drawing.py:

- level_loading_background.png: 1024 x 768, a road winding between fields towards a camp under
  an evening sky;
- level_loading_bar.png: 512 x 32 (a power of two, so its texture spans exactly the picture and
  the bar's texture fraction is the fraction of the picture shown), a green fill with a lighter
  band;
- level_loading_bar_frame.png: 524 x 44, the bar's wooden frame, clear inside.
"""
import drawing
import toolkit
from drawing import light, shade

LOADING = "assets/res/images/level_loading"


def background(out):
    sheet = drawing.Sheet(1024, 768, background="gradient:#F0C890-#F0A860")
    pen = sheet.frame()
    pen.ellipse(800, 180, 62, 62, "#FFF0B060", outline=False)
    pen.ellipse(800, 180, 50, 50, "#FFE080")
    # The hills keep below the hint's lines, which stand on the sky: dark ink on the green and
    # across the hills' outline would be hard to read.
    pen.shape([(0, 480), (260, 420), (520, 470), (780, 410), (1024, 460), (1024, 768), (0, 768)], "#6A9A40")
    pen.shape([(420, 768), (620, 768), (540, 560), (600, 490), (560, 490), (500, 560)], "#D0B080")
    # The camp stands below the hint's lines, so that no line runs over it.
    pen.ground_shadow(760, 520, 52, 8)
    pen.shape([(720, 520), (760, 460), (800, 520)], "#B04030")
    pen.facet([(760, 462), (798, 519), (760, 519)], "#B04030", "shade")
    pen.shape([(752, 520), (760, 490), (768, 520)], drawing.OUTLINE)
    sheet.save(out / "level_loading_background.png", "PNG24")


def bar(out):
    sheet = drawing.Sheet(512, 32, background="xc:#3C9A30")
    pen = sheet.frame()
    pen.rect(0, 6, 511, 12, light("#3C9A30"), outline=False)
    pen.rect(0, 26, 511, 31, shade("#3C9A30"), outline=False)
    sheet.save(out / "level_loading_bar.png", "PNG24")


def bar_frame(out):
    """The bar's wooden frame: a rim 8 pixels wide, lit along its top, clear inside."""
    sheet = drawing.Sheet(524, 44)
    pen = sheet.frame()
    rim = [(4, 4), (519, 4), (519, 39), (4, 39), (4, 4)]
    pen.thin(rim, "#6A4420", 8)
    pen.thin([(4, 2), (519, 2)], light("#6A4420"), 2)
    pen.thin([(1, 1), (522, 1), (522, 42), (1, 42), (1, 1)], drawing.OUTLINE, 2)
    pen.thin([(7, 7), (516, 7), (516, 36), (7, 36), (7, 7)], drawing.OUTLINE, 2)
    sheet.save(out / "level_loading_bar_frame.png")


def generate(root):
    out = toolkit.folder(root / LOADING)
    background(out)
    bar(out)
    bar_frame(out)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the level loading screen's pictures of assets/res/images/level_loading/ with
ImageMagick, flat shapes with a dark outline:

- level_loading_background.png: 1024 x 768, a road winding between fields towards a camp under
  an evening sky;
- level_loading_bar.png: 512 x 32 (a power of two, so its texture spans exactly the picture and
  the bar's texture fraction is the fraction of the picture shown), a green fill with a lighter
  band;
- level_loading_bar_frame.png: 524 x 44, the bar's wooden frame, clear inside.
"""
import toolkit

LOADING = "assets/res/images/level_loading"
OUTLINE = ["-stroke", "#2A1A0A", "-strokewidth", "3"]


def generate(root):
    out = toolkit.folder(root / LOADING)
    toolkit.convert("-size", "1024x768", "xc:#F0A860", *OUTLINE,
                    "-fill", "#FFE080", "-draw", "circle 800,180 800,130",
                    "-fill", "#6A9A40", "-draw", "polygon 0,420 260,360 520,410 780,350 1024,400 1024,768 0,768",
                    "-fill", "#D0B080", "-draw", "polygon 420,768 620,768 540,560 600,430 560,430 500,560",
                    "-fill", "#B04030", "-draw", "polygon 620,430 660,370 700,430",
                    "-fill", "#2A1A0A", "-draw", "polygon 652,430 660,400 668,430",
                    "PNG24:%s" % (out / "level_loading_background.png"))
    toolkit.convert("-size", "512x32", "xc:#3C9A30", "-fill", "#7CD060", "-draw", "rectangle 0,6 511,12",
                    "PNG24:%s" % (out / "level_loading_bar.png"))
    toolkit.convert("-size", "524x44", "xc:none", "-fill", "none", "-stroke", "#6A4420", "-strokewidth", "8",
                    "-draw", "roundrectangle 4,4 519,39 6,6", "-stroke", "#2A1A0A", "-strokewidth", "2",
                    "-draw", "roundrectangle 1,1 522,42 8,8", "-draw", "rectangle 6,6 517,37",
                    "PNG32:%s" % (out / "level_loading_bar_frame.png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the tutorial's pictures of assets/res/images/tutorial/ with ImageMagick, flat shapes
with a dark outline on the step box's warm colours:

- tut_box.png: 480 x 360, the step box's parchment panel with a dark frame;
- tut_welcome.png: 400 x 220, the welcome picture: a camp's tent beside a road that runs to
  the hills under a sunny sky;
- tut_stones.png: 400 x 220, a pick-axe over a pile of grey stones on the road;
- tut_bonus.png: 400 x 220, a winged boot, the bonus, on a glowing disc.
"""
import toolkit

TUTORIAL = "assets/res/images/tutorial"
OUTLINE = ["-stroke", "#2A1A0A", "-strokewidth", "3"]


def picture(path, background, *shapes):
    toolkit.convert("-size", "400x220", "xc:%s" % background, *OUTLINE, *shapes,
                    "-fill", "none", "-draw", "rectangle 1,1 398,218", "PNG24:%s" % path)


def generate(root):
    out = toolkit.folder(root / TUTORIAL)
    toolkit.convert("-size", "480x360", "xc:none", "-fill", "#E8D2A0", *OUTLINE,
                    "-draw", "roundrectangle 2,2 477,357 18,18", "-fill", "none", "-stroke", "#B89860",
                    "-draw", "roundrectangle 12,12 467,347 12,12", "PNG32:%s" % (out / "tut_box.png"))
    picture(out / "tut_welcome.png", "#8CC8F0",
            "-fill", "#FFD840", "-draw", "circle 340,50 340,22",
            "-fill", "#5C9A3C", "-draw", "polygon 0,140 90,90 190,135 290,85 400,130 400,220 0,220",
            "-fill", "#C8A068", "-draw", "polygon 170,220 250,220 215,120 205,120",
            "-fill", "#C04030", "-draw", "polygon 40,190 95,110 150,190",
            "-fill", "#2A1A0A", "-draw", "polygon 85,190 95,150 105,190")
    picture(out / "tut_stones.png", "#C8A068",
            "-fill", "#909090", "-draw", "circle 150,170 150,130", "-draw", "circle 220,180 220,145",
            "-draw", "circle 185,135 185,105",
            "-fill", "#8B5A2B", "-draw", "polygon 250,40 262,34 330,170 318,176",
            "-fill", "#B0B8C0", "-draw", "polygon 220,70 250,30 300,40 260,52")
    picture(out / "tut_bonus.png", "#503070",
            "-fill", "#F0D060", "-draw", "circle 200,110 200,20",
            "-fill", "#8B4A2B", "-draw", "polygon 160,60 200,60 200,140 250,150 250,170 160,170",
            "-fill", "#FFFFFF", "-draw", "polygon 160,80 110,50 120,80 100,90 125,105 160,110")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

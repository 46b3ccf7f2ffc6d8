#!/usr/bin/env python3
"""Writes the tutorial's pictures of assets/res/images/tutorial/ through the shared style of
drawing.py, on the step box's warm colours:

- tut_box.png: 480 x 360, the step box's parchment panel with a dark frame;
- tut_welcome.png: 400 x 220, the welcome picture: a camp's tent beside a road that runs to
  the hills under a sunny sky;
- tut_stones.png: 400 x 220, a pick-axe over a pile of grey stones on the road;
- tut_bonus.png: 400 x 220, the clock bonus: a clock on a frosty disc, its hands standing still.
"""
import drawing
import toolkit
from drawing import light
from icons import frosty_clock_icon

TUTORIAL = "assets/res/images/tutorial"
PARCHMENT = "#E8D2A0"


def picture(out, name, background, draw):
    """A 400 x 220 picture of a step inside a dark frame."""
    sheet = drawing.Sheet(400, 220, background="xc:%s" % background)
    pen = sheet.frame()
    draw(pen)
    pen.thin([(1, 1), (398, 1), (398, 218), (1, 218), (1, 1)], drawing.OUTLINE, 3)
    sheet.save(out / name, "PNG24")


def welcome(pen):
    pen.ellipse(340, 50, 28, 28, "#FFD840")
    pen.shape([(0, 140), (90, 90), (190, 135), (290, 85), (400, 130), (400, 220), (0, 220)], "#5C9A3C")
    pen.shape([(170, 220), (250, 220), (215, 120), (205, 120)], "#C8A068")
    pen.ground_shadow(95, 190, 60, 8)
    pen.shape([(40, 190), (95, 110), (150, 190)], "#C04030")
    pen.facet([(95, 112), (148, 189), (95, 189)], "#C04030", "shade")
    pen.shape([(85, 190), (95, 150), (105, 190)], drawing.OUTLINE)


def stones(pen):
    for x, y, r in ((150, 170, 40), (220, 180, 35), (185, 135, 30)):
        pen.ball(x, y, r, r * 0.85, "#909090")
    pen.shape([(250, 40), (262, 34), (330, 170), (318, 176)], "#8B5A2B")
    pen.shape([(220, 70), (250, 30), (300, 40), (260, 52)], "#B0B8C0")
    pen.facet([(250, 32), (297, 41), (260, 50)], "#B0B8C0", "light")


def bonus(pen):
    """The clock of the fifth level: the time stands still."""
    frosty_clock_icon(pen, 200, 110, 90)


def generate(root):
    out = toolkit.folder(root / TUTORIAL)
    box = drawing.Sheet(480, 360)
    pen = box.frame()
    pen.rounded(2, 2, 477, 357, 18, drawing.OUTLINE)
    pen.rounded(4, 4, 475, 355, 16, PARCHMENT, outline=False)
    pen.rounded(12, 12, 467, 347, 12, "none")
    pen.rounded(13, 13, 466, 346, 11, light(PARCHMENT), outline=False)
    pen.rounded(14, 14, 466, 346, 11, PARCHMENT, outline=False)
    box.save(out / "tut_box.png")
    picture(out, "tut_welcome.png", "#8CC8F0", welcome)
    picture(out, "tut_stones.png", "#C8A068", stones)
    picture(out, "tut_bonus.png", "#304870", bonus)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

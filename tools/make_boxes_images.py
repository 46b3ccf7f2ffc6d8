#!/usr/bin/env python3
"""Writes the pictures of the front end's boxes to assets/res/images/interface/ through the
shared style of drawing.py:

- box_panel.png: 520 x 420, a parchment sheet with a dark outline and a darker rim, behind the
  question, mode, menu and defeat boxes;
- mode_on.png: three 220 x 48 frames stacked (normal, hover, press), a lit green face with a
  tick, the chosen mode's button;
- win_back.png: 560 x 220, a golden ribbon banner under a crown;
- stats_back_red.png, stats_back_green.png: 640 x 540, the statistics sheets (a red and a
  green rim);
- all_secrets.png: 48 x 48, a golden key, the mark of a level whose secrets were all found;
- vellard.png: 128 x 128, the king's portrait: a bearded face under a crown;
- stats_icons.png: seven 32 x 32 icons in a row: clock, key, apple, log, stone, coin, bomb.
"""
import drawing
import toolkit
from drawing import light, shade
from icons import bomb_icon, clock_icon, food_icon, key_icon, money_icon, stones_icon, wood_icon

INTERFACE = "assets/res/images/interface"
PARCHMENT = "#F0DCA8"


def panel(interface, name, width, height, rim):
    """A parchment sheet inside a rim of its colour."""
    sheet = drawing.Sheet(width, height)
    pen = sheet.frame()
    pen.rounded(1, 1, width - 2, height - 2, 18, shade(rim))
    pen.rounded(2, 2, width - 5, height - 5, 17, rim, outline=False)
    pen.rounded(14, 14, width - 15, height - 15, 10, light(PARCHMENT))
    pen.rounded(16, 16, width - 15, height - 15, 9, PARCHMENT, outline=False)
    sheet.save(interface / (name + ".png"))


def mode_on(interface):
    """The chosen mode's button: a lit green face with a tick, normal, hover and press."""
    sheet = drawing.Sheet(220, 48, 1, 3)
    for k, face in enumerate(["#2A7030", "#307C36", "#205A24"]):
        pen = sheet.frame(0, k)
        pen.rounded(0, 0, 219, 47, 6, shade(face) if k != 2 else light(face))
        pen.rounded(1, 1, 218, 43, 5, light(face) if k != 2 else shade(face), outline=False)
        pen.rounded(1, 3, 218, 43, 5, face, outline=False)
        pen.line([(186, 24), (194, 33), (208, 13)], "white", 4)
    sheet.save(interface / "mode_on.png")


def win_back(interface):
    """A golden ribbon banner under a crown."""
    sheet = drawing.Sheet(560, 220)
    pen = sheet.frame()
    for points in ([(10, 120), (70, 120), (70, 200), (40, 180), (10, 200)],
                   [(550, 120), (490, 120), (490, 200), (520, 180), (550, 200)]):
        pen.shape(points, "#B07818")
    pen.rounded(50, 90, 510, 180, 12, "#E8B030")
    pen.rounded(52, 166, 508, 178, 8, shade("#E8B030"), outline=False)
    pen.rounded(52, 92, 508, 100, 6, light("#E8B030"), outline=False)
    pen.shape([(210, 80), (230, 20), (260, 55), (280, 10), (300, 55), (330, 20), (350, 80)], "#F0C838")
    pen.facet([(280, 14), (298, 55), (330, 24), (348, 79), (280, 79)], "#F0C838", "shade")
    pen.ball(280, 62, 8, 8, "#C02828")
    sheet.save(interface / "win_back.png")


def vellard(interface):
    """The king's portrait: a bearded face under a crown."""
    sheet = drawing.Sheet(128, 128)
    pen = sheet.frame()
    pen.shape([(14, 127), (30, 96), (98, 96), (114, 127)], "#3050A0")
    pen.ball(64, 64, 30, 36, "skin")
    pen.shape([(34, 70), (64, 122), (94, 70), (80, 86), (48, 86)], "#E8E8E8")
    pen.facet([(64, 118), (92, 72), (80, 87), (64, 87)], "#E8E8E8", "shade")
    pen.dot(52, 58, 4, drawing.OUTLINE)
    pen.dot(76, 58, 4, drawing.OUTLINE)
    pen.shape([(34, 36), (34, 8), (48, 24), (64, 4), (80, 24), (94, 8), (94, 36)], "#F0C838")
    pen.facet([(64, 8), (79, 25), (93, 12), (93, 35), (64, 35)], "#F0C838", "shade")
    sheet.save(interface / "vellard.png")


def stats_icons(interface):
    """Seven 32 x 32 icons in a row: clock, key, apple, log, stone, coin, bomb."""
    sheet = drawing.Sheet(32, 32, 7, 1)
    for index, draw in enumerate((clock_icon, key_icon, food_icon, wood_icon, stones_icon, money_icon, bomb_icon)):
        draw(sheet.frame(index), 16, 17, 12)
    sheet.save(interface / "stats_icons.png")


def all_secrets(interface):
    sheet = drawing.Sheet(48, 48)
    key_icon(sheet.frame(), 22, 22, 18)
    sheet.save(interface / "all_secrets.png")


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    panel(interface, "box_panel", 520, 420, "#A07040")
    mode_on(interface)
    win_back(interface)
    panel(interface, "stats_back_red", 640, 540, "#B04030")
    panel(interface, "stats_back_green", 640, 540, "#409040")
    all_secrets(interface)
    vellard(interface)
    stats_icons(interface)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

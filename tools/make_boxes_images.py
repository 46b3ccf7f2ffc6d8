#!/usr/bin/env python3
"""Writes the pictures of the front end's boxes to assets/res/images/interface/ with ImageMagick, in the outline and palette of drawing.py:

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

INTERFACE = "assets/res/images/interface"
# The outline and the colours of the sample art's one style.
OUTLINE = drawing.OUTLINE
PAPER, GOLD, SKIN, CLOTH, WHITE = (drawing.colour(name) for name in ("paper", "gold", "skin", "cloth", "white"))


def panel(path, width, height, face, rim):
    toolkit.convert("-size", "%dx%d" % (width, height), "xc:none",
                    "-fill", rim, "-stroke", OUTLINE, "-strokewidth", "3",
                    "-draw", "roundrectangle 1,1 %d,%d 18,18" % (width - 2, height - 2),
                    "-fill", face, "-stroke", OUTLINE, "-strokewidth", "2",
                    "-draw", "roundrectangle 14,14 %d,%d 10,10" % (width - 15, height - 15),
                    "PNG32:%s" % path)


def mode_on(path):
    draws = []
    for k, face in enumerate(["#3A9A3A", "#50C050", "#287028"]):
        top = 48 * k
        draws += ["-fill", OUTLINE, "-stroke", "none", "-draw", "rectangle 0,%d 219,%d" % (top, top + 47),
                  "-fill", face, "-draw", "rectangle 3,%d 216,%d" % (top + 3, top + 44),
                  "-fill", "none", "-stroke", "#FFFFFF", "-strokewidth", "4",
                  "-draw", "polyline 186,%d 194,%d 208,%d" % (top + 24, top + 33, top + 13)]
    toolkit.convert("-size", "220x144", "xc:none", *draws, "PNG32:%s" % path)


def win_back(path):
    toolkit.convert("-size", "560x220", "xc:none", "-stroke", OUTLINE, "-strokewidth", "3",
                    "-fill", "#B07818", "-draw", "polygon 10,120 70,120 70,200 40,180 10,200",
                    "-draw", "polygon 550,120 490,120 490,200 520,180 550,200",
                    "-fill", "#E8B030", "-draw", "roundrectangle 50,90 510,180 12,12",
                    "-fill", GOLD, "-draw", "polygon 210,80 230,20 260,55 280,10 300,55 330,20 350,80",
                    "-fill", "#C02828", "-draw", "circle 280,62 280,54",
                    "PNG32:%s" % path)


def key(x, y, scale, colour):
    """A key lying from the bow at the left to the bit at the right."""
    def p(dx, dy):
        return "%g,%g" % (x + dx * scale, y + dy * scale)
    return ["-fill", colour, "-stroke", OUTLINE, "-strokewidth", str(max(1, scale)),
            "-draw", "circle %s %s" % (p(10, 16), p(10, 8)),
            "-draw", "rectangle %s %s" % (p(17, 14), p(44, 19)),
            "-draw", "rectangle %s %s" % (p(34, 19), p(38, 26)),
            "-draw", "rectangle %s %s" % (p(40, 19), p(44, 28)),
            "-fill", OUTLINE, "-draw", "circle %s %s" % (p(10, 16), p(10, 13))]


def vellard(path):
    toolkit.convert("-size", "128x128", "xc:none", "-stroke", OUTLINE, "-strokewidth", "2",
                    "-fill", CLOTH, "-draw", "polygon 14,127 30,96 98,96 114,127",
                    "-fill", SKIN, "-draw", "ellipse 64,64 30,36 0,360",
                    "-fill", WHITE, "-draw", "polygon 34,70 64,122 94,70 80,86 48,86",
                    "-fill", OUTLINE, "-draw", "circle 52,58 52,54", "-draw", "circle 76,58 76,54",
                    "-fill", GOLD, "-draw", "polygon 34,36 34,8 48,24 64,4 80,24 94,8 94,36",
                    "PNG32:%s" % path)


def stats_icons(path):
    draws = ["-stroke", OUTLINE, "-strokewidth", "2",
             # clock
             "-fill", "#F0F0E0", "-draw", "circle 15.5,15.5 15.5,2",
             "-draw", "line 15.5,15.5 15.5,6", "-draw", "line 15.5,15.5 23,15.5",
             # apple
             "-fill", "#D03020", "-draw", "circle 79.5,18 79.5,6",
             "-fill", "#40A030", "-draw", "ellipse 84,6 5,3 0,360",
             # log
             "-fill", "#8B5A2B", "-draw", "roundrectangle 98,10 125,22 6,6",
             "-fill", "#D0A070", "-draw", "ellipse 120,16 5,6 0,360",
             # stone
             "-fill", "#909090", "-draw", "polygon 132,26 136,10 148,5 158,12 157,26",
             # coin
             "-fill", "#FFD700", "-draw", "circle 175.5,15.5 175.5,3",
             "-fill", "none", "-draw", "circle 175.5,15.5 175.5,8",
             # bomb
             "-fill", "#303030", "-draw", "circle 206,19 206,8",
             "-fill", "#F08020", "-draw", "line 212,10 218,4"]
    toolkit.convert("-size", "224x32", "xc:none", *draws, *key(32, 0, 0.62, GOLD), "PNG32:%s" % path)


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    panel(interface / "box_panel.png", 520, 420, PAPER, "#A07040")
    mode_on(interface / "mode_on.png")
    win_back(interface / "win_back.png")
    panel(interface / "stats_back_red.png", 640, 540, PAPER, "#B04030")
    panel(interface / "stats_back_green.png", 640, 540, PAPER, "#409040")
    toolkit.convert("-size", "48x48", "xc:none", *key(0, 4, 1, GOLD), "PNG32:%s" % (interface / "all_secrets.png"))
    vellard(interface / "vellard.png")
    stats_icons(interface / "stats_icons.png")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

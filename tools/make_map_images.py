#!/usr/bin/env python3
"""Writes the pictures of the splash, the game-loading screen and the level map with ImageMagick,
in the outline of drawing.py, and the splash sequence assets/res/splash.xml:

- res/images/splash/logo1.png (1366 x 768): the studio's sign, an anvil with a hammer and
  sparks over the word WAYFORGE;
- res/images/splash/logo2.jpg (1366 x 768): the title, a road winding over green hills into the
  mountains under a dusk sky;
- res/images/map/map_background.png (1024 x 1366): the map from the green valley at the bottom
  through the forest and the stony hills to the snowy pass and the bonus peak at the top, with
  the road through every level's point (the points of tools/interface/map.py);
- map_point.png: six 32 x 32 looks in a row: locked (grey, a padlock), open (yellow), finished
  (green, a tick), finished as expert (gold, a star), finished in relax (blue, a tick) and the
  all-secrets mark (a red gem, over one of the others);
- map_point_selection.png: three 40 x 40 rings stacked (red, yellow, green);
- map_companion.png: three 24 x 24 houses in a row: a ruin, a scaffold, the rebuilt house;
- map_column.png: eleven 48 x 96 stone columns in a row, frame k with k of its ten stars lit;
- map_column_gem.png: 24 x 24, a blue gem set on a column whose episode's secrets are all found;
- map_column_sel.png: 56 x 104, the pale glow round a hovered column;
- loading_background.png (1366 x 768): dusk over the hills with the dark ring that the loading
  bar fills.
"""
import drawing
import toolkit
from interface.map import point_position

SPLASH = "assets/res/images/splash"
MAP = "assets/res/images/map"
OUTLINE = drawing.OUTLINE
FONT = "DejaVu-Sans-Bold"
MAP_HEIGHT = 1366
# The map picture's rows from the grid's: the grid draws it bottom-aligned on the 768-pixel field.
MAP_TOP = 768 - MAP_HEIGHT


def outlined(fill):
    return ["-stroke", OUTLINE, "-strokewidth", "2", "-fill", fill]


def logo1(path):
    toolkit.convert("-size", "1366x768", "xc:#14121C",
                    *outlined("#5A5A66"), "-draw", "polygon 503,420 863,420 823,460 763,470 763,540 823,560 "
                                                    "823,580 543,580 543,560 603,540 603,470 543,460",
                    *outlined("#7A4A22"), "-draw", "polygon 700,250 716,258 640,400 624,392",
                    *outlined("#8A8A96"), "-draw", "polygon 660,210 760,260 744,292 644,242",
                    "-stroke", "none", "-fill", "#FFB030",
                    "-draw", "circle 880,380 886,380", "-draw", "circle 910,350 914,350",
                    "-draw", "circle 860,340 864,340", "-draw", "circle 930,400 933,400",
                    "-fill", "#F0E0C0", "-font", FONT, "-pointsize", "72", "-gravity", "north",
                    "-annotate", "+0+620", "WAYFORGE", "PNG24:%s" % path)


def logo2(path):
    toolkit.convert("-size", "1366x768", "gradient:#30406C-#E09060",
                    *outlined("#8090A0"), "-draw", "polygon 300,520 520,260 700,520",
                    *outlined("#F0F4F8"), "-draw", "polygon 470,320 520,260 570,320 545,330 520,315 495,330",
                    *outlined("#4A7A38"), "-draw", "ellipse 280,820 520,320 180,360",
                    *outlined("#3A6A2C"), "-draw", "ellipse 1100,840 560,330 180,360",
                    *outlined("#C8A870"), "-draw", "polygon 640,768 780,768 700,620 760,540 700,480 684,480 "
                                                   "730,540 668,620",
                    "-stroke", OUTLINE, "-strokewidth", "3", "-fill", "#F8E8C8", "-font", FONT,
                    "-pointsize", "96", "-gravity", "north", "-annotate", "+0+90", "Wayforge",
                    "-strokewidth", "1", "-pointsize", "36", "-annotate", "+0+210", "Rebuild the road",
                    "-quality", "90", "JPG:%s" % path)


def road_points():
    """Each point's centre in picture rows, level order, the bonus point last."""
    centres = []
    for episode in range(1, 5):
        for number in range(1, 11):
            x, y = point_position(episode, number)
            centres.append((x + 16, y + 16 - MAP_TOP))
    x, y = point_position(5, 1)
    return centres + [(x + 16, y + 16 - MAP_TOP)]


def map_background(path):
    bands = [("#E8F0F8", 0, 420), ("#8C8478", 420, 720), ("#2E5A2A", 720, 1010), ("#6AA040", 1010, 1366)]
    draws = ["-stroke", "none"]
    for colour, top, bottom in bands:
        draws += ["-fill", colour, "-draw", "rectangle 0,%d 1023,%d" % (top, bottom)]
    draws += ["-fill", "#9CB8E0", "-draw", "rectangle 0,0 1023,60"]
    draws += [*outlined("#F8FAFF"), "-draw", "polygon 420,130 512,20 604,130"]
    for k in range(9):
        x = 60 + 115 * k
        draws += [*outlined("#1E4A1E"), "-draw", "polygon %d,%d %d,%d %d,%d" % (x, 930, x + 22, 870, x + 44, 930)]
        draws += [*outlined("#A0A0A8"), "-draw", "ellipse %d,%d 26,14 0,360" % (x + 40, 600 + 30 * (k % 3))]
        draws += [*outlined("#FFFFFF"), "-draw", "polygon %d,%d %d,%d %d,%d" % (x, 380, x + 30, 320, x + 60, 380)]
    road = " ".join("%d,%d" % centre for centre in road_points())
    draws += ["-fill", "none", "-stroke", OUTLINE, "-strokewidth", "18", "-draw", "polyline " + road,
              "-stroke", "#D8C090", "-strokewidth", "12", "-draw", "polyline " + road]
    toolkit.convert("-size", "1024x%d" % MAP_HEIGHT, "xc:#6AA040", *draws, "PNG24:%s" % path)


def map_point(path):
    faces = ["#909090", "#F0D040", "#50B040", "#E0A820", "#4080D0"]
    draws = []
    for k, face in enumerate(faces):
        draws += [*outlined(face), "-draw", "circle %d,16 %d,3" % (32 * k + 16, 32 * k + 16)]
    draws += [*outlined("#404040"), "-draw", "rectangle 9,14 23,25", "-fill", "none",
              "-draw", "arc 11,6 21,20 180,360"]
    for k in (2, 4):
        draws += ["-fill", "none", "-stroke", "#FFFFFF", "-strokewidth", "3",
                  "-draw", "polyline %d,16 %d,21 %d,10" % (32 * k + 9, 32 * k + 14, 32 * k + 23)]
    draws += [*outlined("#FFF4C0"), "-draw", "polygon 112,6 115,13 123,13 117,18 119,26 112,21 105,26 107,18 "
                                             "101,13 109,13"]
    draws += [*outlined("#E02030"), "-draw", "polygon 180,2 188,8 180,16 172,8"]
    toolkit.convert("-size", "192x32", "xc:none", *draws, "PNG32:%s" % path)


def selection(path):
    draws = []
    for k, colour in enumerate(["#E03020", "#F0D040", "#40E040"]):
        draws += ["-fill", "none", "-stroke", colour, "-strokewidth", "4",
                  "-draw", "circle 20,%d 20,%d" % (40 * k + 20, 40 * k + 3)]
    toolkit.convert("-size", "40x120", "xc:none", *draws, "PNG32:%s" % path)


def companion(path):
    toolkit.convert("-size", "72x24", "xc:none",
                    *outlined("#9A9088"), "-draw", "polygon 3,23 3,12 8,15 11,9 14,14 20,10 20,23",
                    *outlined("#C8A060"), "-draw", "rectangle 27,10 44,23", "-draw", "line 27,10 44,23",
                    "-draw", "line 44,10 27,23",
                    *outlined("#E8D8B0"), "-draw", "rectangle 51,11 68,23",
                    *outlined("#C03828"), "-draw", "polygon 49,12 59,2 70,12",
                    "PNG32:%s" % path)


def columns(path):
    draws = []
    for frame in range(11):
        left = 48 * frame
        draws += [*outlined("#A8A090"), "-draw", "rectangle %d,4 %d,94" % (left + 6, left + 41),
                  "-draw", "rectangle %d,0 %d,8" % (left + 2, left + 45)]
        for star in range(10):
            x = left + 14 + 20 * (star % 2)
            y = 16 + 16 * (star // 2)
            draws += [*outlined("#FFD040" if star < frame else "#605850"), "-draw", "circle %d,%d %d,%d"
                      % (x, y, x, y - 5)]
    toolkit.convert("-size", "528x96", "xc:none", *draws, "PNG32:%s" % path)


def column_gem(path):
    toolkit.convert("-size", "24x24", "xc:none", *outlined("#40A0F0"), "-draw", "polygon 12,1 22,9 12,23 2,9",
                    "PNG32:%s" % path)


def column_glow(path):
    toolkit.convert("-size", "56x104", "xc:none", "-fill", "none", "-stroke", "#FFF0A0", "-strokewidth", "4",
                    "-draw", "roundrectangle 2,2 53,101 8,8", "PNG32:%s" % path)


def loading_background(path):
    toolkit.convert("-size", "1366x768", "gradient:#28345C-#C07850",
                    *outlined("#3A5A30"), "-draw", "ellipse 400,820 520,300 180,360",
                    *outlined("#2C4826"), "-draw", "ellipse 1000,830 560,310 180,360",
                    "-fill", "none", "-stroke", OUTLINE, "-strokewidth", "10", "-draw", "circle 683,384 683,346",
                    "PNG24:%s" % path)


def splash_sequence(path):
    toolkit.write_text(path, '<?xml version="1.0" encoding="UTF-8"?>\n<splash>\n'
                             '  <image image_path="res/images/splash/logo1" time_ms="1500"/>\n'
                             '  <image image_path="res/images/splash/logo2"/>\n</splash>\n')


def generate(root):
    splash = toolkit.folder(root / SPLASH)
    logo1(splash / "logo1.png")
    logo2(splash / "logo2.jpg")
    splash_sequence(root / "assets/res/splash.xml")
    pictures = toolkit.folder(root / MAP)
    map_background(pictures / "map_background.png")
    map_point(pictures / "map_point.png")
    selection(pictures / "map_point_selection.png")
    companion(pictures / "map_companion.png")
    columns(pictures / "map_column.png")
    column_gem(pictures / "map_column_gem.png")
    column_glow(pictures / "map_column_sel.png")
    loading_background(pictures / "loading_background.png")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the pictures of the splash, the game-loading screen and the level map through the
shared style of drawing.py, and the splash sequence assets/res/splash.xml:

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
import math

import drawing
import toolkit
from drawing import light, shade
from interface.map import point_position

SPLASH = "assets/res/images/splash"
MAP = "assets/res/images/map"
OUTLINE = drawing.OUTLINE
FONT = "DejaVu-Sans-Bold"
MAP_HEIGHT = 1366
# The map picture's rows from the grid's: the grid draws it bottom-aligned on the 768-pixel field.
MAP_TOP = 768 - MAP_HEIGHT


def logo1(path):
    """The studio's sign: an anvil with a hammer and sparks over the word WAYFORGE."""
    sheet = drawing.Sheet(1366, 768, background="xc:#14121C")
    pen = sheet.frame()
    anvil = [(503, 420), (863, 420), (823, 460), (763, 470), (763, 540), (823, 560), (823, 580), (543, 580),
             (543, 560), (603, 540), (603, 470), (543, 460)]
    pen.shape(anvil, "#5A5A66")
    pen.facet([(763, 472), (763, 540), (823, 560), (823, 579), (700, 579), (700, 472)], "#5A5A66", "shade")
    pen.facet([(506, 421), (860, 421), (852, 428), (514, 428)], "#5A5A66", "light")
    pen.shape([(700, 250), (716, 258), (640, 400), (624, 392)], "#7A4A22")
    pen.shape([(660, 210), (760, 260), (744, 292), (644, 242)], "#8A8A96")
    pen.facet([(661, 212), (758, 261), (755, 267), (658, 218)], "#8A8A96", "light")
    for x, y, r in ((880, 380, 6), (910, 350, 4), (860, 340, 4), (930, 400, 3)):
        pen.dot(x, y, r + 3, "#FF803060")
        pen.dot(x, y, r, "#FFB030")
    pen.caption(683, 690, "WAYFORGE", 72, "#F0E0C0")
    sheet.save(path, "PNG24")


def logo2(path):
    """The title over a road winding across green hills into the mountains under a dusk sky."""
    sheet = drawing.Sheet(1366, 768, background="gradient:#30406C-#E09060")
    pen = sheet.frame()
    pen.shape([(300, 520), (520, 260), (700, 520)], "#8090A0")
    pen.facet([(520, 262), (698, 519), (520, 519)], "#8090A0", "shade")
    pen.shape([(470, 320), (520, 260), (570, 320), (545, 330), (520, 315), (495, 330)], "#F0F4F8")
    pen.ellipse(280, 820, 520, 320, "#4A7A38")
    pen.ellipse(1100, 840, 560, 330, "#3A6A2C")
    pen.shape([(640, 768), (780, 768), (700, 620), (760, 540), (700, 480), (684, 480), (730, 540), (668, 620)],
              "#C8A870")
    pen.caption(683, 180, "Wayforge", 96, "#F8E8C8", outline_width=3)
    pen.caption(683, 246, "Rebuild the road", 36, "#F8E8C8", bold=False, outline_width=1)
    sheet.save(path, "JPG", "-quality", "90")


def road_points():
    """Each point's centre in picture rows, level order, the bonus point last."""
    centres = []
    for episode in range(1, 5):
        for number in range(1, 11):
            x, y = point_position(episode, number)
            centres.append((x + 16, y + 16 - MAP_TOP))
    x, y = point_position(5, 1)
    return centres + [(x + 16, y + 16 - MAP_TOP)]


def fir(pen, x, bottom, height, tone="#1E4A1E"):
    pen.ground_shadow(x, bottom, height * 0.45, height * 0.1)
    pen.shape([(x - height * 0.37, bottom), (x, bottom - height), (x + height * 0.37, bottom)], tone)
    pen.facet([(x, bottom - height + 2), (x + height * 0.37 - 2, bottom - 1), (x, bottom - 1)], tone, "shade")


def map_background(path):
    sheet = drawing.Sheet(1024, MAP_HEIGHT, background="xc:#6AA040")
    pen = sheet.frame()
    bands = [("#E8F0F8", 0, 420), ("#8C8478", 420, 720), ("#2E5A2A", 720, 1010), ("#6AA040", 1010, 1366)]
    for colour, top, bottom in bands:
        pen.rect(0, top, 1023, bottom, colour, outline=False)
    pen.rect(0, 0, 1023, 60, "#9CB8E0", outline=False)
    pen.shape([(420, 130), (512, 20), (604, 130)], "#F8FAFF")
    pen.facet([(512, 22), (602, 129), (512, 129)], "#F8FAFF", "shade")
    for k in range(9):
        x = 60 + 115 * k
        fir(pen, x + 22, 930, 60)
        pen.ball(x + 40, 600 + 30 * (k % 3), 26, 14, "#A0A0A8")
        pen.shape([(x, 380), (x + 30, 320), (x + 60, 380)], "white")
        pen.facet([(x + 30, 322), (x + 58, 379), (x + 30, 379)], "white", "shade")
    road = road_points()
    pen.line(road, "#D8C090", 12)
    pen.thin(road, light("#D8C090"), 2)
    sheet.save(path, "PNG24")


def map_point(path):
    """Six looks: locked (grey, a padlock), open (yellow), finished (green, a tick), finished as
    expert (gold, a star), finished in relax (blue, a tick) and the all-secrets mark."""
    sheet = drawing.Sheet(32, 32, 6, 1)
    for k, face in enumerate(["#909090", "#F0D040", "#50B040", "#E0A820", "#4080D0"]):
        sheet.frame(k).ball(16, 16, 13, 13, face)
    lock = sheet.frame(0)
    lock.block(9, 14, 23, 25, "#404040", edge=2)
    lock.arc(11, 6, 21, 20, 180, 360, "#404040", 1.5)
    for k in (2, 4):
        sheet.frame(k).line([(9, 16), (14, 21), (23, 10)], "white", 3)
    star = [(16 + (8 if i % 2 == 0 else 3.5) * math.cos(math.pi * (i / 5 - 0.5)),
             16 + (8 if i % 2 == 0 else 3.5) * math.sin(math.pi * (i / 5 - 0.5))) for i in range(10)]
    sheet.frame(3).shape(star, "#FFF4C0")
    sheet.frame(5).shape([(20, 2), (28, 8), (20, 16), (12, 8)], "#E02030")
    sheet.frame(5).facet([(20, 3), (27, 8), (20, 8)], "#E02030", "light")
    sheet.save(path)


def selection(path):
    sheet = drawing.Sheet(40, 40, 1, 3)
    for k, ring in enumerate(["#E03020", "#F0D040", "#40E040"]):
        sheet.frame(0, k).arc(3, 3, 37, 37, 0, 360, ring, 3)
    sheet.save(path)


def companion(path):
    """A ruin, a scaffold and the rebuilt house, 24 x 24 each."""
    sheet = drawing.Sheet(24, 24, 3, 1)
    ruin, scaffold, house = sheet.frame(0), sheet.frame(1), sheet.frame(2)
    ruin.shape([(3, 23), (3, 12), (8, 15), (11, 9), (14, 14), (20, 10), (20, 23)], "#9A9088")
    scaffold.rect(3, 10, 20, 23, "#C8A060")
    scaffold.thin([(3, 10), (20, 23)], drawing.OUTLINE)
    scaffold.thin([(20, 10), (3, 23)], drawing.OUTLINE)
    house.block(3, 11, 20, 23, "#E8D8B0", edge=2)
    house.shape([(1, 12), (11, 2), (22, 12)], "#C03828")
    house.facet([(11, 3), (21, 11.5), (11, 11.5)], "#C03828", "shade")
    sheet.save(path)


def columns(path):
    """Eleven stone columns, frame k with k of its ten stars lit."""
    sheet = drawing.Sheet(48, 96, 11, 1)
    for frame, pen in sheet.frames():
        pen.block(6, 4, 41, 94, "#A8A090", edge=3)
        pen.block(2, 0, 45, 8, "#A8A090", edge=2)
        for star in range(10):
            x, y = 14 + 20 * (star % 2), 16 + 16 * (star // 2)
            if star < frame:
                pen.ball(x, y, 5, 5, "#FFD040")
            else:
                pen.ellipse(x, y, 5, 5, "#605850")
    sheet.save(path)


def column_gem(path):
    sheet = drawing.Sheet(24, 24)
    pen = sheet.frame()
    pen.shape([(12, 1), (22, 9), (12, 23), (2, 9)], "#40A0F0")
    pen.facet([(12, 2), (21, 9), (12, 9)], "#40A0F0", "light")
    pen.facet([(12, 9), (21.5, 9.5), (12, 22)], "#40A0F0", "shade")
    sheet.save(path)


def column_glow(path):
    sheet = drawing.Sheet(56, 104)
    sheet.frame().thin([(4, 2), (51, 2), (53, 4), (53, 99), (51, 101), (4, 101), (2, 99), (2, 4), (4, 2)],
                       "#FFF0A0", 4)
    sheet.save(path)


def loading_background(path):
    """Dusk over the hills with the dark ring that the loading bar fills."""
    sheet = drawing.Sheet(1366, 768, background="gradient:#28345C-#C07850")
    pen = sheet.frame()
    pen.ellipse(400, 820, 520, 300, "#3A5A30")
    pen.ellipse(1000, 830, 560, 310, "#2C4826")
    pen.arc(645, 346, 721, 422, 0, 360, shade("#2C4826"), 8)
    sheet.save(path, "PNG24")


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

#!/usr/bin/env python3
"""Draws the level pictures of assets/res/images/levels/ with ImageMagick:

- level_01.jpg: the 1024 x 768 picture of level1_01, painted cell by cell from its map in
  make_levels.py (cliffs, grass, river, lava) and softened, so that picture and ground codes agree,
  then strewn with grass tufts, flowers and pebbles through drawing.py;
- level_01_alpha.png, level_01_alpha_lava.png: white masks of its river and its lava, opaque
  on those cells and transparent elsewhere; level_01_alpha_clouds.png: soft clouds along the
  cliffs at the top;
- cloud_tile.png (256 x 256), lava_tile.png (128 x 128) and caustic_0.png to caustic_3.png
  (128 x 128): seamless tiles, each a picture of its own with a power-of-two size, as wrapped
  sampling needs;
- level_02.jpg: a second 1024 x 768 picture, which has no masks: grass over a rocky foot, strewn
  the same way.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import drawing  # noqa: E402
import make_levels  # noqa: E402
import toolkit  # noqa: E402
from drawing import light, shade  # noqa: E402

IMAGES = "assets/res/images/levels"
WIDTH, HEIGHT = 1024, 768
CAUSTIC_PICTURES = 4

TERRAIN = {0: "#6B5F52", 1: "#5F9A3C", 2: "#2F6FB0", 3: "#2F6FB0", 4: "#8A7A3A", 5: "#3A8A6A",
           make_levels.LAVA: "#B03010"}


def terrain(row, column):
    cell = row[column]
    return make_levels.LAVA if cell == make_levels.LAVA else make_levels.ground_code(row, column)


def runs(rows, colour_of):
    """-draw arguments filling each run of cells of one colour in a row; None leaves a run out."""
    draws = []
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            colour = colour_of(row, c)
            end = c
            while end + 1 < len(row) and colour_of(row, end + 1) == colour:
                end += 1
            if colour is not None:
                cell = make_levels.CELL
                draws += ["-fill", colour, "-draw",
                          "rectangle %d,%d %d,%d" % (c * cell, r * cell, (end + 1) * cell - 1, (r + 1) * cell - 1)]
            c = end + 1
    return draws


def mask(path, rows, kinds):
    """White where the cell's terrain is one of the kinds, with softened edges."""
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:none",
                    *runs(rows, lambda row, c: "white" if terrain(row, c) in kinds else None),
                    "-channel", "A", "-blur", "0x2", "+channel", "PNG32:%s" % path)


def noise_tile(path, size, seed, blur, *colouring):
    """A seamless tile: random noise blurred across its wrapped edges, then coloured."""
    toolkit.convert("-size", "%dx%d" % (size, size), "xc:", "-seed", str(seed), "+noise", "Random",
                    "-colorspace", "gray", "-virtual-pixel", "tile", "-blur", "0x%d" % blur, "-auto-level", "-colorspace", "sRGB",
                    *colouring, "PNG24:%s" % path)


class Scatter:
    """Small details strewn over the ground through the shared drawing style, placed by a fixed
    linear congruential sequence so every run strews them alike."""

    def __init__(self, seed):
        self.sheet = drawing.Sheet(WIDTH, HEIGHT)
        self.pen = self.sheet.frame()
        self.state = seed

    def next(self, limit):
        self.state = (1103515245 * self.state + 12345) % 2147483648
        return (self.state >> 16) % limit

    def tuft(self, x, y, grass):
        for dx, lean in ((-2, -1.5), (0, 0), (2, 1.5)):
            self.pen.thin([(x + dx, y), (x + dx + lean, y - 4)], light(grass) if dx else shade(grass))

    def flower(self, x, y):
        self.pen.dot(x, y, 1.6, ["#F6F6F2", "#F2D040", "#D86AA0"][self.next(3)])
        self.pen.dot(x, y, 0.6, "#F28C1E")

    def pebble(self, x, y, ground):
        self.pen.ball(x, y, 2 + self.next(3), 1.5 + self.next(2), light(ground))

    def strew(self, spots):
        """spots: (x, y, ground kind) of the places a detail may go; about one in three gets one."""
        for x, y, kind in spots:
            roll = self.next(12)
            if kind == "grass" and roll < 3:
                self.tuft(x + self.next(9), y + self.next(9), TERRAIN[1])
            elif kind == "grass" and roll == 3:
                self.flower(x + self.next(9), y + self.next(9))
            elif kind == "cliff" and roll < 3:
                self.pebble(x + self.next(9), y + self.next(9), TERRAIN[0])
        return self.sheet.draw_arguments()


def field_spots(rows):
    """A spot per cell of grass or cliff of the field, cell by cell."""
    kinds = {1: "grass", 0: "cliff"}
    return [(c * make_levels.CELL + 4, r * make_levels.CELL + 4, kinds[terrain(row, c)])
            for r, row in enumerate(rows) for c in range(len(row)) if terrain(row, c) in kinds]


def lower_spots():
    """The second picture's spots: grass above its rocky foot, rock below."""
    foot = [(0, 600), (200, 520), (420, 610), (640, 500), (860, 580), (1023, 520)]

    def foot_at(x):
        for (x0, y0), (x1, y1) in zip(foot, foot[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return foot[-1][1]
    return [(x, y, "grass" if y + 12 < foot_at(x + 4) else "cliff" if y > foot_at(x + 4) + 4 else "edge")
            for y in range(0, HEIGHT - 8, 16) for x in range(0, WIDTH - 8, 16)]


def generate(root):
    images = toolkit.folder(root / IMAGES)
    rows = make_levels.field_rows(make_levels.LEVEL1_01)
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:black",
                    *runs(rows, lambda row, c: TERRAIN[terrain(row, c)]),
                    "-blur", "0x3", *Scatter(1).strew(field_spots(rows)),
                    "-strip", "-quality", "90", "JPEG:%s" % (images / "level_01.jpg"))
    mask(images / "level_01_alpha.png", rows, {2, 3})
    mask(images / "level_01_alpha_lava.png", rows, {make_levels.LAVA})
    clouds = []
    for x, y, rx, ry in [(90, 20, 140, 50), (330, 10, 160, 45), (600, 25, 150, 55), (880, 15, 170, 50),
                         (220, 60, 90, 25), (760, 65, 100, 25)]:
        clouds += ["-draw", "ellipse %d,%d %d,%d 0,360" % (x, y, rx, ry)]
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:none", "-fill", "white", *clouds,
                    "-channel", "A", "-blur", "0x18", "+channel", "PNG32:%s" % (images / "level_01_alpha_clouds.png"))
    noise_tile(images / "cloud_tile.png", 256, 11, 16, "-level", "0%,70%")
    noise_tile(images / "lava_tile.png", 128, 12, 6, "+level-colors", "#600800,#FFB020")
    for i in range(CAUSTIC_PICTURES):
        # Bright ridges where the blurred noise crosses its middle: the look of caustics.
        noise_tile(images / ("caustic_%d.png" % i), 128, 20 + i, 5, "-solarize", "50%", "-auto-level",
                   "-negate", "-level", "40%,100%", "+level-colors", "#1850A0,#D8F8FF")
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "gradient:#7AA850-#3D6B2A", "-fill", "#6B5F52",
                    "-draw", "polygon 0,767 0,600 200,520 420,610 640,500 860,580 1023,520 1023,767",
                    "-blur", "0x2", *Scatter(2).strew(lower_spots()),
                    "-strip", "-quality", "90", "JPEG:%s" % (images / "level_02.jpg"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

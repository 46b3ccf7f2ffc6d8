#!/usr/bin/env python3
"""Draws the level pictures of assets/res/images/levels/ with ImageMagick:

- level_01.jpg: the 1024 x 768 picture of level1_01, painted cell by cell from its map in
  make_levels.py (cliffs, grass, river, lava) and softened, so that picture and ground codes agree;
- level_01_alpha.png, level_01_alpha_lava.png: white masks of its river and its lava, opaque
  on those cells and transparent elsewhere; level_01_alpha_clouds.png: soft clouds along the
  cliffs at the top;
- cloud_tile.png (256 x 256), lava_tile.png (128 x 128) and caustic_0.png to caustic_3.png
  (128 x 128): seamless tiles, each a picture of its own with a power-of-two size, as wrapped
  sampling needs;
- level_02.jpg: a second 1024 x 768 picture, which has no masks.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import make_levels  # noqa: E402
import toolkit  # noqa: E402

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


def generate(root):
    images = toolkit.folder(root / IMAGES)
    rows = make_levels.field_rows(make_levels.LEVEL1_01)
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:black",
                    *runs(rows, lambda row, c: TERRAIN[terrain(row, c)]),
                    "-blur", "0x3", "-strip", "-quality", "90", "JPEG:%s" % (images / "level_01.jpg"))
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
                    "-blur", "0x2", "-strip", "-quality", "90", "JPEG:%s" % (images / "level_02.jpg"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

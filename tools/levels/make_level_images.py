#!/usr/bin/env python3
"""Draws the level pictures of assets/res/images/levels/ with ImageMagick:

- one picture per sample level of make_levels.py, named after the level's picture id
  (IMG_LEVEL_01 -> level_01.jpg): 1366 x 768, the wide screen, so that its middle 1024 pixels
  lie under the level's 64 x 48 cells and its edges fill the 171-pixel bands beside them. It is
  painted cell by cell from the level's map (cliffs, grass, water, lava; the bands carry on the
  terrain of the field's edge), with a dirt road from the camp through the obstacles its tasks
  name, and softened, so that picture and ground codes agree; then grass tufts, flowers and
  pebbles are strewn over it through drawing.py;
- beside a picture whose map has water, lava or (the first level) clouds along its cliffs,
  the masks <picture>_alpha.png, <picture>_alpha_lava.png and <picture>_alpha_clouds.png: white,
  opaque over those cells and transparent elsewhere, of the picture's size;
- cloud_tile.png (256 x 256), lava_tile.png (128 x 128) and caustic_0.png to caustic_3.png
  (128 x 128): seamless tiles, each a picture of its own with a power-of-two size, as wrapped
  sampling needs.
"""
import json
import pathlib
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import drawing  # noqa: E402
import make_levels  # noqa: E402
import toolkit  # noqa: E402
from drawing import light, shade  # noqa: E402

IMAGES = "assets/res/images/levels"
MANIFEST = "assets/res/json/resources.json"
CELL = make_levels.CELL
FIELD_WIDTH = make_levels.COLUMNS * CELL
WIDTH, HEIGHT = 1366, make_levels.ROWS * CELL
# The level screen centres the picture on the 1024-pixel field: a band this wide on each side.
BAND = (WIDTH - FIELD_WIDTH) // 2
CAUSTIC_PICTURES = 4
WATER = {2, 3}
# The pictures that show clouds drifting along their cliffs.
CLOUDED = {"IMG_LEVEL_01"}
# The kinds whose objects the road runs through when a task names them.
ROAD_OBSTACLES = {"Stone", "Rock", "Tree", "Bush", "Rope", "StoneDoor"}
ROAD_COLOUR, ROAD_WIDTH = "#A08458", 36

TERRAIN = {0: "#6B5F52", 1: "#5F9A3C", 2: "#2F6FB0", 3: "#2F6FB0", 4: "#8A7A3A", 5: "#3A8A6A",
           make_levels.LAVA: "#B03010"}


def terrain(level, rows):
    """What the picture shows on each cell, [row][column]: its ground code, or lava. A boat moored
    in a river (water above and below its cell) floats on water, though its cell is ground for
    the walkers."""
    kinds = [[make_levels.LAVA if cell == make_levels.LAVA else make_levels.ground_code(row, c)
              for c, cell in enumerate(row)] for row in rows]
    for holder in make_levels.placeholders(level, rows):
        if make_levels.template_variant(holder["ExternalReference"])["TemplateName"] != "Boat":
            continue
        c, r = int(holder["Position"]["X"]) // CELL, int(holder["Position"]["Y"]) // CELL
        if 0 < r < len(kinds) - 1 and kinds[r - 1][c] in WATER and kinds[r + 1][c] in WATER:
            kinds[r][c] = kinds[r - 1][c]
    return kinds


def runs(kinds, colour_of):
    """-draw arguments filling each run of cells of one colour in a row of the terrain, the first
    and the last run reaching out over the bands; None leaves a run out."""
    draws = []
    for r, row in enumerate(kinds):
        c = 0
        while c < len(row):
            colour = colour_of(row[c])
            end = c
            while end + 1 < len(row) and colour_of(row[end + 1]) == colour:
                end += 1
            if colour is not None:
                left = 0 if c == 0 else BAND + c * CELL
                right = WIDTH - 1 if end == len(row) - 1 else BAND + (end + 1) * CELL - 1
                draws += ["-fill", colour, "-draw", "rectangle %d,%d %d,%d" % (left, r * CELL, right, (r + 1) * CELL - 1)]
            c = end + 1
    return draws


def mask(path, terrain_kinds, kinds):
    """White where the cell's terrain is one of the kinds, with softened edges."""
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:none",
                    *runs(terrain_kinds, lambda kind: "white" if kind in kinds else None),
                    "-channel", "A", "-blur", "0x2", "+channel", "PNG32:%s" % path)


def noise_tile(path, size, seed, blur, *colouring):
    """A seamless tile: random noise blurred across its wrapped edges, then coloured."""
    toolkit.convert("-size", "%dx%d" % (size, size), "xc:", "-seed", str(seed), "+noise", "Random",
                    "-colorspace", "gray", "-virtual-pixel", "tile", "-blur", "0x%d" % blur, "-auto-level", "-colorspace", "sRGB",
                    *colouring, "PNG24:%s" % path)


def road(level, rows):
    """The road's points on the picture: from the camp to the obstacles the tasks name and along
    them to the field's east edge; none without such an obstacle."""
    points = make_levels.screen_points(level, rows)
    kinds = {holder["Name"]: holder["ExternalReference"].rsplit("/", 1)[1].split(".")[0]
             for holder in make_levels.placeholders(level, rows)}
    targets = [name for task in level["settings"].get("Tasks", []) for name in task["Targets"]
               if kinds.get(name) in ROAD_OBSTACLES]
    camps = [name for name, kind in kinds.items() if kind == "Camp"]
    if not targets or not camps:
        return []
    # One straight stretch along the obstacles' middle row, so the road does not zigzag between them.
    first = min(points[name][0] for name in targets)
    row = sum(points[name][1] for name in targets) / len(targets)
    line = [(points[camps[0]][0], points[camps[0]][1]), (first, row), (FIELD_WIDTH, row)]
    return [(BAND + x, y) for x, y in line]


def road_draws(points):
    """The dirt road: a worn track with a darker verge and a lighter rut along its middle."""
    sheet = drawing.Sheet(WIDTH, HEIGHT)
    if points:
        pen = sheet.frame()
        pen.line(points, shade(ROAD_COLOUR), ROAD_WIDTH + 4, outline=False)
        pen.line(points, ROAD_COLOUR, ROAD_WIDTH, outline=False)
        pen.thin(points, light(ROAD_COLOUR), 6)
    return sheet.draw_arguments()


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


def spots(terrain_kinds, road_points):
    """A spot per cell of grass or cliff, the bands' cells carrying on their row's edge; none on
    the road."""
    kinds = {1: "grass", 0: "cliff"}
    found = []
    for r, row in enumerate(terrain_kinds):
        for x in range(0, WIDTH - 8, CELL):
            column = min(max((x - BAND) // CELL, 0), len(row) - 1)
            kind = kinds.get(row[column])
            if kind and not near_road(x + 8, r * CELL + 8, road_points):
                found.append((x + 4, r * CELL + 4, kind))
    return found


def near_road(x, y, points):
    """The point lies on the road (within its half width and a margin of any of its stretches)."""
    reach = (ROAD_WIDTH / 2 + 6) ** 2
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy or 1)))
        if (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= reach:
            return True
    return False


def clouds_mask(path):
    """Soft clouds along the cliffs at the top, across the bands too."""
    clouds = []
    for x, y, rx, ry in [(40, 15, 120, 45), (260, 20, 140, 50), (500, 10, 160, 45), (770, 25, 150, 55),
                         (1050, 15, 170, 50), (1300, 20, 120, 45), (390, 60, 90, 25), (930, 65, 100, 25)]:
        clouds += ["-draw", "ellipse %d,%d %d,%d 0,360" % (x, y, rx, ry)]
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:none", "-fill", "white", *clouds,
                    "-channel", "A", "-blur", "0x18", "+channel", "PNG32:%s" % path)


def picture_name(level):
    """The file name (without extension) of the level's picture id: IMG_LEVEL_01 -> level_01."""
    return level["picture"][len("IMG_"):].lower()


def manifest_ids():
    """The image ids of the resource manifest's level section."""
    manifest = json.loads((toolkit.ROOT / MANIFEST).read_text())
    return {element["Id"] for section in manifest["ResourceSections"] for element in section["Elements"]
            if element.get("@type") == "Image" and element.get("Path", "").startswith("level_")}


def paint(images, level):
    rows = make_levels.field_rows(level)
    name = picture_name(level)
    road_points = road(level, rows)
    kinds = terrain(level, rows)
    # Water, cliffs and lava lie over the road: a rope or a boat carries it across.
    covering = runs(kinds, lambda kind: None if kind == 1 else TERRAIN[kind])
    toolkit.convert("-size", "%dx%d" % (WIDTH, HEIGHT), "xc:black",
                    *runs(kinds, lambda kind: TERRAIN[kind]), *road_draws(road_points),
                    *covering, "-blur", "0x3", *Scatter(zlib.crc32(name.encode())).strew(spots(kinds, road_points)),
                    "-strip", "-quality", "90", "JPEG:%s" % (images / (name + ".jpg")))
    cells = {kind for row in kinds for kind in row}
    written = [name]
    if cells & WATER:
        mask(images / (name + "_alpha.png"), kinds, WATER)
        written.append(name + "_alpha")
    if make_levels.LAVA in cells:
        mask(images / (name + "_alpha_lava.png"), kinds, {make_levels.LAVA})
        written.append(name + "_alpha_lava")
    if level["picture"] in CLOUDED:
        clouds_mask(images / (name + "_alpha_clouds.png"))
        written.append(name + "_alpha_clouds")
    return written


def generate(root):
    images = toolkit.folder(root / IMAGES)
    pictures = [level["picture"] for level in make_levels.LEVELS]
    if len(set(pictures)) != len(pictures):
        toolkit.fail("two levels share a picture id; each level has a picture of its own")
    listed = manifest_ids()
    for level in make_levels.LEVELS:
        # The level screen finds a picture and its layers only through the manifest.
        missing = [written.upper() for written in paint(images, level) if written.upper() not in listed]
        if missing:
            toolkit.fail("%s lists no %s; add the ids to its \"Levels\" section" % (MANIFEST, ", ".join(missing)))
    noise_tile(images / "cloud_tile.png", 256, 11, 16, "-level", "0%,70%")
    noise_tile(images / "lava_tile.png", 128, 12, 6, "+level-colors", "#600800,#FFB020")
    for i in range(CAUSTIC_PICTURES):
        # Bright ridges where the blurred noise crosses its middle: the look of caustics.
        noise_tile(images / ("caustic_%d.png" % i), 128, 20 + i, 5, "-solarize", "50%", "-auto-level",
                   "-negate", "-level", "40%,100%", "+level-colors", "#1850A0,#D8F8FF")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the placeholder pictures of the map objects into assets/res/images/objects/ with
ImageMagick: per picture a sheet of frames (columns in a row, a row per sequence), each frame a
plain face of the object's colour inside a dark border with its frame number written in, so a
screen shows which frame plays. The resource manifest names them IMG_ + the name in capitals."""
import glyphs
import toolkit

OBJECTS = "assets/res/images/objects"

# name: (frame width, frame height, columns, rows, colour)
PICTURES = {
    "camp": (64, 48, 2, 1, "#A0522D"),          # levels 1 and 2
    "storehouse": (64, 48, 2, 1, "#8B6914"),    # levels 1 and 2
    "face": (12, 12, 5, 1, "#F0C8A0"),          # the five inhabitants
    "tree": (32, 48, 1, 1, "#2E8B57"),
    "tree_part": (16, 16, 4, 1, "#3CB371"),     # Base_0 to Base_3
    "stump": (32, 16, 1, 1, "#8B4513"),
    "bush": (32, 32, 2, 1, "#228B22"),          # full, empty
    "rope": (64, 16, 1, 1, "#D2B48C"),
    "selection": (64, 24, 3, 1, "#E0E000"),     # the verdicts 0 to 2
    "stone": (32, 32, 1, 1, "#808080"),
    "rock": (32, 32, 2, 1, "#696969"),          # whole, broken
    "pit": (32, 32, 3, 1, "#5C4033"),           # the arrow frames: blocked, no worker, open
    "spot": (16, 16, 1, 1, "#F5DEB3"),
    "building_icon": (16, 16, 16, 1, "#FFE4B5"),  # the offers above a building
    "building_button": (24, 24, 3, 1, "#DEB887"),
    "res_icon": (16, 16, 10, 1, "#F0E68C"),     # a market's resource by code
    "tavern": (64, 48, 1, 1, "#B22222"),
    "market": (64, 48, 2, 1, "#CD853F"),        # not built, built
    "arrow": (16, 16, 3, 1, "#FFD700"),
    "slot": (32, 32, 1, 1, "#C0C0C0"),
    "lever": (32, 32, 2, 1, "#B8860B"),         # up, pulled
    "gate": (32, 32, 2, 1, "#708090"),          # closed, open
    "big_icon": (24, 24, 2, 14, "#E8C070"),     # a building kind's icon per sequence: idle, lit
    "bird": (24, 16, 2, 2, "#4682B4"),          # flying in, flying away
    "bird_idle": (24, 16, 2, 2, "#5F9EA0"),     # Idle1, Idle2
    # The decorative birds: a sequence of three flap frames per diagonal, and their shadow.
    "sh_bird_eagle": (40, 28, 3, 4, "#8B5A2B"),
    "sh_bird_seagull": (32, 20, 3, 4, "#F5F5F5"),
    "sh_bird_shadow": (32, 12, 3, 4, "#404040"),
    "fishes": (24, 16, 3, 2, "#4169E1"),        # still water, the jump
    "geyser": (32, 32, 3, 3, "#B0C4DE"),        # still, the bubbling, the eruption
    "npc": (16, 24, 1, 1, "#FFFFFF"),           # tinted by its two forms
    "mail": (32, 32, 1, 1, "#CD5C5C"),
    "bomb": (24, 24, 1, 1, "#303030"),
    "bar_back": (24, 24, 1, 1, "#505050"),
    "bar_front": (24, 24, 1, 1, "#FF4500"),
    "mana_altar": (32, 32, 2, 1, "#6A5ACD"),    # ACTIVE, INACTIVE
    "bonus_altar": (32, 32, 2, 1, "#DAA520"),   # ACTIVE, INACTIVE
}


def sheet(path, width, height, columns, rows, colour):
    size = max(6, min(width, height) * 2 // 3)
    args = ["-size", "%dx%d" % (width * columns, height * rows), "xc:none"]
    for row in range(rows):
        for column in range(columns):
            left, top = column * width, row * height
            args += ["-fill", colour, "-stroke", "#202020",
                     "-draw", "rectangle %d,%d %d,%d" % (left, top, left + width - 1, top + height - 1),
                     "-stroke", "none", "-fill", "#000000", *glyphs.font(size),
                     *glyphs.annotate(str(row * columns + column), "+%d+%d" % (left + 2, top + size))]
    toolkit.convert(*args, "PNG32:%s" % path)


def generate(root):
    out = toolkit.folder(root / OBJECTS)
    for name, (width, height, columns, rows, colour) in PICTURES.items():
        sheet(out / (name + ".png"), width, height, columns, rows, colour)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

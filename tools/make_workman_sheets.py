#!/usr/bin/env python3
"""Writes the worker's sprite sheets into assets/res/images/units/workman/ with ImageMagick: one
sheet per unit action, a row per direction (down, down-right, right, ... clockwise; "Joy" has
only down, right, up and left) and two frames per row. Each frame is a small figure in the
action's colour whose nose points the way it faces and whose feet swap between the frames."""
import colorsys

import toolkit

SHEETS = "assets/res/images/units/workman"
FRAME_WIDTH, FRAME_HEIGHT = 16, 20
FRAMES = 2

# The unit actions in their fixed order; the worker finds its sprites by these names.
ACTIONS = ["Run", "Build", "Chop", "RunWood", "RunBag", "RunBomb", "Repair", "Gather", "Action",
           "ThrowRope", "RunRope", "RunRopeWood", "RunRopeBag", "RunRopeBomb", "Hack", "Dig", "Boat",
           "BoatBag", "BoatWood", "BoatBomb", "Joy", "BlockWater", "Blow", "Baloon", "BaloonBag",
           "BaloonBomb", "BaloonWood"]
# Screen y grows downwards; direction n is the n-th of these, clockwise from down.
DIRECTIONS = [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]
FOUR_WAY_ACTIONS = {"Joy"}


def directions(action):
    """The sheet's rows: all eight, or down, right, up and left."""
    return DIRECTIONS[::2] if action in FOUR_WAY_ACTIONS else DIRECTIONS


def sheet_name(action):
    return action.lower()


def colour(index):
    red, green, blue = colorsys.hsv_to_rgb(index / len(ACTIONS), 0.7, 0.9)
    return "#%02X%02X%02X" % (int(red * 255), int(green * 255), int(blue * 255))


def figure(left, top, facing, frame, body):
    """The draw primitives of one frame whose top left corner is at (left, top)."""
    cx, dx, dy = left + FRAME_WIDTH // 2, facing[0], facing[1]
    step = 2 if frame == 0 else -2
    return ["fill %s rectangle %d,%d %d,%d" % (body, cx - 4, top + 7, cx + 3, top + 15),
            "fill #F0C8A0 circle %d,%d %d,%d" % (cx, top + 4, cx + 3, top + 4),
            "fill #000000 point %d,%d" % (cx + 2 * dx, top + 4 + 2 * dy),
            "fill #402010 rectangle %d,%d %d,%d" % (cx - 3 + step, top + 16, cx - 2 + step, top + 19),
            "fill #402010 rectangle %d,%d %d,%d" % (cx + 1 - step, top + 16, cx + 2 - step, top + 19)]


def generate(root):
    out = toolkit.folder(root / SHEETS)
    for index, action in enumerate(ACTIONS):
        rows = directions(action)
        draws = []
        for row, facing in enumerate(rows):
            for frame in range(FRAMES):
                draws += figure(frame * FRAME_WIDTH, row * FRAME_HEIGHT, facing, frame, colour(index))
        toolkit.convert("-size", "%dx%d" % (FRAMES * FRAME_WIDTH, len(rows) * FRAME_HEIGHT), "xc:none",
                        "-draw", " ".join(draws), "PNG32:%s" % (out / (sheet_name(action) + ".png")))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Draws the worker's sprite sheets into assets/res/images/units/workman/ through the shared
style of drawing.py: one sheet per unit action, a row per direction (down, down-right, right,
... clockwise; "Joy" has only down, right, up and left) and two frames per row. The worker is a
small figure in a blue shirt and a straw hat; the two frames of a row are the two halves of the
action's movement (the steps of a walk, the swing of an axe), and what the worker carries,
holds or rides shows in every direction."""
import drawing
import toolkit
from drawing import shade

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

SHIRT, TROUSERS, HAT = "cloth", "bark", "thatch"


def directions(action):
    """The sheet's rows: all eight, or down, right, up and left."""
    return DIRECTIONS[::2] if action in FOUR_WAY_ACTIONS else DIRECTIONS


def sheet_name(action):
    return action.lower()


# What an action shows: how the worker moves, what it holds in its hands, what it carries on
# its back and what it rides.
POSES = {
    "Run": ("walk", None, None, None), "RunWood": ("walk", None, "wood", None),
    "RunBag": ("walk", None, "bag", None), "RunBomb": ("walk", None, "bomb", None),
    "Build": ("swing", "hammer", None, None), "Repair": ("swing", "hammer", None, None),
    "Chop": ("swing", "axe", None, None), "Hack": ("swing", "pick", None, None),
    "Dig": ("dig", "shovel", None, None), "Gather": ("bend", "basket", None, None),
    "Action": ("reach", None, None, None), "ThrowRope": ("swing", "coil", None, None),
    "BlockWater": ("bend", "sandbag", None, None), "Blow": ("crouch", "plunger", None, None),
    "Joy": ("cheer", None, None, None),
    "RunRope": ("hang", None, None, "rope"), "RunRopeWood": ("hang", None, "wood", "rope"),
    "RunRopeBag": ("hang", None, "bag", "rope"), "RunRopeBomb": ("hang", None, "bomb", "rope"),
    "Boat": ("paddle", None, None, "boat"), "BoatBag": ("paddle", None, "bag", "boat"),
    "BoatWood": ("paddle", None, "wood", "boat"), "BoatBomb": ("paddle", None, "bomb", "boat"),
    "Baloon": ("ride", None, None, "balloon"), "BaloonBag": ("ride", None, "bag", "balloon"),
    "BaloonBomb": ("ride", None, "bomb", "balloon"), "BaloonWood": ("ride", None, "wood", "balloon"),
}


def load(pen, kind, x, y):
    """What the worker carries, centred on (x, y)."""
    if kind == "wood":
        for dy in (0, 2.5):
            pen.block(x - 4, y - 1 + dy, x + 4, y + 1.2 + dy, "wood", edge=1)
    elif kind == "bag":
        pen.ball(x, y + 1, 3.5, 3, "canvas")
        pen.thin([(x - 1, y - 2), (x + 1, y - 2)], "rope")
    elif kind == "bomb":
        pen.ball(x, y + 1, 3, 3, "black")
        pen.thin([(x + 1, y - 2), (x + 2, y - 4)], "rope")
        pen.dot(x + 2.5, y - 4.3, 1, "flame")


def tool(pen, kind, hand, facing, raised):
    """The tool in the worker's hand at (hand); raised lifts it over the head."""
    hx, hy = hand
    side = facing[0] or 1
    if kind in ("hammer", "axe", "pick"):
        head = (hx + side * 2, hy - 5) if raised else (hx + side * 4, hy + 2)
        pen.line([hand, head], "wood", 1)
        if kind == "hammer":
            pen.block(head[0] - 1.5, head[1] - 1.5, head[0] + 1.5, head[1] + 1, "iron", edge=1)
        elif kind == "axe":
            pen.shape([head, (head[0] + side * 3, head[1] - 2), (head[0] + side * 3, head[1] + 2)], "metal")
        else:
            pen.thin([(head[0] - 3, head[1] + 1), head, (head[0] + 3, head[1] + 1)], "metal", 1.5)
    elif kind == "shovel":
        blade = (hx + side * 3, hy + (3 if raised else 6))
        pen.line([(hx - side, hy - 3), blade], "wood", 1)
        pen.shape([(blade[0] - 1.5, blade[1]), (blade[0] + 1.5, blade[1]), (blade[0], blade[1] + 3)], "metal")
    elif kind == "basket":
        pen.block(hx - 3, hy, hx + 3, hy + 3, "thatch", edge=1)
        if raised:
            pen.dot(hx - 1, hy - 0.5, 1, "berry")
            pen.dot(hx + 1.2, hy - 0.3, 1, "berry")
    elif kind == "sandbag":
        pen.ball(hx, hy + (1 if raised else 3), 3, 2, "canvas")
    elif kind == "coil":
        r, cx, cy = (3 if raised else 2), hx + side * 2, hy - (5 if raised else 0)
        pen.ellipse(cx, cy, r, r, "none")
        pen.thin([(cx - r + 1, cy), (cx + r - 1, cy)], "rope")
        pen.thin([(hx, hy), (hx + side * 2, hy - (5 if raised else 0) + r)], "rope")
    elif kind == "plunger":
        pen.block(hx - 2.5, hy + 1, hx + 2.5, hy + 4, "red", edge=1)
        pen.line([(hx, hy + 1), (hx, hy - (3 if raised else 0))], "metal", 1)


def figure(pen, facing, frame, action):
    """One frame of the worker: 16 x 20, feet at the bottom, the head at the top."""
    motion, held, carried, ride = POSES[action]
    dx, dy = facing
    back_view = dy < 0 and dx == 0
    cx = 8
    step = 1.5 if frame == 0 else -1.5
    crouch = 2 if motion in ("bend", "crouch", "dig") and frame == 1 else 1 if motion == "crouch" else 0
    jump = -2 if motion == "cheer" and frame == 0 else 0
    top = 1 + crouch + jump
    if ride not in ("boat", "balloon"):
        pen.ground_shadow(cx, 18.5, 5, 1.3)

    # Legs: a walk swings them, the rope lets them dangle, the boat and the basket hide them.
    if ride in ("boat", "balloon"):
        pass
    elif motion in ("walk", "hang"):
        swing = step if dx != 0 else step * 0.6
        pen.line([(cx - 1.5, 13 + top), (cx - 1.5 + swing * (1 if dx >= 0 else -1), 17.5 + jump)], TROUSERS, 1.5)
        pen.line([(cx + 1.5, 13 + top), (cx + 1.5 - swing * (1 if dx >= 0 else -1), 17.5 + jump)], TROUSERS, 1.5)
    else:
        pen.line([(cx - 1.5, 13 + top), (cx - 2, 17.5 + jump)], TROUSERS, 1.5)
        pen.line([(cx + 1.5, 13 + top), (cx + 2, 17.5 + jump)], TROUSERS, 1.5)

    # A load on the back is drawn behind the body unless the worker walks away from us.
    load_at = (cx - dx * 3, 7 + top)
    if carried and not back_view and ride != "balloon":
        load(pen, carried, *load_at)

    # Body and arms.
    pen.shape([(cx - 3.5, 13.5 + top), (cx - 3, 7 + top), (cx + 3, 7 + top), (cx + 3.5, 13.5 + top)], SHIRT)
    pen.facet([(cx + (1 if dx <= 0 else -2), 7.5 + top), (cx + (3 if dx <= 0 else 0), 7.5 + top),
               (cx + (3.2 if dx <= 0 else 0), 13 + top), (cx + (1 if dx <= 0 else -2.5), 13 + top)], SHIRT, "shade")
    side = dx or 1
    shoulder = (cx + side * 2.5, 8.5 + top)
    raised = frame == 0
    if motion in ("swing", "reach"):
        hand = (cx + side * 5, 5 + top) if raised else (cx + side * 6, 11 + top)
    elif motion in ("cheer", "hang"):
        hand = (cx + side * 4, 1 + top)
    elif motion in ("bend", "dig", "crouch"):
        hand = (cx + side * 5, 12 + top)
    elif motion == "paddle":
        hand = (cx + side * 5, 10 + top)
    else:
        hand = (cx + side * 4.5, 12 + top - (1 if carried else 0) + (step * 0.3))
    pen.line([shoulder, hand], SHIRT, 1.3)
    if motion in ("cheer", "hang"):
        pen.line([(cx - side * 2.5, 8.5 + top), (cx - side * 4, 1 + top)], SHIRT, 1.3)
    if held:
        tool(pen, held, hand, facing, raised)

    # Head: the face looks the way the worker goes; from behind only the hat shows.
    head_y = 4.5 + top
    pen.ball(cx + dx * 0.8, head_y, 3, 3, "skin")
    if not back_view:
        if dy >= 0:
            pen.dot(cx + dx * 1.8 - (0 if dx else 1.1), head_y + 0.3, 0.55, "black")
            if dx == 0:
                pen.dot(cx + 1.1, head_y + 0.3, 0.55, "black")
        pen.dot(cx + dx * 3.2, head_y + 0.9, 0.8, shade("skin"))
    pen.shape([(cx - 4 + dx * 0.8, head_y - 1.5), (cx - 2 + dx * 0.8, head_y - 4), (cx + 2 + dx * 0.8, head_y - 4),
               (cx + 4 + dx * 0.8, head_y - 1.5)], HAT)
    if carried and back_view and ride != "balloon":
        load(pen, carried, cx, 9 + top)
    if motion == "cheer" and frame == 0:
        pen.dot(cx - 6, 3, 0.8, "yellow")
        pen.dot(cx + 6, 2, 0.8, "yellow")

    # What the worker rides.
    if ride == "boat":
        pen.shape([(1, 13), (15, 13), (13, 18), (3, 18)], "wood")
        pen.facet([(2, 15), (14.5, 15), (13, 17.5), (3, 17.5)], "wood", "shade")
        oar_y = 19 if frame == 0 else 16
        pen.line([(hand[0], hand[1]), (hand[0] + side * 2, oar_y)], "plank", 1)
        pen.thin([(0, 19.5), (4, 19), (12, 19), (16, 19.5)], "foam")
        if carried:
            load(pen, carried, cx - side * 4, 12)
    elif ride == "balloon":
        pen.thin([(3, 11 + top), (3, 3)], "rope")
        pen.thin([(13, 11 + top), (13, 3)], "rope")
        pen.ball(8, -2, 8, 5.5, "red")
        pen.block(3, 12 + top, 13, 19, "thatch", edge=1)
        pen.thin([(4, 15 + top), (12, 15 + top)], shade("thatch"))
        if carried:
            load(pen, carried, cx + 4, 10 + top)
    elif ride == "rope":
        pen.thin([(0, top + 0.5), (16, top + 0.5)], "rope", 1.5)


def generate(root):
    out = toolkit.folder(root / SHEETS)
    for action in ACTIONS:
        rows = directions(action)
        sheet = drawing.Sheet(FRAME_WIDTH, FRAME_HEIGHT, FRAMES, len(rows))
        for row, facing in enumerate(rows):
            for frame in range(FRAMES):
                figure(sheet.frame(frame, row), facing, frame, action)
        sheet.save(out / (sheet_name(action) + ".png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

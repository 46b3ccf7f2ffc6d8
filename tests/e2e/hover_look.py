#!/usr/bin/env python3
"""Tells what a hovered map object offers, from two screenshots: one with the pointer away from
it and one with the pointer on it (the point, in window pixels).

An object that takes an order lights up under the pointer, and its tooltip's colour gives the
verdict: green, the order can be given; red, it is refused; grey, no worker is free. An object
that is already being worked on (or a thing that takes no orders) shows its tooltip without
lighting up; where nothing is left, nothing changes.
Prints "possible", "refused", "waiting", "busy" or "none".
Usage: hover_look.py <away.png> <hovered.png> <x> <y>
"""
import subprocess
import sys

# Around the point: the object itself, and the tooltip above or below it.
OBJECT_HALF = 8
TOOLTIP_HALF_WIDTH, TOOLTIP_ABOVE, TOOLTIP_BELOW = 160, 180, 140
LIT = 1.15              # how much brighter a lit object is
CHANGED = 20            # the sum of the channels' changes of a pixel that the pointer changed
TOOLTIP_PIXELS = 2000   # a tooltip covers some 10000 pixels
RING_PIXELS = 250       # a selection ring without a tooltip, a few hundred


def pixels(path, left, top, width, height):
    raw = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def brightness(colours):
    return sum(3 * r + 6 * g + b for r, g, b in colours) / (10 * max(len(colours), 1))


def face(colour):
    """The tooltip face a pixel has the colour of, whatever the weather's shade: its hue."""
    r, g, b = colour
    top = max(colour)
    if top < 40:
        return None
    if r > 1.8 * g and r > 1.8 * b:
        return "refused"
    if g > 1.9 * r and g > 1.5 * b:
        return "possible"
    if max(abs(r - g), abs(g - b), abs(r - b)) < 0.08 * top:
        return "waiting"
    return None


def main():
    away, hovered, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    box = (x - OBJECT_HALF, y - OBJECT_HALF, 2 * OBJECT_HALF, 2 * OBJECT_HALF)
    lit = brightness(pixels(hovered, *box)) > LIT * brightness(pixels(away, *box))
    left, top = max(x - TOOLTIP_HALF_WIDTH, 0), max(y - TOOLTIP_ABOVE, 0)
    width, height = 2 * TOOLTIP_HALF_WIDTH, TOOLTIP_ABOVE + TOOLTIP_BELOW
    counts = {"possible": 0, "refused": 0, "waiting": 0}
    changes = zip(pixels(away, left, top, width, height), pixels(hovered, left, top, width, height))
    for before, after in changes:
        if sum(abs(a - b) for a, b in zip(before, after)) > CHANGED:
            kind = face(after)
            if kind:
                counts[kind] += 1
    if not lit:
        print("busy" if max(counts.values()) >= TOOLTIP_PIXELS else "none")
    elif counts["refused"] >= TOOLTIP_PIXELS:
        print("refused")
    elif counts["waiting"] >= TOOLTIP_PIXELS:
        print("waiting")
    elif counts["possible"] >= RING_PIXELS:
        print("possible")
    else:
        print("none")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the build hint's picture into assets/res/images/objects/ through drawing.py:
plot_hint.png, a bright green ring under a plot the player could build on now and an empty
frame, which the plot's "Blink" part plays in turn a few times (IMG_PLOT_HINT)."""
import math

import drawing
import toolkit
from drawing import light

OBJECTS = "assets/res/images/objects"


def ring(pen):
    outer = [(32 + 29 * math.cos(a / 20 * math.pi), 12 + 9 * math.sin(a / 20 * math.pi)) for a in range(41)]
    inner = [(32 + 25 * math.cos(a / 20 * math.pi), 12 + 6.5 * math.sin(a / 20 * math.pi)) for a in range(41)]
    pen.line(outer, "green", 3)
    pen.thin(inner, light("green"), 1.5)


def generate(root):
    sheet = drawing.Sheet(64, 24, 2, 1)  # the ring, nothing
    ring(sheet.frame(0))
    sheet.save(toolkit.folder(root / OBJECTS) / "plot_hint.png")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the name boxes' picture with ImageMagick:

- res/images/interface/profile_panel.png (500 x 310): the parchment board behind the new-profile,
  rename and wrong-name boxes, a quill in its top left corner.
"""
import drawing
import toolkit

INTERFACE = "assets/res/images/interface"


def panel(path):
    outline = ["-stroke", drawing.OUTLINE, "-strokewidth", "4"]
    quill = ["-fill", drawing.colour("white"), "-stroke", drawing.OUTLINE, "-strokewidth", "2",
             "-draw", "polygon 22,62 54,14 62,20 30,66", "-draw", "line 22,62 14,74"]
    toolkit.convert("-size", "500x310", "xc:none", "-fill", drawing.colour("paper"), *outline,
                    "-draw", "roundrectangle 2,2 497,307 18,18", *quill, "PNG32:%s" % path)


def generate(root):
    panel(toolkit.folder(root / INTERFACE) / "profile_panel.png")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

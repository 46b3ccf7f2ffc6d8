#!/usr/bin/env python3
"""Writes the interface pictures of assets/res/images/interface/ and the missing-texture picture
with ImageMagick:

- editor_missing.png: 32 x 32, loud magenta and black squares, shown for a reference that
  names nothing;
- sample_anim.png: four 32 x 32 frames in a row, frame k marked with k + 1 white pips;
- panel.png: two 40 x 20 frames stacked (blue, then green), each with a light border 10 pixels
  wide at the sides and 5 pixels at the top and bottom, for the nine-grid;
- sample_tree.png: a 32 x 64 tree (crown over trunk) for the distortion mesh and its sway;
- res/internal/no-texture.png: 32 x 32, grey and white squares, shown for a missing image file.
"""
import toolkit

INTERFACE = "assets/res/images/interface"
INTERNAL = "assets/res/internal"


def checker(path, first, second):
    toolkit.convert("-size", "32x32", "xc:%s" % first, "-fill", second,
                    "-draw", "rectangle 0,0 15,15", "-draw", "rectangle 16,16 31,31", "PNG24:%s" % path)


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    checker(interface / "editor_missing.png", "#FF00FF", "#000000")
    checker(toolkit.folder(root / INTERNAL) / "no-texture.png", "#808080", "#FFFFFF")
    pips = []
    for k in range(4):
        for i in range(k + 1):
            left = 32 * k + 4 + 7 * i
            pips += ["-draw", "rectangle %d,12 %d,19" % (left, left + 4)]
    toolkit.convert("-size", "128x32", "xc:#803020", "-fill", "#FFFFFF", *pips,
                    "PNG24:%s" % (interface / "sample_anim.png"))
    toolkit.convert("-size", "40x40", "xc:#E0E0E0", "-fill", "#2050C0", "-draw", "rectangle 10,5 29,14",
                    "-fill", "#20A040", "-draw", "rectangle 10,25 29,34", "PNG24:%s" % (interface / "panel.png"))
    toolkit.convert("-size", "32x64", "xc:none", "-fill", "#206020", "-draw", "polygon 16,0 31,44 0,44",
                    "-fill", "#604020", "-draw", "rectangle 13,44 18,63", "PNG32:%s" % (interface / "sample_tree.png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

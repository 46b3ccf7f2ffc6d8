#!/usr/bin/env python3
"""Writes the interface pictures of assets/res/images/interface/ and the missing-texture picture
with ImageMagick:

- editor_missing.png: 32 x 32, loud magenta and black squares, shown for a reference that
  names nothing;
- sample_anim.png: four 32 x 32 frames in a row, frame k marked with k + 1 white pips;
- panel.png: two 40 x 20 frames stacked (blue, then green), each with a light border 10 pixels
  wide at the sides and 5 pixels at the top and bottom, for the nine-grid;
- sample_tree.png: a 32 x 64 tree (crown over trunk) for the distortion mesh and its sway;
- tips_icons.png: ten 16 x 16 icons in a row for the tooltips' inline pictures (9 food, 4 wood,
  5 stones, 7 money, 0 bombs; the others plain grey squares);
- bar_round.png: a 64 x 64 disc for the radial bar;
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

    icons = {9: "#E0A020", 4: "#8B5A2B", 5: "#909090", 7: "#FFD700", 0: "#202020"}
    draws = []
    for k in range(10):
        draws += ["-fill", icons.get(k, "#606060"), "-draw", "circle %d,7 %d,1" % (16 * k + 7, 16 * k + 7)]
    toolkit.convert("-size", "160x16", "xc:none", *draws, "PNG32:%s" % (interface / "tips_icons.png"))
    toolkit.convert("-size", "64x64", "xc:none", "-fill", "#30C030", "-draw", "circle 31.5,31.5 31.5,0",
                    "PNG32:%s" % (interface / "bar_round.png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

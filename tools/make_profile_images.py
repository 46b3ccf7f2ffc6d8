#!/usr/bin/env python3
"""Writes the pictures of the profile selection box to assets/res/images/interface/ with
ImageMagick, in the options box's style (flat shapes with a dark outline):

- profiles_panel.png: 600 x 520, a parchment board with two figures of players at the top;
- profile_slot_selected.png: three 240 x 34 frames stacked (normal, hover, press), a golden
  plank with a green marker at its left end, the current player's slot;
- profile_full.png: 220 x 48, a grey plank with a padlock, in place of New while every slot is
  taken;
- profile_panel.png: 500 x 310, the parchment board behind the new-profile, rename and
  wrong-name boxes, a quill in its top left corner.
"""
import drawing
import toolkit
from drawing import OUTLINE
from make_options_images import INTERFACE, PARCHMENT


def board(width, height):
    """The draw arguments of a parchment board inside a dark rounded outline."""
    return ["-fill", PARCHMENT, "-stroke", OUTLINE, "-strokewidth", "4",
            "-draw", "roundrectangle 2,2 %d,%d 18,18" % (width - 3, height - 3)]


def profiles_panel(path):
    figures = []
    for x, colour in ((270, "#3050A0"), (330, "#A03030")):
        figures += ["-fill", colour, "-stroke", OUTLINE, "-strokewidth", "2",
                    "-draw", "circle %d,24 %d,14" % (x, x), "-draw", "roundrectangle %d,36 %d,62 8,8" % (x - 14, x + 14)]
    toolkit.convert("-size", "600x520", "xc:none", *board(600, 520), *figures, "PNG32:%s" % path)


def selected_slot(path):
    draws = []
    for k, face in enumerate(["#D8A830", "#E8C050", "#B88820"]):
        top = 34 * k
        draws += ["-fill", face, "-stroke", OUTLINE, "-strokewidth", "2",
                  "-draw", "roundrectangle 1,%d 238,%d 8,8" % (top + 1, top + 32),
                  "-fill", "#40C040", "-draw", "polygon 8,%d 18,%d 8,%d" % (top + 9, top + 17, top + 25)]
    toolkit.convert("-size", "240x102", "xc:none", *draws, "PNG32:%s" % path)


def full(path):
    lock = ["-fill", "none", "-stroke", OUTLINE, "-strokewidth", "3", "-draw", "arc 98,6 122,30 180,360",
            "-fill", "#E0B030", "-strokewidth", "2", "-draw", "roundrectangle 94,18 126,42 4,4",
            "-fill", OUTLINE, "-draw", "circle 110,28 110,25"]
    toolkit.convert("-size", "220x48", "xc:none", "-fill", "#909090", "-stroke", OUTLINE, "-strokewidth", "3",
                    "-draw", "roundrectangle 1,1 218,46 8,8", *lock, "PNG32:%s" % path)


def name_box_panel(path):
    outline = ["-stroke", OUTLINE, "-strokewidth", "4"]
    quill = ["-fill", drawing.colour("white"), "-stroke", OUTLINE, "-strokewidth", "2",
             "-draw", "polygon 22,62 54,14 62,20 30,66", "-draw", "line 22,62 14,74"]
    toolkit.convert("-size", "500x310", "xc:none", "-fill", drawing.colour("paper"), *outline,
                    "-draw", "roundrectangle 2,2 497,307 18,18", *quill, "PNG32:%s" % path)


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    profiles_panel(interface / "profiles_panel.png")
    selected_slot(interface / "profile_slot_selected.png")
    full(interface / "profile_full.png")
    name_box_panel(interface / "profile_panel.png")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

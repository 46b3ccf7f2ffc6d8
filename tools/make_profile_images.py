#!/usr/bin/env python3
"""Writes the pictures of the profile selection box to assets/res/images/interface/ through the
shared style of drawing.py, with the options box's board and planks:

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
from make_options_images import INTERFACE, board, plank


def profiles_panel(interface):
    sheet = drawing.Sheet(600, 520)
    pen = sheet.frame()
    board(pen, 600, 520)
    for x, colour in ((270, "#3050A0"), (330, "#A03030")):
        pen.rounded(x - 14, 36, x + 14, 62, 8, colour)
        pen.ball(x, 24, 10, 10, "skin")
    sheet.save(interface / "profiles_panel.png")


def selected_slot(interface):
    sheet = drawing.Sheet(240, 34, 1, 3)
    for k, face in enumerate(["#D8A830", "#E8C050", "#B88820"]):
        pen = sheet.frame(0, k)
        plank(pen, 240, 34, face, pressed=k == 2)
        pen.shape([(8, 9), (18, 17), (8, 25)], "#40C040")
    sheet.save(interface / "profile_slot_selected.png")


def full(interface):
    sheet = drawing.Sheet(220, 48)
    pen = sheet.frame()
    plank(pen, 220, 48, "#909090")
    pen.arc(98, 6, 122, 30, 180, 360, "metal", 3)
    pen.block(94, 18, 126, 42, "#E0B030", edge=2)
    pen.dot(110, 28, 3, drawing.OUTLINE)
    sheet.save(interface / "profile_full.png")


def name_box_panel(interface):
    sheet = drawing.Sheet(500, 310)
    pen = sheet.frame()
    board(pen, 500, 310, "paper")
    pen.shape([(22, 62), (54, 14), (62, 20), (30, 66)], "white")
    pen.facet([(56, 16), (61, 20), (30, 64), (27, 62)], "white", "shade")
    pen.line([(22, 62), (14, 74)], drawing.OUTLINE, 1, outline=False)
    sheet.save(interface / "profile_panel.png")


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    profiles_panel(interface)
    selected_slot(interface)
    full(interface)
    name_box_panel(interface)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the pictures of the options box and the scoreboard to assets/res/images/interface/
through the shared style of drawing.py:

- options_panel.png: 704 x 440, the options box: a parchment board with a musical note over the
  music slider's place (left) and a loudspeaker over the sound slider's place (right);
- options_track.png: 16 x 316, the groove a volume slider's thumb runs in;
- options_switch_on.png, options_switch_off.png: three 240 x 34 frames stacked (normal, hover,
  press), a wooden plank with a green (on) or red (off) lamp at its right end;
- options_plank.png: the same plank without a lamp, for the language button;
- options_lang_cover.png: 300 x 46, the frame around the language button with a globe at its
  left end;
- scoreboard_panel.png: 704 x 440, the score table: a parchment board as large as the options
  box's, which it covers whole, with a gold cup beside the title and seven ruled rows.
"""
import drawing
import toolkit
from drawing import light, shade

INTERFACE = "assets/res/images/interface"
PARCHMENT = "#E8D4A8"


def board(pen, width, height, face=PARCHMENT):
    """A parchment board: a dark rounded rim, a lit inner edge and the flat parchment."""
    pen.rounded(1, 1, width - 2, height - 2, 18, drawing.OUTLINE)
    pen.rounded(4, 4, width - 5, height - 5, 15, shade(face), outline=False)
    pen.rounded(4, 4, width - 7, height - 7, 15, light(face), outline=False)
    pen.rounded(6, 6, width - 7, height - 7, 14, face, outline=False)


def options_panel(interface):
    sheet = drawing.Sheet(704, 440)
    pen = sheet.frame()
    board(pen, 704, 440)
    # A musical note over the music slider's place, a loudspeaker over the sound slider's.
    pen.ellipse(124, 56, 9, 7, "blue")
    pen.rect(131, 22, 134, 55, "blue")
    pen.shape([(134, 22), (150, 30), (150, 36), (134, 29)], "blue")
    pen.block(548, 38, 558, 54, "blue", edge=2)
    pen.shape([(558, 38), (572, 26), (572, 66), (558, 54)], "blue")
    pen.arc(570, 32, 590, 60, -60, 60, "blue")
    sheet.save(interface / "options_panel.png")


def track(interface):
    sheet = drawing.Sheet(16, 316)
    pen = sheet.frame()
    pen.rounded(2, 2, 13, 313, 6, "#5A4028")
    pen.rounded(5, 5, 10, 310, 3, shade("#5A4028"), outline=False)
    sheet.save(interface / "options_track.png")


def plank(pen, width, height, face, pressed=False):
    """A wooden plank, its top edge lit (shaded while pressed) and its bottom edge shaded."""
    top, bottom = (shade(face), light(face)) if pressed else (light(face), shade(face))
    pen.rounded(1, 1, width - 2, height - 2, 8, bottom)
    pen.rounded(2, 2, width - 3, height - 5, 7, top, outline=False)
    pen.rounded(2, 4, width - 3, height - 5, 7, face, outline=False)


def switch(interface, name, lamp=None):
    """Three 240 x 34 frames stacked: normal, hover, press; the lamp at the right end says on
    (green) or off (red)."""
    sheet = drawing.Sheet(240, 34, 1, 3)
    for k, face in enumerate(["#7A5230", "#9A6A40", "#5A3A20"]):
        pen = sheet.frame(0, k)
        plank(pen, 240, 34, face, pressed=k == 2)
        if lamp:
            pen.ball(220, 17, 9, 9, lamp)
    sheet.save(interface / (name + ".png"))


def lang_cover(interface):
    sheet = drawing.Sheet(300, 46)
    pen = sheet.frame()
    pen.rounded(1, 1, 298, 44, 10, "#C8A870")
    pen.rounded(4, 4, 295, 41, 8, light("#C8A870"), outline=False)
    pen.rounded(5, 6, 295, 41, 8, "#C8A870", outline=False)
    # The globe at its left end: meridian and equator over the sea.
    pen.ball(22, 23, 16, 16, "#4080D0")
    pen.ellipse(22, 23, 7, 16, "none")
    pen.thin([(6, 23), (38, 23)], drawing.OUTLINE)
    sheet.save(interface / "options_lang_cover.png")


def scoreboard_panel(interface):
    # The table opens over the options box at the same place: a board of the same size hides
    # every slider and label of the box beside it.
    sheet = drawing.Sheet(704, 440)
    pen = sheet.frame()
    board(pen, 704, 440)
    # A gold cup beside the title, and the table's seven ruled rows under it.
    x, y = 112, -6
    pen.arc(x + 30, y + 20, x + 50, y + 38, 90, 270, "gold")
    pen.arc(x + 70, y + 20, x + 90, y + 38, -90, 90, "gold")
    pen.shape([(x + 42, y + 18), (x + 78, y + 18), (x + 72, y + 44), (x + 48, y + 44)], "gold")
    pen.facet([(x + 62, y + 19), (x + 77, y + 19), (x + 71.5, y + 43.5), (x + 62, y + 43.5)], "gold", "shade")
    pen.rect(x + 56, y + 44, x + 64, y + 54, "gold")
    pen.block(x + 46, y + 54, x + 74, y + 60, "gold", edge=2)
    for row in range(8):
        pen.thin([(x + 30, y + 72 + 40 * row), (x + 450, y + 72 + 40 * row)], "#B89868", 2)
    sheet.save(interface / "scoreboard_panel.png")


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    options_panel(interface)
    track(interface)
    switch(interface, "options_switch_on", "#40C040")
    switch(interface, "options_switch_off", "#D03030")
    switch(interface, "options_plank")
    lang_cover(interface)
    scoreboard_panel(interface)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the pictures of the options box and the scoreboard to assets/res/images/interface/
with ImageMagick, flat shapes with a dark outline:

- options_panel.png: 704 x 440, the options box: a parchment board with a musical note over the
  music slider's place (left) and a loudspeaker over the sound slider's place (right);
- options_track.png: 16 x 316, the groove a volume slider's thumb runs in;
- options_switch_on.png, options_switch_off.png: three 240 x 34 frames stacked (normal, hover,
  press), a wooden plank with a green (on) or red (off) lamp at its right end;
- options_plank.png: the same plank without a lamp, for the language button;
- options_lang_cover.png: 300 x 46, the frame around the language button with a globe at its
  left end;
- scoreboard_panel.png: 480 x 440, the score table: a parchment board with a gold cup at the
  top left beside the title and seven ruled rows.
"""
import toolkit

INTERFACE = "assets/res/images/interface"
OUTLINE = "#2A1808"
PARCHMENT = "#E8D4A8"


def board(width, height):
    """The draw arguments of a parchment board inside a dark rounded outline."""
    return ["-fill", PARCHMENT, "-stroke", OUTLINE, "-strokewidth", "4",
            "-draw", "roundrectangle 2,2 %d,%d 18,18" % (width - 3, height - 3)]


def options_panel(path):
    note = ["-fill", "#3050A0", "-stroke", OUTLINE, "-strokewidth", "2",
            "-draw", "ellipse 124,56 9,7 0,360", "-draw", "rectangle 131,22 134,55",
            "-draw", "polygon 134,22 150,30 150,36 134,29"]
    speaker = ["-fill", "#3050A0", "-stroke", OUTLINE, "-strokewidth", "2",
               "-draw", "rectangle 548,38 558,54", "-draw", "polygon 558,38 572,26 572,66 558,54",
               "-fill", "none", "-draw", "arc 570,32 590,60 -60,60"]
    toolkit.convert("-size", "704x440", "xc:none", *board(704, 440), *note, *speaker,
                    "PNG32:%s" % path)


def track(path):
    toolkit.convert("-size", "16x316", "xc:none", "-fill", "#5A4028", "-stroke", OUTLINE, "-strokewidth", "2",
                    "-draw", "roundrectangle 2,2 13,313 6,6", "PNG32:%s" % path)


def switch(path, lamp=None):
    draws = []
    for k, face in enumerate(["#7A5230", "#9A6A40", "#5A3A20"]):
        top = 34 * k
        draws += ["-fill", face, "-stroke", OUTLINE, "-strokewidth", "2",
                  "-draw", "roundrectangle 1,%d 238,%d 8,8" % (top + 1, top + 32)]
        if lamp:
            draws += ["-fill", lamp, "-draw", "circle 220,%d 220,%d" % (top + 17, top + 8)]
    toolkit.convert("-size", "240x102", "xc:none", *draws, "PNG32:%s" % path)


def lang_cover(path):
    globe = ["-fill", "#4080D0", "-stroke", OUTLINE, "-strokewidth", "2", "-draw", "circle 22,23 22,7",
             "-fill", "none", "-draw", "ellipse 22,23 7,16 0,360", "-draw", "line 6,23 38,23"]
    toolkit.convert("-size", "300x46", "xc:none", "-fill", "#C8A870", "-stroke", OUTLINE, "-strokewidth", "3",
                    "-draw", "roundrectangle 1,1 298,44 10,10", *globe, "PNG32:%s" % path)


def scoreboard_panel(path):
    cup = ["-fill", "#E0B030", "-stroke", OUTLINE, "-strokewidth", "2",
           "-draw", "polygon 42,18 78,18 72,44 48,44", "-draw", "rectangle 56,44 64,54",
           "-draw", "rectangle 46,54 74,60", "-fill", "none",
           "-draw", "arc 30,20 50,38 90,270", "-draw", "arc 70,20 90,38 -90,90"]
    rules = ["-stroke", "#B89868", "-strokewidth", "2"]
    for row in range(8):
        y = 72 + 40 * row
        rules += ["-draw", "line 30,%d 450,%d" % (y, y)]
    toolkit.convert("-size", "480x440", "xc:none", *board(480, 440), *cup, *rules, "PNG32:%s" % path)


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    options_panel(interface / "options_panel.png")
    track(interface / "options_track.png")
    switch(interface / "options_switch_on.png", "#40C040")
    switch(interface / "options_switch_off.png", "#D03030")
    switch(interface / "options_plank.png")
    lang_cover(interface / "options_lang_cover.png")
    scoreboard_panel(interface / "scoreboard_panel.png")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

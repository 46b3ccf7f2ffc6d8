#!/usr/bin/env python3
"""Draws the interface pictures of assets/res/images/interface/ and the missing-texture picture,
the head-up display's and the menu's through the shared style of drawing.py:

- editor_missing.png: 32 x 32, loud magenta and black squares, shown for a reference that
  names nothing; res/internal/no-texture.png: 32 x 32, grey and white squares, shown for a
  missing image file;
- the engine's sample pictures that its tests measure: sample_anim.png (four 32 x 32 frames in a
  row, frame k marked with k + 1 white pips), panel.png (two 40 x 20 frames stacked, blue then
  green, each with a light border 10 pixels wide at the sides and 5 at the top and bottom, for
  the nine-grid), sample_tree.png (a 32 x 64 tree for the distortion mesh and its sway) and
  bar_round.png (a 64 x 64 disc for the radial bar);
- tips_icons.png: ten 16 x 16 resource icons in a row for the tooltips (9 food, 4 wood,
  5 stones, 7 money, 0 bombs, 1 a bag; the others a plain grey pebble);
- res_check.png: a 16 x 16 green tick, the check mark of a found or used map object;
  cross.png: 32 x 32, the red cross of a refused click;
- tips_bg.png: four 37 x 77 tooltip backgrounds stacked, styles 0 to 3: a title band (red,
  grey, green, blue) over pale parchment inside a dark outline and a bevel 2 pixels wide, so the
  slice cuts fall on whole pixels; tips_bg_empty.png: 37 x 30, the box of a title alone, a dark
  brown label;
- tips_progress_bar.png: three 40 x 17 frames stacked: background (dark), border (a light
  frame, transparent inside) and fill (orange);
- building_settings_frame.png: 249 x 42, the wooden frame of a building option;
- slider_thumb.png: two 24 x 24 round wooden knobs in a row (normal, then lit);
- wnd_darkening.png: 1366 x 768, opaque black, the shade a window spreads under its boxes;
- menu_button.png: three 220 x 48 frames stacked (normal, hover, press): a wooden board with
  rounded corners, its lit top and shaded bottom edge; menu_glow.png: 260 x 80, a soft
  pale-yellow halo that the main menu pulses behind its buttons; menu_background.png:
  2048 x 768, the main menu's backdrop twice side by side, tiling across: a dusk sky over
  hills, a road winding towards them, trees and a camp by the road; menu_sun.png: 160 x 160,
  the evening sun that stands still in the menu's sky while the backdrop scrolls under it;
- the cursors, 32 x 32, their hot spot the top left pixel where each points: cursor_main.png
  (a pointing hand, over what can be clicked), cursor_main2.png (the hand greyed: nothing to do
  there now), cursor_main3.png (the hand with a red bar: refused), cursor_main4.png (the arrow),
  cursor_bomb.png (the arrow with a bomb: demolish) and cursor_bomb_red.png (the arrow with a
  struck-out bomb: cannot demolish there);
- icon.png: 64 x 64, the window's icon: a road over a green hill to a signpost;
- the head-up display: hud_topbar.png (1366 x 54, a wooden strip), hud_wing_left.png and
  hud_wing_right.png (150 x 54, its carved ends on a wide screen), hud_resource_icons.png (five
  78 x 37 frames in a row: food, wood, stones, money, bombs, each icon with the light plate
  under its count and bag text to its right), hud_timebar_back.png (two 230 x 20 frames
  stacked: the clock bar's groove, ending left of the score; for a level without a clock, no
  groove, only a dark name plate under the caption), hud_timebar_fill.png (four
  180 x 12 frames stacked: day, evening, frost, frozen, each with a dark plate under the level
  caption), hud_timebar_bonus_back.png (180 x 20) and hud_timebar_bonus_fill.png (150 x 10,
  the bonus bar's magic), hud_snowflake.png (three 36 x 36 frames stacked: the flake, its glow,
  its sparkle, all in their top 32 rows, which the HUD's strip holds),
  hud_timefrost.png (225 x 20, ice over the clock bar, clear over the caption),
  hud_sun_icon.png (four 54 x 40 frames in a row: the sun and three rays of its glow, right of
  the frame's first 13 columns, which lie off a narrow screen), hud_task_c.png and hud_task_i.png (16 x 16, a task done and open),
  hud_bonus_progress.png (40 x 37, the dark cover over a bonus's icon while it charges),
  hud_bonus_slot.png (three 32 x 32 frames in a row: a bonus available, running, unavailable),
  hud_bonus_glass.png (16 x 16, the shine over its icon), hud_bonus_back.png (16 x 16, the dark
  hollow behind it), hud_menu_button.png (three 60 x 30 frames stacked: normal, hover, press;
  a board with three lines, the menu) and hud_destroy_button.png (three 40 x 30 frames stacked,
  a board with a bomb: demolition).
"""
import math

import drawing
import toolkit
from drawing import light, shade
from icons import bomb_icon, resource_icon

INTERFACE = "assets/res/images/interface"
INTERNAL = "assets/res/internal"


def checker(path, first, second):
    toolkit.convert("-size", "32x32", "xc:%s" % first, "-fill", second,
                    "-draw", "rectangle 0,0 15,15", "-draw", "rectangle 16,16 31,31", "PNG24:%s" % path)


def engine_samples(interface):
    """Pictures the engine's tests measure by their exact colours and layout."""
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
    toolkit.convert("-size", "64x64", "xc:none", "-fill", "#30C030", "-draw", "circle 31.5,31.5 31.5,0",
                    "PNG32:%s" % (interface / "bar_round.png"))
    toolkit.convert("-size", "1366x768", "xc:#000000", "PNG24:%s" % (interface / "wnd_darkening.png"))


def save(interface, name, sheet, kind="PNG32"):
    sheet.save(interface / (name + ".png"), kind)


def bevel_frame(pen, width, height, face, outline=True):
    """A flat face inside a dark outline and a bevel 2 pixels wide: lit along the top and left,
    shaded along the bottom and right; the face colour itself fills all the rest."""
    pen.rect(0, 0, width - 1, height - 1, drawing.OUTLINE, outline=False)
    pen.rect(1, 1, width - 2, height - 2, shade(face), outline=False)
    pen.rect(1, 1, width - 3, height - 3, light(face), outline=False)
    pen.rect(2, 2, width - 3, height - 3, face, outline=False)


# A tooltip's title is white and its rows dark brown, black and red: the title stands on a
# band of the style's colour, dark enough for white, and the rows on pale parchment.
TIPS_BANDS = ["#B03030", "#6A6A6A", "#2E7D32", "#3050A8"]
TIPS_PARCHMENT = "#F4ECD8"
TIPS_BAND_HEIGHT = 27
# The box of a title alone: a dark label as tall as one line, which the box keeps.
TIPS_LABEL = "#4A3426"
TIPS_LABEL_HEIGHT = 30


def tooltips(interface):
    backgrounds = drawing.Sheet(37, 77, 1, len(TIPS_BANDS))
    for index, band in enumerate(TIPS_BANDS):
        pen = backgrounds.frame(0, index)
        bevel_frame(pen, 37, 77, TIPS_PARCHMENT)
        pen.rect(2, 2, 34, TIPS_BAND_HEIGHT - 1, band, outline=False)
        pen.rect(2, TIPS_BAND_HEIGHT, 34, TIPS_BAND_HEIGHT, shade(band), outline=False)
    save(interface, "tips_bg", backgrounds)
    empty = drawing.Sheet(37, TIPS_LABEL_HEIGHT)
    bevel_frame(empty.frame(), 37, TIPS_LABEL_HEIGHT, TIPS_LABEL)
    save(interface, "tips_bg_empty", empty)
    toolkit.convert("-size", "40x51", "xc:none", "-fill", "#302010", "-draw", "rectangle 0,0 39,16",
                    "-fill", "none", "-stroke", "#F0E0C0", "-draw", "rectangle 0,17 39,33",
                    "-stroke", "none", "-fill", "#F08020", "-draw", "rectangle 0,34 39,50",
                    "PNG32:%s" % (interface / "tips_progress_bar.png"))
    icons = drawing.Sheet(16, 16, 10, 1)
    for index, pen in icons.frames():
        resource_icon(pen, index, 8, 8.5, 6)
    save(interface, "tips_icons", icons)


def marks(interface):
    check = drawing.Sheet(16, 16)
    check.frame().line([(2.5, 8.5), (6, 12.5), (13.5, 3)], "green", 2.5)
    save(interface, "res_check", check)
    cross = drawing.Sheet(32, 32)
    pen = cross.frame()
    pen.line([(6, 6), (25, 25)], "red", 4)
    pen.line([(25, 6), (6, 25)], "red", 4)
    save(interface, "cross", cross)


def widgets(interface):
    settings = drawing.Sheet(249, 42)
    pen = settings.frame()
    pen.rounded(0, 0, 248, 41, 5, "#D0B080")
    pen.rounded(4, 4, 244, 37, 3, light("#D0B080"))
    pen.rounded(5, 5, 244, 37, 3, "#D0B080", outline=False)
    save(interface, "building_settings_frame", settings, "PNG24")
    thumbs = drawing.Sheet(24, 24, 2, 1)
    for index, pen in thumbs.frames():
        pen.ball(11.5, 11.5, 10.5, 10.5, "wood" if index == 0 else light("wood"))
    save(interface, "slider_thumb", thumbs)


def board(pen, width, height, face, pressed=False):
    """A wooden board with rounded corners: its face flat across the middle, the top edge lit
    and the bottom edge shaded (the other way round while pressed)."""
    top, bottom = (shade(face), light(face)) if pressed else (light(face), shade(face))
    pen.rounded(0, 0, width - 1, height - 1, 6, bottom)
    pen.rounded(1, 1, width - 2, height - 4, 5, top, outline=False)
    pen.rounded(1, 3, width - 2, height - 4, 5, face, outline=False)
    if width > 100:  # the grain of a wide board
        for y in (height * 0.3, height * 0.7):
            pen.thin([(8, y), (width * 0.2, y)], shade(face))
            pen.thin([(width * 0.75, y), (width - 8, y)], shade(face))


BUTTON_FACES = ["#806040", "#C09050", "#503820"]  # normal, hover, press


def buttons(interface):
    menu = drawing.Sheet(220, 48, 1, 3)
    for index, face in enumerate(BUTTON_FACES):
        board(menu.frame(0, index), 220, 48, face, pressed=index == 2)
    save(interface, "menu_button", menu, "PNG32")
    hud_menu = drawing.Sheet(60, 30, 1, 3)
    for index, face in enumerate(BUTTON_FACES):
        pen = hud_menu.frame(0, index)
        board(pen, 60, 30, face, pressed=index == 2)
        for y in (9, 14, 19):
            pen.line([(20, y + (1 if index == 2 else 0)), (40, y + (1 if index == 2 else 0))], "paper", 2)
    save(interface, "hud_menu_button", hud_menu)
    destroy = drawing.Sheet(40, 30, 1, 3)
    for index, face in enumerate(["#A04030", "#E06040", "#602018"]):
        pen = destroy.frame(0, index)
        board(pen, 40, 30, face, pressed=index == 2)
        bomb_icon(pen, 19, 16 + (1 if index == 2 else 0), 8)
    save(interface, "hud_destroy_button", destroy)


def hand(pen, fill):
    """A pointing hand whose fingertip is the top left pixel."""
    pen.shape([(0, 0), (4, 1), (9, 7), (12, 6), (15, 8), (18, 8), (21, 11), (22, 18), (19, 25), (11, 25),
               (6, 19), (6, 15), (8, 13), (1, 4)], fill)
    for x0, y0, x1, y1 in ((12, 7, 12, 12), (15.5, 8.5, 15.5, 13), (19, 9, 19, 14)):
        pen.thin([(x0, y0), (x1, y1)], shade(fill))
    pen.block(10, 25, 20, 30, "cloth", edge=1)


def arrow_cursor(pen, fill):
    pen.shape([(0, 0), (0, 22), (6, 17), (10, 26), (14, 24), (10, 16), (18, 16)], fill)


def cursors(interface):
    looks = {
        "cursor_main": lambda pen: hand(pen, "#F6E0C0"),
        "cursor_main2": lambda pen: hand(pen, "#B8B8B8"),
        "cursor_main3": lambda pen: (hand(pen, "#F6E0C0"), pen.ellipse(24, 23, 6.5, 6.5, "red"),
                                     pen.line([(20.5, 23), (27.5, 23)], "white", 2, outline=False)),
        "cursor_main4": lambda pen: arrow_cursor(pen, "white"),
        "cursor_bomb": lambda pen: (arrow_cursor(pen, "white"), bomb_icon(pen, 23, 23, 8)),
        "cursor_bomb_red": lambda pen: (arrow_cursor(pen, "white"), bomb_icon(pen, 23, 23, 8),
                                        pen.line([(16, 30), (30, 16)], "red", 2.5)),
    }
    for name, draw in looks.items():
        sheet = drawing.Sheet(32, 32)
        draw(sheet.frame())
        save(interface, name, sheet)


def window_icon(interface):
    """icon.png, 64 x 64: the window's icon, a road winding over a green hill to a signpost under
    a blue sky, in a rounded frame."""
    sheet = drawing.Sheet(64, 64)
    pen = sheet.frame()
    pen.rounded(1, 1, 62, 62, 10, "#7CC4F0")
    pen.shape([(2, 40), (20, 30), (44, 34), (62, 26), (62, 52), (2, 52)], "#5CA843")
    pen.rounded(1, 40, 62, 62, 10, "#4C9238", outline=False)
    pen.shape([(18, 62), (30, 46), (36, 38), (40, 33), (43, 33), (41, 39), (38, 47), (34, 62)], "#D8B070")
    pen.rect(45, 14, 47, 34, "#8A5A2A")
    pen.shape([(38, 15), (56, 15), (59, 19), (56, 23), (38, 23)], "#E8C070")
    pen.ellipse(14, 14, 6, 6, "#FFE060")
    save(interface, "icon", sheet)


def menu_pictures(interface):
    toolkit.convert("-size", "260x80", "radial-gradient:#FFF0A0-none", "PNG32:%s" % (interface / "menu_glow.png"))
    sun = drawing.Sheet(160, 160)
    pen = sun.frame()
    pen.ellipse(80, 80, 70, 70, "#FFD870", outline=False)
    pen.ellipse(80, 80, 55, 55, "#FFE8A0", outline=False)
    save(interface, "menu_sun", sun)
    # The scrolling backdrop holds no sun: each view of it shows a period cut somewhere, and a
    # sun cut at the view's edges would stand at both.
    scene = drawing.Sheet(1024, 768, background="gradient:#28345C-#E08850")
    pen = scene.frame()
    # The hills' ridges repeat every 1024 pixels and run on past both edges, so their lines meet
    # where the picture tiles and no outline runs down its sides.
    for ridge, fill in (([(0, 450), (180, 420), (360, 470), (520, 400), (760, 460)], "#4A6A3A"),
                        ([(0, 560), (260, 520), (520, 580), (800, 510)], "#3A5A30")):
        line = [(x + period, y) for period in (-1024, 0, 1024) for x, y in ridge]
        pen.shape(line + [(line[-1][0], 790), (line[0][0], 790)], fill)
    pen.shape([(470, 767), (620, 767), (560, 640), (520, 580), (530, 540), (520, 520), (510, 540), (500, 580),
               (490, 640)], "#B89868")
    pen.thin([(545, 767), (540, 690), (525, 610), (515, 560)], light("#B89868"), 3)
    for x, y, size in ((120, 600, 40), (200, 640, 52), (860, 590, 44), (940, 630, 56), (320, 560, 30)):
        pen.ground_shadow(x, y + size * 0.95, size * 0.7, size * 0.12)
        pen.shape([(x - size * 0.1, y + size), (x - size * 0.08, y + size * 0.3), (x + size * 0.08, y + size * 0.3),
                   (x + size * 0.1, y + size)], "bark")
        pen.ball(x, y, size * 0.55, size * 0.5, "#2F6E2A")
    for x, size in ((700, 50), (770, 40)):
        pen.shape([(x - size, 620), (x, 620 - size), (x + size, 620)], "canvas")
        pen.facet([(x, 620 - size + 2), (x + size - 2, 619.5), (x, 619.5)], "canvas", "shade")
    pen.line([(735, 624), (750, 618)], "bark", 3)
    pen.shape([(734, 622), (741, 602), (748, 622)], "fire")
    save(interface, "menu_background", scene, "PNG24")
    # Two periods side by side: the menu shows a 1024-pixel window of it that scrolls from the
    # second period's start back to the first's and begins again.
    background = interface / "menu_background.png"
    toolkit.convert(background, background, "+append", "+repage", "PNG24:%s" % background)


# The face colours the HUD's strip and wings show across their middle.
STRIP_FACE, WING_FACE = "#6B4A2B", "#B08040"


def hud_strip(interface):
    strip = drawing.Sheet(1366, 54)
    pen = strip.frame()
    pen.rect(0, 0, 1365, 53, drawing.OUTLINE, outline=False)
    pen.rect(0, 0, 1365, 51, shade(STRIP_FACE), outline=False)
    pen.rect(0, 0, 1365, 1, light(STRIP_FACE), outline=False)
    pen.rect(0, 2, 1365, 50, STRIP_FACE, outline=False)
    for y in (17, 34):
        pen.thin([(0, y), (1365, y)], shade(STRIP_FACE))
    for k in range(11):
        x = 40 + 128 * k + (k % 3) * 16
        row = k % 3
        pen.thin([(x, 2 + 17 * row), (x, 16 + 17 * row)], shade(STRIP_FACE))
    save(interface, "hud_topbar", strip, "PNG24")
    for name, flip in (("hud_wing_left", False), ("hud_wing_right", True)):
        wing = drawing.Sheet(150, 54)
        pen = wing.frame()
        pen.rect(0, 0, 149, 53, drawing.OUTLINE, outline=False)
        pen.rect(1, 0, 148, 51, shade(WING_FACE), outline=False)
        pen.rect(1, 0, 148, 2, light(WING_FACE), outline=False)
        pen.rect(1, 3, 148, 50, WING_FACE, outline=False)
        for x in (8, 141):
            for y in (10, 42):
                pen.ball(x, y, 3, 3, "metal")
        cx = 28 if not flip else 121
        pen.ball(cx, 26, 9, 9, "gold")
        save(interface, name, wing, "PNG24")


# The resource icons: each frame holds the icon and, to its right, the light plate that its
# count (centred 55 to 61 pixels into the group, by resource) and its bag text (from 37 to 44
# pixels) stand on, so that a count stands by its own icon and well clear of the next one
# (groups stand 69 to 76 pixels apart in the five-resource strip).
RESOURCE_FRAME = (78, 37)
ICON_CENTRE = (26, 19)
PLATE_LEFT = 34
PLATE_RIGHTS = (71, 76, 74, 77, 72)
PLATE_FACE = "#FBF5E6"
# The sun stands 13 pixels left of the clock bar: at 1024 wide those columns lie left of the
# screen, so the sun is drawn right of them.
SUN_FRAME = (54, 40)
SUN_CENTRE = (34, 20)


def hud_icons(interface):
    resources = drawing.Sheet(RESOURCE_FRAME[0], RESOURCE_FRAME[1], 5, 1)
    for index, code in enumerate((9, 4, 5, 7, 0)):
        pen = resources.frame(index)
        pen.rounded(PLATE_LEFT, 2, PLATE_RIGHTS[index], RESOURCE_FRAME[1] - 1, 5, PLATE_FACE)
        resource_icon(pen, code, ICON_CENTRE[0], ICON_CENTRE[1], 11)
    save(interface, "hud_resource_icons", resources)
    done, open_task = drawing.Sheet(16, 16), drawing.Sheet(16, 16)
    done.frame().rounded(1, 1, 14, 14, 3, "paper")
    done.frame().line([(4, 8), (7, 11.5), (12.5, 4)], "green", 2)
    open_task.frame().rounded(1, 1, 14, 14, 3, "paper")
    open_task.frame().ellipse(7.5, 7.5, 2, 2, "red", outline=False)
    save(interface, "hud_task_c", done)
    save(interface, "hud_task_i", open_task)
    sun = drawing.Sheet(SUN_FRAME[0], SUN_FRAME[1], 4, 1)
    cx, cy = SUN_CENTRE
    sun.frame(0).ball(cx, cy, 11, 11, "yellow")
    for index in (1, 2, 3):
        pen = sun.frame(index)
        rays = []
        for k in range(8):
            angle = (k + index / 3) * math.pi / 4
            rays.append((cx + 18 * math.cos(angle), cy + 18 * math.sin(angle)))
            rays.append((cx + 13 * math.cos(angle + math.pi / 8), cy + 13 * math.sin(angle + math.pi / 8)))
        pen.shape(rays, "#FFC030", outline=False)
    save(interface, "hud_sun_icon", sun)


# The clock bar runs from its left end at 171 pixels to the score's label centred at 428;
# the fill starts 45 pixels in. Its first pixels lie under the level caption (from 6 pixels
# into the fill, 55 wide at most): a dark plate there in every look, day, evening and both frost
# frames, keeps the pale caption readable.
TIMEBAR_BACK_WIDTH = 230
TIMEBAR_FILL_WIDTH = 180
CAPTION_PLATE_WIDTH = 68
# Where the fill, and so its plate, starts in the back.
CAPTION_PLATE_LEFT = 45
TIMEBAR_FACES = [("#2A6A26", "#60C040"), ("#9A3410", "#E08030"), ("#24507E", "#80C8F0"), ("#24507E", "#C0E8FF")]
# The caption's place in the frost picture, which stands 41 pixels left of the fill.
FROST_CLEAR = (44, 41 + CAPTION_PLATE_WIDTH)


def hud_clock(interface):
    back = drawing.Sheet(TIMEBAR_BACK_WIDTH, 20, 1, 2)
    pen = back.frame(0, 0)
    pen.rounded(0, 0, TIMEBAR_BACK_WIDTH - 1, 19, 8, "#3A2A1A")
    pen.rounded(44, 5, TIMEBAR_BACK_WIDTH - 4, 14, 4, "#1E140C", outline=False)
    # A level without a clock: no groove, which would read as time run out, only a name plate
    # under the caption.
    back.frame(0, 1).rounded(CAPTION_PLATE_LEFT, 2, CAPTION_PLATE_LEFT + CAPTION_PLATE_WIDTH, 17, 5, "#3A2A1A")
    save(interface, "hud_timebar_back", back)
    fill = drawing.Sheet(TIMEBAR_FILL_WIDTH, 12, 1, 4)
    for row, (label, face) in enumerate(TIMEBAR_FACES):
        pen = fill.frame(0, row)
        # The plate has no highlight: the caption's letters reach its top rows.
        for x0, x1, tone, top in ((0, CAPTION_PLATE_WIDTH - 1, label, label),
                                  (CAPTION_PLATE_WIDTH, TIMEBAR_FILL_WIDTH - 1, face, light(face))):
            pen.rect(x0, 0, x1, 11, tone, outline=False)
            pen.rect(x0, 0, x1, 2, top, outline=False)
            pen.rect(x0, 9, x1, 11, shade(tone), outline=False)
    save(interface, "hud_timebar_fill", fill)
    bonus_back = drawing.Sheet(180, 20)
    bonus_back.frame().rounded(0, 0, 179, 19, 8, "#3A2A1A")
    bonus_back.frame().rounded(14, 5, 165, 14, 4, "#1E140C", outline=False)
    save(interface, "hud_timebar_bonus_back", bonus_back)
    bonus_fill = drawing.Sheet(150, 10)
    pen = bonus_fill.frame()
    pen.rect(0, 0, 149, 9, "magic", outline=False)
    pen.rect(0, 0, 149, 1, light("magic"), outline=False)
    pen.rect(0, 8, 149, 9, shade("magic"), outline=False)
    save(interface, "hud_timebar_bonus_fill", bonus_fill)
    frost = drawing.Sheet(TIMEBAR_BACK_WIDTH - 5, 20)
    pen = frost.frame()
    # The ice leaves the caption's place clear from top to bottom, its edge rows too: the fill's
    # dark plate shows there. The ice is two pieces either side of it.
    right = TIMEBAR_BACK_WIDTH - 6
    clear_left, clear_right = FROST_CLEAR
    pen.flat("path 'M 8,0 L %d,0 L %d,19 L 8,19 A 8,8 0 0 1 0,11 L 0,8 A 8,8 0 0 1 8,0 Z "
             "M %d,0 L %d,0 A 8,8 0 0 1 %d,8 L %d,11 A 8,8 0 0 1 %d,19 L %d,19 Z'"
             % (clear_left, clear_left, clear_right, right - 8, right, right, right - 8, clear_right),
             "#C0E0FFB0", outline=False)
    for x in range(20, TIMEBAR_BACK_WIDTH - 10, 37):
        if clear_left - 8 <= x <= clear_right:
            continue
        pen.thin([(x, 3), (x + 6, 10), (x + 2, 17)], "white")
    save(interface, "hud_timefrost", frost)
    flake = drawing.Sheet(36, 36, 1, 3)
    # The HUD places the flake 22 rows down its 54-row strip: only the frames' top 32 rows stay on
    # the strip, the rest would lie over the field.
    cx, cy = 18, 16
    for row in range(3):
        pen = flake.frame(0, row)
        if row == 1:
            pen.ellipse(cx, cy, 15, 15, "#A0D0FF80", outline=False)
            continue
        tone = "#A0D0FF" if row == 0 else "white"
        width = 3 if row == 0 else 1
        for k in range(3):
            angle = k * math.pi / 3
            dx, dy = 14 * math.cos(angle), 14 * math.sin(angle)
            if row == 0:
                pen.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], tone, width)
            else:
                pen.thin([(cx - dx, cy - dy), (cx + dx, cy + dy)], tone, width)
    save(interface, "hud_snowflake", flake)


def hud_bonus(interface):
    cover = drawing.Sheet(40, 37)
    cover.frame().ellipse(19.5, 18, 17, 16, "#101828A0", outline=False)
    save(interface, "hud_bonus_progress", cover)
    slots = drawing.Sheet(32, 32, 3, 1)
    for index, rim in enumerate(["gold", "glow", "grey"]):
        pen = slots.frame(index)
        if index == 1:
            pen.ellipse(16, 16, 15.5, 15.5, "#FFF4A080", outline=False)
        pen.ball(16, 16, 14, 14, rim)
        pen.ellipse(16, 16, 11, 11, shade(rim))
    save(interface, "hud_bonus_slot", slots)
    glass = drawing.Sheet(16, 16)
    glass.frame().ellipse(5, 5, 4, 2.5, "#FFFFFF90", outline=False)
    save(interface, "hud_bonus_glass", glass)
    hollow = drawing.Sheet(16, 16)
    hollow.frame().ellipse(7.5, 7.5, 7, 7, "#201810", outline=False)
    save(interface, "hud_bonus_back", hollow)


def generate(root):
    interface = toolkit.folder(root / INTERFACE)
    checker(interface / "editor_missing.png", "#FF00FF", "#000000")
    checker(toolkit.folder(root / INTERNAL) / "no-texture.png", "#808080", "#FFFFFF")
    engine_samples(interface)
    tooltips(interface)
    marks(interface)
    widgets(interface)
    buttons(interface)
    cursors(interface)
    window_icon(interface)
    menu_pictures(interface)
    hud_strip(interface)
    hud_icons(interface)
    hud_clock(interface)
    hud_bonus(interface)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

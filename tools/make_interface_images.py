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
- res_check.png: a 16 x 16 green tick, the check mark of a found or used map object;
- tips_bg.png: four 37 x 77 tooltip backgrounds stacked, styles 0 to 3 (red, grey, green,
  blue), each a dark 2-pixel frame around its face, so the slice cuts fall on whole pixels;
- tips_bg_empty.png: one 37 x 77 background of the same kind, pale;
- tips_progress_bar.png: three 40 x 17 frames stacked: background (dark), border (a light
  frame, transparent inside) and fill (orange);
- building_settings_frame.png: 249 x 42, the frame of a building option;
- slider_thumb.png: two 24 x 24 thumbs in a row (normal, then lit);
- wnd_darkening.png: 1366 x 768, opaque black, the shade a window spreads under its boxes;
- menu_button.png: three 220 x 48 frames stacked (normal, hover, press), each a face of its own
  colour inside a dark border;
- menu_glow.png: 260 x 80, a soft pale-yellow halo that the main menu pulses behind its
  buttons;
- menu_background.png: 1024 x 768, the main menu's backdrop: a dusk sky over two rows of hills
  and a road winding towards them;
- cursor_main.png, cursor_main2.png, cursor_main3.png, cursor_main4.png, cursor_bomb.png,
  cursor_bomb_red.png: 32 x 32 arrows told apart by colour, the hot spot at the top left;
- the head-up display's pictures, each frame a face of its colour with its number written in:
  hud_topbar.png (1366 x 54), hud_wing_left.png and hud_wing_right.png (150 x 54),
  hud_resource_icons.png (five 28 x 28 frames in a row), hud_timebar_back.png (two 350 x 20
  frames stacked, so the score below the bar stays in sight), hud_timebar_fill.png (four 300 x 12 frames stacked, so a texture fraction
  0..1 across stays in a frame), hud_timebar_bonus_back.png (180 x 20),
  hud_timebar_bonus_fill.png (150 x 10), hud_snowflake.png (three 36 x 36 frames stacked),
  hud_timefrost.png (345 x 20), hud_sun_icon.png (four 40 x 40 frames in a row),
  hud_task_c.png and hud_task_i.png (16 x 16, a task done and open), hud_bonus_progress.png
  (40 x 37, the cover over a running bonus's icon), and the buttons
  hud_menu_button.png (three 60 x 30 frames stacked: normal, hover, press) and
  hud_destroy_button.png (three 40 x 30 frames stacked);
- res/internal/no-texture.png: 32 x 32, grey and white squares, shown for a missing image file.
"""
import toolkit
import glyphs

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
    toolkit.convert("-size", "16x16", "xc:none", "-stroke", "#20C020", "-strokewidth", "3", "-fill", "none",
                    "-draw", "polyline 2,8 6,13 14,3", "PNG32:%s" % (interface / "res_check.png"))
    toolkit.convert("-size", "64x64", "xc:none", "-fill", "#30C030", "-draw", "circle 31.5,31.5 31.5,0",
                    "PNG32:%s" % (interface / "bar_round.png"))
    backgrounds(interface)
    toolkit.convert("-size", "40x51", "xc:none", "-fill", "#302010", "-draw", "rectangle 0,0 39,16",
                    "-fill", "none", "-stroke", "#F0E0C0", "-draw", "rectangle 0,17 39,33",
                    "-stroke", "none", "-fill", "#F08020", "-draw", "rectangle 0,34 39,50",
                    "PNG32:%s" % (interface / "tips_progress_bar.png"))
    toolkit.convert("-size", "249x42", "xc:#D0B080", "-fill", "none", "-stroke", "#604020",
                    "-draw", "rectangle 1,1 247,40", "PNG24:%s" % (interface / "building_settings_frame.png"))
    toolkit.convert("-size", "48x24", "xc:none", "-fill", "#C0C0C0", "-draw", "circle 11.5,11.5 11.5,1",
                    "-fill", "#FFFFFF", "-draw", "circle 35.5,11.5 35.5,1", "PNG32:%s" % (interface / "slider_thumb.png"))
    toolkit.convert("-size", "1366x768", "xc:#000000", "PNG24:%s" % (interface / "wnd_darkening.png"))
    # The mark of a refused click.
    toolkit.convert("-size", "32x32", "xc:none", "-stroke", "#C02020", "-strokewidth", "5",
                    "-draw", "line 5,5 26,26", "-draw", "line 26,5 5,26", "PNG32:%s" % (interface / "cross.png"))
    menu_button(interface)
    menu_pictures(interface)
    hud_pictures(interface)
    cursors = {"cursor_main": "#FFFFFF", "cursor_main2": "#FFD040", "cursor_main3": "#FF4040",
               "cursor_main4": "#40C0FF", "cursor_bomb": "#404040", "cursor_bomb_red": "#C02020"}
    for name, colour in cursors.items():
        toolkit.convert("-size", "32x32", "xc:none", "-fill", colour, "-stroke", "#000000",
                        "-draw", "polygon 0,0 0,24 7,18 12,29 16,27 11,17 20,17", "PNG32:%s" % (interface / (name + ".png")))


def stacked_frames(path, width, height, faces, inset, kind):
    """Frames stacked top to bottom, each a face of its colour inside a dark border."""
    draws = []
    for k, face in enumerate(faces):
        top = height * k
        draws += ["-fill", "#201008", "-draw", "rectangle 0,%d %d,%d" % (top, width - 1, top + height - 1),
                  "-fill", face, "-draw", "rectangle %d,%d %d,%d" % (inset, top + inset, width - 1 - inset,
                                                                   top + height - 1 - inset)]
    toolkit.convert("-size", "%dx%d" % (width, height * len(faces)), "xc:none", *draws, "%s:%s" % (kind, path))


def menu_button(interface):
    stacked_frames(interface / "menu_button.png", 220, 48, ["#806040", "#C09050", "#503820"], 3, "PNG24")


# name: (frame width, frame height, columns, rows, colour)
HUD_PICTURES = {
    "hud_topbar": (1366, 54, 1, 1, "#6B4A2B"),
    "hud_wing_left": (150, 54, 1, 1, "#B08040"),
    "hud_wing_right": (150, 54, 1, 1, "#B08040"),
    "hud_resource_icons": (28, 28, 5, 1, "#D0A050"),
    "hud_timebar_back": (350, 20, 1, 2, "#3A2A1A"),
    "hud_timebar_fill": (300, 12, 1, 4, "#60C040"),
    "hud_timebar_bonus_back": (180, 20, 1, 1, "#3A2A1A"),
    "hud_timebar_bonus_fill": (150, 10, 1, 1, "#8060E0"),
    "hud_snowflake": (36, 36, 1, 3, "#A0D0FF"),
    "hud_timefrost": (345, 20, 1, 1, "#C0E0FF"),
    "hud_sun_icon": (40, 40, 4, 1, "#FFD040"),
    "hud_task_c": (16, 16, 1, 1, "#40C040"),
    "hud_task_i": (16, 16, 1, 1, "#C04040"),
    "hud_bonus_progress": (40, 37, 1, 1, "#202040"),
}


def sheet(path, width, height, columns, rows, colour):
    size = max(6, min(width, height) * 2 // 3)
    args = ["-size", "%dx%d" % (width * columns, height * rows), "xc:none"]
    for row in range(rows):
        for column in range(columns):
            left, top = column * width, row * height
            args += ["-fill", colour, "-stroke", "#202020",
                     "-draw", "rectangle %d,%d %d,%d" % (left, top, left + width - 1, top + height - 1),
                     "-stroke", "none", "-fill", "#000000", *glyphs.font(size),
                     *glyphs.annotate(str(row * columns + column), "+%d+%d" % (left + 2, top + size))]
    toolkit.convert(*args, "PNG32:%s" % path)


def hud_pictures(interface):
    for name, (width, height, columns, rows, colour) in HUD_PICTURES.items():
        sheet(interface / (name + ".png"), width, height, columns, rows, colour)
    stacked_frames(interface / "hud_menu_button.png", 60, 30, ["#806040", "#C09050", "#503820"], 2, "PNG24")
    stacked_frames(interface / "hud_destroy_button.png", 40, 30, ["#A04030", "#E06040", "#602018"], 2, "PNG24")


def menu_pictures(interface):
    toolkit.convert("-size", "260x80", "radial-gradient:#FFF0A0-none", "PNG32:%s" % (interface / "menu_glow.png"))
    toolkit.convert("-size", "1024x768", "gradient:#28345C-#C07850",
                    "-fill", "#3A5A30", "-draw", "ellipse 250,790 420,290 180,360",
                    "-fill", "#2C4826", "-draw", "ellipse 820,800 460,300 180,360",
                    "-fill", "#B89868", "-draw", "polygon 470,768 620,768 540,560 515,560",
                    "PNG24:%s" % (interface / "menu_background.png"))


def backgrounds(interface):
    stacked_frames(interface / "tips_bg.png", 37, 77, ["#C04040", "#A0A0A0", "#40A040", "#4060C0"], 2, "PNG32")
    toolkit.convert("-size", "37x77", "xc:#201008", "-fill", "#F0E8D0", "-draw", "rectangle 2,2 34,74",
                    "PNG24:%s" % (interface / "tips_bg_empty.png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

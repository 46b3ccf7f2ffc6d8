"""The modal boxes around a level: the yes/no question, the mode choice, the in-game menu, the
win and defeat boxes, the box that refuses a level file, with their templates."""
from interface.common import (BUTTONS, INK, RESOURCES, box, button, centred_label, layout, proxy, ref, sprite,
                              text, visual, xy)

BOXES = "res/json/interface/templates/boxes.json"
CENTRED = xy(0.5, 0.5)


def caption(name, font, **values):
    """A label button whose text actor "text" is centred on the button's place."""
    return {"@type": "Button", "Name": name, "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false",
            "HitBox": box(0, 0), "Children": [visual([text("text", font, Pivot=CENTRED, **values)]), RESOURCES]}


TEMPLATES = [
    {"@type": "TransformActor", "Name": "Panel", "Children": [sprite("image", "IMG_II_BOX_PANEL")]},
    caption("Title", "12_white", Color=INK),
    caption("Caption", "10_white", Color=INK),
    caption("WinCaption", "19_win", Color=INK),
    button("ModeOn", "IMG_II_MODE_ON", (220, 48), label=centred_label(220, 14)),
    # Drawn before the layout's buttons (RenderOrder 1): the title lies on it.
    # A block of lines: the screen sets one line of the text actor's font and colour below
    # another, each held to the block's width, as many as its height holds.
    {"@type": "TransformActor", "Name": "Lines", "Size": xy(472, 250),
     "Children": [text("text", "10_white", Color=INK)]},
    {"@type": "GridObject", "Name": "WinBack", "RenderOrder": "-1", "HitBox": box(0, 0),
     "Children": [visual([sprite("image", "IMG_II_WIN_BACK")]), RESOURCES]},
]

# The panel of every box: 520 x 420 in the middle of the design area.
PANEL_AT = (252, 174)
LEFT, RIGHT = 272, 532


def panel():
    return proxy("Panel", ref(BOXES, "Panel"), PANEL_AT, kind="TransformActor")


def menu_button(name, position, key):
    return proxy(name, ref(BUTTONS, "MenuButton"), position, Text=key)


def label(name, template, position, key):
    return proxy(name, ref(BOXES, template), position, Text=key)


CONFIRM_EXIT = layout("ConfirmExit", [
    label("Label_5", "Title", (512, 240), "EXIT_TEXT"),
    label("Text", "Caption", (512, 340), "CONFIRM_SURE"),
    menu_button("Yes", (LEFT, 500), "CONFIRM_YES"),
    menu_button("No", (RIGHT, 500), "CONFIRM_NO"),
    panel(),
])


def mode_rows():
    rows = []
    for k, mode in enumerate(("Hard", "Normal", "Easy", "Relax")):
        y = 250 + 60 * k
        key = "SELECT_MODE_" + mode.upper()
        rows.append(proxy(mode + "On", ref(BOXES, "ModeOn"), (402, y), Text=key))
        rows.append(menu_button(mode + "Off", (402, y), key))
    return rows


SELECT_MODE = layout("SelectMode", [
    label("Title", "Title", (512, 215), "SELECT_MODE_TITLE"),
    *mode_rows(),
    menu_button("Ok", (LEFT, 520), "SELECT_MODE_OK"),
    menu_button("Cancel", (RIGHT, 520), "SELECT_MODE_CANCEL"),
    panel(),
])

IN_GAME_MENU = layout("InGameMenu", [
    label("Title", "Title", (512, 212), "IN_GAME_MENU_TITLE"),
    *[menu_button(name, (402, 240 + 64 * k), "IN_GAME_MENU_" + name.upper())
      for k, name in enumerate(("Continue", "Restart", "Options", "Map", "Exit"))],
    panel(),
])

WIN = layout("Win", [
    label("WinText", "WinCaption", (512, 385), "WIN_TEXT"),
    proxy("WinBack", ref(BOXES, "WinBack"), (232, 250)),
])

DEFEAT = layout("Defeat", [
    label("DefeatText", "Title", (512, 300), "DEFEAT_TEXT"),
    menu_button("Ok", (LEFT, 500), "DEFEAT_OK"),
    menu_button("Restart", (RIGHT, 500), "DEFEAT_RESTART"),
    panel(),
])

LEVEL_REFUSED = layout("LevelRefused", [
    label("Title", "Title", (512, 214), "LEVEL_REFUSED_TITLE"),
    proxy("Lines", ref(BOXES, "Lines"), (276, 244), kind="TransformActor"),
    menu_button("Ok", (402, 520), "LEVEL_REFUSED_OK"),
    panel(),
])

FILES = {
    "templates/boxes.json": {"@type": "Actor", "Name": "Boxes", "Children": TEMPLATES},
    "confirm-exit.json": CONFIRM_EXIT,
    "select-mode.json": SELECT_MODE,
    "in-game-menu.json": IN_GAME_MENU,
    "win.json": WIN,
    "defeat.json": DEFEAT,
    "level-refused.json": LEVEL_REFUSED,
}

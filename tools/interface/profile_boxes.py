"""The new-profile box and the wrong-name box, and what the name boxes share: the parchment
panel behind a box, the hint lines that cover the field's place, the mode buttons."""
from interface.common import BUTTONS, INK, RESOURCES, box, centred_label, layout, proxy, ref, sprite, text, visual

PROFILE_TEMPLATES = "res/json/interface/templates/profile_boxes.json"
MODES = ["Hard", "Normal", "Easy", "Relax"]


def panel(position):
    """The box's 500 x 310 board, drawn behind its buttons (the layout's last child is drawn
    first)."""
    return proxy("Panel", ref(PROFILE_TEMPLATES, "Panel"), position, kind="TransformActor")


def mode_on():
    """A chosen mode: its button shows the pressed look whatever the pointer does."""
    looks = [sprite(name, "IMG_II_MENU_BUTTON", SpriteFrame="2", AnimGroupId=group)
             for name, group in (("Normal", "NORMAL"), ("Hover", "HOVER"), ("Press", "PRESS"))]
    return {"@type": "Button", "Name": "ModeOn", "RenderOrder": "1", "HitTestMethod": "0", "HitBox": box(220, 48),
            "Children": [visual([centred_label(220, 14)] + looks), RESOURCES]}


def hint():
    """A hint line on the parchment, in the boxes' dark ink."""
    return {"@type": "Button", "Name": "Hint", "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false",
            "HitBox": box(0, 0), "Children": [visual([text(font="10_tips", Color=INK)]), RESOURCES]}


def message():
    """A wrapped message: the box replaces its text actor "text" by rich text of its width. It
    stands on no cell of the layout's grid, so only a RenderOrder has it drawn."""
    return {"@type": "GridObject", "Name": "Message", "RenderOrder": "1", "HitBox": box(0, 0),
            "Children": [visual([text("text", font="10_tips", Color=INK, Size={"X": "380", "Y": "60"})]), RESOURCES]}


def mode_buttons():
    buttons = []
    for k, mode in enumerate(MODES):
        position = (282 + 240 * (k % 2), 316 + 56 * (k // 2))
        key = "MODE_SELECT_" + mode.upper()
        buttons.append(proxy(mode + "On", ref(PROFILE_TEMPLATES, "ModeOn"), position, Text=key))
        buttons.append(proxy(mode + "Off", ref(BUTTONS, "MenuButton"), position, Text=key))
    return buttons


# The hints start right of the quill drawn in the board's top left corner.
NEW_PROFILE = layout("NewProfile", [
    proxy("cover_12", ref(PROFILE_TEMPLATES, "Hint"), (334, 220), Text="NEW_PROFILE_FIRST_HINT"),
    proxy("cover_1", ref(PROFILE_TEMPLATES, "Hint"), (334, 220), Text="NEW_PROFILE_HINT"),
    proxy("cover_2", ref(PROFILE_TEMPLATES, "Hint"), (334, 220), Text="NEW_PROFILE_MODE_HINT"),
    proxy("EditName", ref(BUTTONS, "EditField"), (402, 250)),
    *mode_buttons(),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (282, 440), Text="PROFILE_SELECT_OK"),
    proxy("Cancel", ref(BUTTONS, "MenuButton"), (522, 440), Text="PROFILE_SELECT_CANCEL"),
    panel((262, 200)),
])

WRONG_NAME = layout("WrongName", [
    proxy("wn_name", ref(PROFILE_TEMPLATES, "Message"), (322, 300)),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (402, 400), Text="PROFILE_SELECT_OK"),
    panel((262, 220)),
])

TEMPLATES = {"@type": "Actor", "Name": "ProfileBoxes", "Children": [
    mode_on(), hint(), message(),
    {"@type": "TransformActor", "Name": "Panel", "Children": [sprite("Board", "IMG_II_PROFILE_PANEL")]},
]}

FILES = {"new-profile.json": NEW_PROFILE, "wrong_name.json": WRONG_NAME,
         "templates/profile_boxes.json": TEMPLATES}

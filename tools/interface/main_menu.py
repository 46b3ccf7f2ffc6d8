"""The main menu and the rename box."""
from interface.common import BUTTONS, layout, proxy, ref
from interface.profile_boxes import PROFILE_TEMPLATES, panel


def menu_button(name, y, key):
    return proxy(name, ref(BUTTONS, "MenuButton"), (402, y), Text=key, Caption=key + "_CAPTION")


def text_field(name, position, key):
    return proxy(name, ref(BUTTONS, "TextField"), position, Text=key)


# A button's tooltip (30 pixels high) stands 13 pixels above it: the buttons lie far enough apart
# that it ends below the label of the button above (14 to 30 pixels into that button).
FIRST_BUTTON_Y, BUTTON_STEP = 260, 80


def button_y(k):
    return FIRST_BUTTON_Y + BUTTON_STEP * k


MAIN_MENU = layout("MainMenu", [
    *[menu_button(name, button_y(k), key) for k, (name, key) in enumerate((
        ("Start", "MAIN_MENU_START"),
        ("SelectProfile", "MAIN_MENU_CHANGE_PROFILE"),
        ("SelectMode", "MAIN_MENU_CHANGE_MODE"),
        ("Options", "MAIN_MENU_SETTINGS"),
        ("Exit", "MAIN_MENU_EXIT")))],
    text_field("GreetsText", (40, 30), "MAIN_MENU_GREETINGS"),
    text_field("Mode_text", (40, 60), "MAIN_MENU_CURRENT_MODE"),
    *[proxy("Glow_%d" % k, ref(BUTTONS, "Glow_%d" % k), (382, button_y(2 * k) - 16), kind="TransformActor")
      for k in range(3)],
    proxy("Background", ref(BUTTONS, "Background"), kind="TransformActor"),
], LevelSettings={"AmbientSound": "amb_menu.ogg"})

ENTER_NAME = layout("EnterName", [
    proxy("Title", ref(PROFILE_TEMPLATES, "Hint"), (402, 300), Text="ENTER_NAME_TITLE"),
    proxy("EditName", ref(BUTTONS, "EditField"), (402, 330)),
    proxy("cover_1", ref(PROFILE_TEMPLATES, "Hint"), (402, 384), Text="ENTER_NAME_EMPTY"),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (282, 420), Text="PROFILE_SELECT_OK"),
    proxy("Cancel", ref(BUTTONS, "MenuButton"), (522, 420), Text="PROFILE_SELECT_CANCEL"),
    panel((262, 250)),
])

FILES = {"main-menu.json": MAIN_MENU, "enter-name.json": ENTER_NAME}

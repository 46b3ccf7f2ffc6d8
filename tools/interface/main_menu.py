"""The main menu and the rename box."""
from interface.common import BUTTONS, layout, proxy, ref
from interface.profile_boxes import PROFILE_TEMPLATES, panel


def menu_button(name, y, key):
    return proxy(name, ref(BUTTONS, "MenuButton"), (402, y), Text=key, Caption=key + "_CAPTION")


def text_field(name, position, key):
    return proxy(name, ref(BUTTONS, "TextField"), position, Text=key)


MAIN_MENU = layout("MainMenu", [
    menu_button("Start", 300, "MAIN_MENU_START"),
    menu_button("SelectProfile", 360, "MAIN_MENU_CHANGE_PROFILE"),
    menu_button("SelectMode", 420, "MAIN_MENU_CHANGE_MODE"),
    menu_button("Options", 480, "MAIN_MENU_SETTINGS"),
    menu_button("Exit", 540, "MAIN_MENU_EXIT"),
    text_field("GreetsText", (40, 30), "MAIN_MENU_GREETINGS"),
    text_field("Mode_text", (40, 60), "MAIN_MENU_CURRENT_MODE"),
    proxy("Glow_0", ref(BUTTONS, "Glow_0"), (382, 284), kind="TransformActor"),
    proxy("Glow_1", ref(BUTTONS, "Glow_1"), (382, 404), kind="TransformActor"),
    proxy("Glow_2", ref(BUTTONS, "Glow_2"), (382, 524), kind="TransformActor"),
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

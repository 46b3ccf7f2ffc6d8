"""The main menu and the name box."""
from interface.common import BUTTONS, layout, proxy, ref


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
])

ENTER_NAME = layout("EnterName", [
    text_field("Title", (402, 300), "ENTER_NAME_TITLE"),
    proxy("EditName", ref(BUTTONS, "EditField"), (402, 330)),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (402, 400), Text="PROFILE_SELECT_OK"),
])

FILES = {"main-menu.json": MAIN_MENU, "enter-name.json": ENTER_NAME}

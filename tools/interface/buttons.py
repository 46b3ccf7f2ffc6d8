"""The shared widget templates: menu buttons, text fields, the name field, the HUD's two buttons,
the main menu's glows and its background."""
from interface.common import INK, RESOURCES, box, button, centred_label, sprite, text, visual

BUTTONS = [
    button("MenuButton", "IMG_II_MENU_BUTTON", (220, 48), label=centred_label(220, 14)),
    {"@type": "Button", "Name": "TextField", "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false",
     "HitBox": box(0, 0), "Children": [visual([text()]), RESOURCES]},
    # A text field on a parchment board.
    {"@type": "Button", "Name": "InkField", "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false",
     "HitBox": box(0, 0), "Children": [visual([text(Color=INK)]), RESOURCES]},
    {"@type": "Button", "Name": "EditField", "RenderOrder": "1", "HitTestMethod": "0", "HitBox": box(220, 48),
     "Children": [visual([text(position=(24, 14)), sprite("Field", "IMG_II_MENU_BUTTON", SpriteFrame="2")]),
                  RESOURCES]},
    button("0", "IMG_II_HUD_MENU_BUTTON", (60, 30)),
    # The HUD places this button over the right half of the bombs' count (where there are no
    # bombs, of the gold's); its board starts 40 pixels in, clear of a count of up to four digits
    # and of the bag bonus beside it.
    button("10", "IMG_II_HUD_DESTROY_BUTTON", (40, 30), indent=40),
    sprite("Glow_0", "IMG_II_MENU_GLOW"),
    sprite("Glow_1", "IMG_II_MENU_GLOW"),
    sprite("Glow_2", "IMG_II_MENU_GLOW"),
    # The sun stands over the hills' tops, in front of (before) the backdrop that scrolls.
    {"@type": "TransformActor", "Name": "Background",
     "Children": [sprite("Sun", "IMG_II_MENU_SUN", (620, 210)),
                  {"@type": "TransformActor", "Name": "layer_4",
                   "Children": [sprite("image", "IMG_II_MENU_BACKGROUND")]}]},
]

FILES = {"templates/buttons.json": {"@type": "Actor", "Name": "Buttons", "Children": BUTTONS}}

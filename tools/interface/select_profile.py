"""The profile selection box: twelve slot pairs in two columns, New (or FULL), Edit, Delete,
Ok and the title."""
from interface.common import BUTTONS, INK, TEMPLATES, RESOURCES, box, button, layout, proxy, ref, sprite, text, visual
from interface.options import OPTIONS

PROFILES = TEMPLATES + "SelectProfile.json"
SLOTS = 12
SLOTS_PER_COLUMN = 6


def slots():
    """Each slot's plain button and, at the same place, its selected look; the names are the
    players' and are not translated."""
    entries = []
    for i in range(SLOTS):
        column, row = divmod(i, SLOTS_PER_COLUMN)
        place = (252 + 280 * column, 208 + 44 * row)
        entries.append(proxy(str(i), ref(OPTIONS, "Plank"), place, Text=""))
        entries.append(proxy("s_%d" % i, ref(PROFILES, "SelectedSlot"), place, Text=""))
    return entries


SELECT_PROFILE = layout("SelectProfile", slots() + [
    proxy("New", ref(BUTTONS, "MenuButton"), (262, 480), Text="PROFILE_SELECT_NEW"),
    proxy("FULL", ref(PROFILES, "Full"), (262, 480), Visible="false"),
    proxy("Edit", ref(BUTTONS, "MenuButton"), (542, 480), Text="PROFILE_SELECT_EDIT"),
    proxy("Delete", ref(BUTTONS, "MenuButton"), (262, 560), Text="PROFILE_SELECT_DELETE"),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (542, 560), Text="PROFILE_SELECT_OK"),
    proxy("Label_1", ref(PROFILES, "Label_1"), (480, 180), kind="TransformActor"),
    proxy("Panel", ref(PROFILES, "Panel"), (212, 110), kind="TransformActor"),
])

TEMPLATE_OBJECTS = [
    button("SelectedSlot", "IMG_PROFILE_SLOT_SELECTED", (240, 34), label=text(position=(24, 11), Color=INK)),
    {"@type": "GridObject", "Name": "Full", "RenderOrder": "1", "HitBox": box(0, 0),
     "Children": [visual([sprite("Lock", "IMG_PROFILE_FULL")]), RESOURCES]},
    {"@type": "TransformActor", "Name": "Label_1", "Children": [text("text", Color=INK)]},
    sprite("Panel", "IMG_PROFILES_PANEL"),
]

FILES = {
    "select-profile.json": SELECT_PROFILE,
    "templates/selectprofile.json": {"@type": "Actor", "Name": "SelectProfile", "Children": TEMPLATE_OBJECTS},
}

"""The options box with its templates, and the scoreboard it opens."""
from interface.common import BUTTONS, TEMPLATES, RESOURCES, box, button, layout, proxy, ref, sprite, text, visual

OPTIONS = TEMPLATES + "Options.json"

# Each switch: the button shown while its option is on (or, for the cursor, full screen and
# effects, the one a click turns off), its partner, and the text keys of the two.
SWITCHES = [
    ("EnableMusic", "DisableMusic", "OPTIONS_MUSIC"),
    ("EnableSound", "DisableSound", "OPTIONS_SOUND"),
    ("EnableSound1", "DisableSound1", "OPTIONS_AUDIO"),
    ("DisableCursor", "EnableCursor", "OPTIONS_CURSOR"),
    ("DisableFullscreen", "EnableFullscreen", "OPTIONS_FULLSCREEN"),
    ("DisableEffects", "EnableEffects", "OPTIONS_EFFECTS"),
]


def label(name, position, key):
    return proxy(name, ref(BUTTONS, "InkField"), position, Text=key)


def switches():
    entries = []
    for row, (on, off, key) in enumerate(SWITCHES):
        y = 196 + 40 * row
        entries.append(proxy(on, ref(OPTIONS, "SwitchOn"), (392, y), Text=key + "_ON"))
        entries.append(proxy(off, ref(OPTIONS, "SwitchOff"), (392, y), Text=key + "_OFF"))
    return entries


OPTIONS_LAYOUT = layout("Options", switches() + [
    proxy("Lang", ref(OPTIONS, "Plank"), (392, 446), Text="OPTIONS_LANGUAGE"),
    proxy("LangCover", ref(OPTIONS, "LangCover"), (342, 440)),
    proxy("Scores", ref(BUTTONS, "MenuButton"), (402, 496), Text="OPTIONS_SCORES"),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (402, 552), Text="OPTIONS_OK"),
    label("MusicTitle", (262, 566), "OPTIONS_MUSIC_VOLUME"),
    label("SoundTitle", (694, 566), "OPTIONS_SOUND_VOLUME"),
    proxy("MusicTrack", ref(OPTIONS, "Track"), (285, 237), kind="TransformActor"),
    proxy("SoundTrack", ref(OPTIONS, "Track"), (717, 237), kind="TransformActor"),
    proxy("Panel", ref(OPTIONS, "Panel"), (160, 170), kind="TransformActor"),
])

# The six reference players, in the order of their scores in the settings.
REFERENCE_NAMES = ["Hilda", "Bertram", "Ottilie", "Konrad", "Margit", "Ewald"]


def rows():
    entries = []
    for row in range(7):
        y = 246 + 40 * row
        entries.append(label("p%d" % (row + 1), (312, y), REFERENCE_NAMES[row] if row < 6 else ""))
        entries.append(label("s%d" % (row + 1), (612, y), "0"))
    return entries


SCOREBOARD_LAYOUT = layout("Scoreboard", rows() + [
    label("Title", (372, 196), "SCOREBOARD_TITLE"),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (402, 540), Text="OPTIONS_OK"),
    # Where the options box's own panel stands: the table covers the box whole.
    proxy("Panel", ref(OPTIONS, "ScoreboardPanel"), (160, 170), kind="TransformActor"),
])

TEMPLATE_OBJECTS = [
    button("SwitchOn", "IMG_OPTIONS_SWITCH_ON", (240, 34), label=text(position=(16, 11))),
    button("SwitchOff", "IMG_OPTIONS_SWITCH_OFF", (240, 34), label=text(position=(16, 11))),
    button("Plank", "IMG_OPTIONS_PLANK", (240, 34), label=text(position=(16, 11))),
    {"@type": "GridObject", "Name": "LangCover", "RenderOrder": "1", "HitBox": box(0, 0),
     "Children": [visual([sprite("Cover", "IMG_OPTIONS_LANG_COVER")]), RESOURCES]},
    sprite("Track", "IMG_OPTIONS_TRACK"),
    sprite("Panel", "IMG_OPTIONS_PANEL"),
    sprite("ScoreboardPanel", "IMG_SCOREBOARD_PANEL"),
]

FILES = {
    "options.json": OPTIONS_LAYOUT,
    "scoreboard.json": SCOREBOARD_LAYOUT,
    "templates/options.json": {"@type": "Actor", "Name": "Options", "Children": TEMPLATE_OBJECTS},
}

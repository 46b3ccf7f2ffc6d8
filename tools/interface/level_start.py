"""The level briefing: the master's scroll unrolling from the left, the slave's from the right
with the speaker's avatar, the blue task panel, the Skip button, and the spotlight whose frame
marks the clear place."""
from interface.common import BUTTONS, RESOURCES, TEMPLATES, layout, proxy, ref, sprite, text, visual, xy

START_TEMPLATES = TEMPLATES + "LevelStart.json"


def scroll(name, picture, extra=()):
    """A scroll: its strip ("Base"), the rolled end and its shadow, which follow the open edge,
    and the speaker's line. The empty line's width is the strip's less its margin on both sides,
    and a line breaks after the word that reaches that width: the margin keeps the last word
    clear of the rolled end on the open scroll."""
    return {"@type": "GridObject", "Name": name, "HitTestMethod": "0", "Hoverable": "false",
            "Selectable": "false", "Visible": "false",
            "Children": [visual([text("text", font="14", position=(112, 44), Size=xy(400, 40)),
                                 *extra,
                                 sprite("EndOfScroll", "LEVEL_START_SCROLL_END"),
                                 sprite("Shadow", "LEVEL_START_SCROLL_SHADOW"),
                                 sprite("Base", picture)]), RESOURCES]}


PARTS = [
    scroll("Master", "LEVEL_START_MASTER_SCROLL"),
    scroll("Slave", "LEVEL_START_SLAVE_SCROLL", [sprite("Avatar", "LEVEL_START_AVATAR_SOLDIER_1", (520, 0))]),
    # The panel's picture is centred on its position: it zooms in about its middle. The title
    # stands below the light band along its top, the task rows start under the title and the
    # prompt is centred under them, whatever the width of its words (4 pixels right: half the
    # blank the rich text keeps after its last word).
    {"@type": "GridObject", "Name": "Panel", "HitTestMethod": "0", "Hoverable": "false", "Selectable": "false",
     "Children": [visual([text("TASK", font="16", position=(-200, -94), Text="START_TASKS"),
                          text("TASKLIST", font="11", position=(-200, -58), Size=xy(400, 120)),
                          text("text", font="14", position=(4, 80), Size=xy(300, 30), Pivot=xy(0.5, 0),
                               Text="START_PANEL_TEXT"),
                          sprite("Base", "LEVEL_START_PANEL", Pivot=xy(0.5, 0.5))]), RESOURCES]},
    # The spotlight: the briefing stretches the ray's frame around this place.
    {"@type": "GridObject", "Name": "Spotlight", "HitTestMethod": "0", "Hoverable": "false",
     "Selectable": "false", "Children": [visual([sprite("ray1", "LEVEL_START_RAY")]), RESOURCES]},
]

# The first child is drawn on top.
LEVEL_START = layout("LevelStart", [
    proxy("SkipBtn", ref(BUTTONS, "MenuButton"), (780, 690), Text="START_SKIP"),
    proxy("blue", ref(START_TEMPLATES, "Panel"), (512, 420)),
    proxy("slave", ref(START_TEMPLATES, "Slave"), (360, 210)),
    proxy("master", ref(START_TEMPLATES, "Master"), (40, 40)),
])

FILES = {
    "level-start.json": LEVEL_START,
    "templates/LevelStart.json": {"@type": "Actor", "Name": "LevelStart", "Children": PARTS},
}

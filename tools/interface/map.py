"""The level map, its top buttons and the game-loading screen.

The map is a grid drawn bottom-aligned on the 1024 x 768 field, so its 1366-pixel picture
reaches from y -598 to 768: at the map's offset 0 the bottom shows, at 598 the top. Episode 1
lies at the bottom (offset 10), episode 4 near the top (offset 500), the bonus point "5_1" above
it. make_map_images.py draws the road through the same points."""
from interface.common import BUTTONS, RESOURCES, box, layout, proxy, ref, sprite, visual, xy

MAP_TEMPLATES = "res/json/interface/templates/map.json"
POINT_LOOKS = ["LOCKED", "AVAILABLE", "FIN_NORMAL", "FIN_EXPERT", "FIN_RELAX", "ALL_SECRETS"]
# Frames of the companion's picture per look: a ruin, a scaffold, the rebuilt house.
COMPANION_LOOKS = {"LOCKED": 0, "AVAILABLE": 1, "FIN_NORMAL": 2, "FIN_EXPERT": 2, "FIN_RELAX": 2}
COMPANIONS = [(1, 1), (1, 5), (2, 3), (3, 8), (4, 10)]
POINT_SIZE = 32
COLUMN_X = 940


def point_position(episode, number):
    """The top left of the point of level number (1..10) of episode (1..4), or of "5_1"."""
    if episode == 5:
        return 496, -530
    e, k = episode - 1, number - 1
    x = 150 + 75 * k if e % 2 == 0 else 825 - 75 * k
    return x, 700 - 300 * e - 28 * k


def column_position(column):
    return COLUMN_X, 480 - 300 * column


def point():
    looks = [sprite(look, "IMG_MAP_POINT", SpriteFrame=str(frame), AnimGroupId=look)
             for frame, look in enumerate(POINT_LOOKS)]
    return {"@type": "GridObject", "Name": "Point", "TemplateName": "MapPoint", "RenderOrder": "1",
            "HitTestMethod": "0", "HitBox": box(POINT_SIZE, POINT_SIZE),
            "Children": [visual(looks), sprite("Selection", "IMG_MAP_POINT_SELECTION", (-4, -4)), RESOURCES]}


def companion():
    looks = [sprite(look, "IMG_MAP_COMPANION", SpriteFrame=str(frame), AnimGroupId=look)
             for look, frame in COMPANION_LOOKS.items()]
    return {"@type": "GridObject", "Name": "Companion", "TemplateName": "MapCompanion", "RenderOrder": "1",
            "Hoverable": "false", "Selectable": "false", "HitTestMethod": "0", "HitBox": box(0, 0),
            "Children": [visual(looks), RESOURCES]}


def column():
    parts = [sprite("Base", "IMG_MAP_COLUMN"),
             sprite("Gem", "IMG_MAP_COLUMN_GEM", (12, -22), AnimGroupId="ALL_SECRETS_FOUND"),
             sprite("Glow", "IMG_MAP_COLUMN_SEL", (-4, -4), AnimGroupId="SEL")]
    return {"@type": "GridObject", "Name": "Column", "TemplateName": "MapColumn", "RenderOrder": "1",
            "HitTestMethod": "0", "HitBox": box(48, 96), "Children": [visual(parts), RESOURCES]}


def loading_bar():
    """The loading screen replaces this object by a radial bar drawn with the picture of its
    second child's first child."""
    pie = {"@type": "TransformActor", "Name": "Pie", "Children": [sprite("Picture", "IMG_SH_BAR_ROUND")]}
    return {"@type": "GridObject", "Name": "Bar", "TemplateName": "LoadingBar", "HitBox": box(0, 0),
            "Children": [visual([]), pie, RESOURCES]}


def map_children():
    children = []
    for episode in range(1, 6):
        for number in range(1, 11 if episode < 5 else 2):
            children.append(proxy("%d_%d" % (episode, number), ref(MAP_TEMPLATES, "Point"),
                                  point_position(episode, number)))
    for episode, number in COMPANIONS:
        x, y = point_position(episode, number)
        children.append(proxy("h_%d_%d" % (episode, number), ref(MAP_TEMPLATES, "Companion"), (x + 30, y - 18)))
    for number in range(4):
        children.append(proxy("column_%d" % number, ref(MAP_TEMPLATES, "Column"), column_position(number)))
    return children


def top_button(name, x, key):
    return proxy(name, ref(BUTTONS, "MenuButton"), (x, 6), Text=key)


MAP = layout("Map", map_children(), SpriteId="IMG_MAP_BACKGROUND", LevelSettings={"AmbientSound": "amb_map.ogg"})

TOP_BUTTONS = layout("TopButtonsMap", [
    top_button("Menu", 10, "MAP_MENU"),
    top_button("Next", 268, "MAP_NEXT"),
    top_button("Episodes", 526, "MAP_EPISODES"),
    top_button("Options", 794, "MAP_OPTIONS"),
])

GAME_LOADING = layout("GameLoading", [
    proxy("Background", ref(MAP_TEMPLATES, "LoadingBackground"), (-171, 0), kind="TransformActor"),
    proxy("Bar", ref(MAP_TEMPLATES, "Bar"), (0, 0)),
])

TEMPLATES = {"@type": "Actor", "Name": "Map", "Children": [
    point(), companion(), column(), loading_bar(),
    {"@type": "TransformActor", "Name": "LoadingBackground",
     "Children": [sprite("Picture", "IMG_LOADING_BACKGROUND")]},
]}

FILES = {
    "map.json": MAP,
    "top-buttons-map-global.json": TOP_BUTTONS,
    "game-loading.json": GAME_LOADING,
    "templates/map.json": TEMPLATES,
}

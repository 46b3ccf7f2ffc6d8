"""The statistics box of a won level: the counted items in rows (icon, count, score), the time
spent, the level and total scores, the red and the green sheet with their all-secrets mark, the
king's portrait and "Ok"; every object a direct child of the layout."""
from interface.common import BUTTONS, INK, RESOURCES, box, layout, proxy, ref, sprite, text, visual, xy

STATS = "res/json/interface/templates/stats.json"
ITEMS = [("GreenTimeLeft", "IconBtnTime"), ("SecretsFound", "IconBtnSecrets"), ("FoodLeft", "IconBtnFood"),
         ("WoodLeft", "IconBtnWood"), ("StonesLeft", "IconBtnStones"), ("MoneyLeft", "IconBtnMoney"),
         ("BombsLeft", "IconBtnBombs")]


def label(name, pivot):
    """A label button: its text, set by the box, in dark ink from the button's place."""
    return {"@type": "Button", "Name": name, "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false",
            "HitBox": box(0, 0), "Children": [visual([text("text", "12_white", Color=INK, Pivot=pivot)]),
                                              RESOURCES]}


def icon(name, frame):
    """A hoverable icon of the counted item; the box shows its tooltip."""
    return {"@type": "Button", "Name": name, "RenderOrder": "1", "HitTestMethod": "0", "HitBox": box(32, 32),
            "Children": [visual([sprite("image", "IMG_II_STATS_ICONS", SpriteFrame=str(frame))]), RESOURCES]}


def sheet(name, sprite_id):
    return {"@type": "GridObject", "Name": name, "RenderOrder": "-1", "HitBox": box(0, 0),
            "Children": [visual([sprite("AllSecrets", "IMG_II_ALL_SECRETS", (560, 440)),
                                 sprite("image", sprite_id)]), RESOURCES]}


TEMPLATES = [
    label("Count", xy(0, 0)),
    label("Score", xy(1, 0)),
    *[icon(name, frame) for frame, (_, name) in enumerate(ITEMS)],
    sheet("StatsBackRed", "IMG_II_STATS_BACK_RED"),
    sheet("StatsBackGreen", "IMG_II_STATS_BACK_GREEN"),
    {"@type": "GridObject", "Name": "VELLARD", "RenderOrder": "1", "HitBox": box(0, 0),
     "Children": [visual([sprite("image", "IMG_II_VELLARD")]), RESOURCES]},
]


def rows():
    entries = []
    for k, (name, icon_name) in enumerate(ITEMS):
        y = 190 + 42 * k
        entries += [proxy(icon_name, ref(STATS, icon_name), (250, y - 6)),
                    proxy(name, ref(STATS, "Count"), (300, y)),
                    proxy(name + "Score", ref(STATS, "Score"), (700, y))]
    return entries


def caption(name, y, key):
    return proxy(name, ref(STATS, "Count"), (250, y), Text=key)


STATS_LAYOUT = layout("Stats", [
    proxy("Title", ref(STATS, "Count"), (250, 145), Text="STATS_TITLE"),
    *rows(),
    caption("TimeSpentCaption", 494, "STATS_TIME_SPENT"),
    proxy("TimeSpent", ref(STATS, "Score"), (700, 494)),
    caption("LevelScoreCaption", 530, "STATS_LEVEL_SCORE"),
    proxy("LevelScore", ref(STATS, "Score"), (700, 530)),
    caption("TotalScoreCaption", 566, "STATS_TOTAL_SCORE"),
    proxy("TotalScore", ref(STATS, "Score"), (700, 566)),
    proxy("Ok", ref(BUTTONS, "MenuButton"), (402, 600), Text="STATS_OK"),
    proxy("VELLARD", ref(STATS, "VELLARD"), (690, 220)),
    proxy("StatsBackRed", ref(STATS, "StatsBackRed"), (192, 114)),
    proxy("StatsBackGreen", ref(STATS, "StatsBackGreen"), (192, 114)),
])

FILES = {"templates/stats.json": {"@type": "Actor", "Name": "Stats", "Children": TEMPLATES},
         "stats.json": STATS_LAYOUT}

"""The HUD's four bonus icons: a slot in its three looks with the glass, the big icon and the
back of its frame."""
from interface.common import RESOURCES, box, sprite, visual, xy


def bonus(name):
    frame = {"@type": "TransformActor", "Name": "Frame", "Position": xy(4, 4),
             "Children": [sprite("Glass", "IMG_SPOT", (4, 4)), sprite("BigIcon", "IMG_BIG_ICON", (0, 0)),
                          sprite("Back", "IMG_SPOT", (4, 4))]}
    looks = [sprite("Available", "IMG_SLOT", (0, 0), AnimGroupId="AVAILABLE"),
             sprite("Active", "IMG_SLOT", (0, 0), AnimGroupId="AVAILABLE_ACTIVE"),
             sprite("Unavailable", "IMG_SLOT", (0, 0), AnimGroupId="UNAVAILABLE")]
    return {"@type": "GridObject", "Name": name, "TemplateName": "BonusStuff", "HitBox": box(32, 32),
            "Children": [visual(looks + [frame]), RESOURCES]}


FILES = {"templates/bonusstuff.json": {"@type": "Actor", "Name": "BonusStuff",
                                       "Children": [bonus(name) for name in ("Boots", "Axe", "Hammer", "Bag")]}}

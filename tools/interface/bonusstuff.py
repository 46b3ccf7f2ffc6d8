"""The HUD's four bonus icons: a slot in its three looks with the glass, the big icon and the
back of its frame."""
from interface.common import RESOURCES, box, sprite, visual, xy


# The big icon of the building kind each bonus comes from (its sequence of IMG_BIG_ICON).
BIG_ICONS = {"Boots": 7, "Axe": 9, "Hammer": 5, "Bag": 13}


def bonus(name):
    frame = {"@type": "TransformActor", "Name": "Frame", "Position": xy(4, 4),
             "Children": [sprite("Glass", "IMG_II_BONUS_GLASS", (4, 4)),
                          sprite("BigIcon", "IMG_BIG_ICON", (0, 0), SpriteSequence=str(BIG_ICONS[name])),
                          sprite("Back", "IMG_II_BONUS_BACK", (4, 4))]}
    looks = [sprite("Available", "IMG_II_BONUS_SLOT", (0, 0), AnimGroupId="AVAILABLE"),
             sprite("Active", "IMG_II_BONUS_SLOT", (0, 0), SpriteFrame="1", AnimGroupId="AVAILABLE_ACTIVE"),
             sprite("Unavailable", "IMG_II_BONUS_SLOT", (0, 0), SpriteFrame="2", AnimGroupId="UNAVAILABLE")]
    return {"@type": "GridObject", "Name": name, "TemplateName": "BonusStuff", "HitBox": box(32, 32),
            "Children": [visual(looks + [frame]), RESOURCES]}


FILES = {"templates/bonusstuff.json": {"@type": "Actor", "Name": "BonusStuff",
                                       "Children": [bonus(name) for name in ("Boots", "Axe", "Hammer", "Bag")]}}

#!/usr/bin/env python3
"""Writes the worker's template, assets/res/json/levels/templates/workman.json: a "Workman"
standing on one cell, a sprite actor per unit action under "Visual" (each named after its
action and showing that action's sheet from tools/make_workman_sheets.py), an empty
"Resources", and the sound actors "Fire" and "BoatingSound"."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import make_workman_sheets  # noqa: E402
import toolkit  # noqa: E402

TEMPLATE = "assets/res/json/levels/templates/workman.json"


def sprite_id(action):
    return "IMG_WORKMAN_" + action.upper()


def sprite(action):
    return {"@type": "SpriteActor", "Name": action, "SpriteId": sprite_id(action),
            "Position": {"X": "0", "Y": "-4"}, "Visible": "false"}


def sound(name, file):
    return {"@type": "SoundActor", "Name": name, "Filename": "res/sounds/%s.ogg" % file}


def template():
    workman = {"@type": "Workman", "Name": "Workman", "Grid": "0,0,1", "TemplateName": "Workman",
               "Children": [
                   {"@type": "TransformActor", "Name": "Visual",
                    "Children": [sprite(action) for action in make_workman_sheets.ACTIONS]},
                   {"@type": "Actor", "Name": "Resources"},
                   sound("Fire", "fire"),
                   sound("BoatingSound", "boating")]}
    return {"@type": "Actor", "Name": "Workman", "Children": [workman]}


def generate(root):
    toolkit.write_text(root / TEMPLATE, json.dumps(template(), indent=2) + "\n")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

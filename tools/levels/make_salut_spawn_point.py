#!/usr/bin/env python3
"""Writes the firework point of the level's celebration,
assets/res/json/levels/templates/salutspawnpoint.json: a grid object on one cell whose
"Visual" holds one burst of the sparks effect in the state "SALUT", and an empty
"Resources"."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import toolkit  # noqa: E402

TEMPLATE = "assets/res/json/levels/templates/salutspawnpoint.json"


def template():
    burst = {"@type": "ParticleSystem", "Name": "Burst", "PyroPath": "sparks", "Timeout": "1",
             "AnimGroupId": "SALUT", "Visible": "false"}
    point = {"@type": "GridObject", "Name": "SalutSpawnPoint", "Grid": "0,0,1", "TemplateName": "SalutSpawnPoint",
             "Hoverable": "false", "Selectable": "false",
             "Children": [{"@type": "TransformActor", "Name": "Visual", "Children": [burst]},
                          {"@type": "Actor", "Name": "Resources"}]}
    return {"@type": "Actor", "Name": "SalutSpawnPoint", "Children": [point]}


def generate(root):
    toolkit.write_text(root / TEMPLATE, json.dumps(template(), indent=2) + "\n")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

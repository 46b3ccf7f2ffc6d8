#!/usr/bin/env python3
"""Writes tests/fixtures/levels/bad/: one small level per fault that the level check refuses or
warns about, each the good first level of tools/levels/make_levels.py with only that fault
added, and the templates some faults need (bad/templates/, which the tests copy beside the
sample templates). Three files are no level at all: not_json.json, empty.json and the missing
file, which is not written. The same levels but the largest, and the good one, are the seeds of
the level check's fuzz target (tests/fuzz/corpus/level_check/). Besides them: bad/names/, the
good level under names that give no level, and bad/cut_templates/, sample templates of the level
screen cut short, each put in place of its sample in turn."""
import copy
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import make_levels  # noqa: E402
import make_templates  # noqa: E402
import toolkit  # noqa: E402

FIXTURES = "tests/fixtures/levels/bad"
# The seeds of tests/fuzz/fuzz_level_check.cpp: the good level and every fixture.
SEEDS = "tests/fuzz/corpus/level_check"
template = make_levels.template
variant = make_templates.variant
sprite = make_templates.sprite
footprint = make_templates.footprint


def building(name, kind_template, kind="Building", **values):
    return variant(kind, name, kind_template, [sprite("Base", "camp")], Grid=footprint(2, 2), **values)


# Kinds the sample templates do not have yet, so their faults have templates of their own.
TEMPLATES = {
    "tavern": ("Tavern", [building("Tavern", "Tavern"),
                          building("Tavern", "Tavern", TransformTo="Ruin"),
                          variant("GridObject", "Ruin", "Tavern", [sprite("Base", "camp")])]),
    "mail": ("Mail", [building("Mail", "Mail")]),
    "market": ("Market", [building("Market%d" % i, "Market") for i in range(4)]),
    "boatstation": ("Boatstation", [building(name, "Boatstation") for name in ("Boatstation", "Built", "Built_2")]),
    "boat": ("Boat", [variant("GridObject", "Boat", "Boat", [sprite("Base", "camp")], Grid="0,0,2")]),
    "boat_flag": ("Boat_flag", [variant("GridObject", "Boat_flag", "Boat_flag", [sprite("Base", "camp")])]),
    "baloon": ("Baloon", [variant("GridObject", "Baloon", "Baloon", [sprite("Base", "camp")], Grid="0,0,1"),
                          variant("GridObject", "NoCells", "Baloon", [sprite("Base", "camp")])]),
    "boatstation_baloon": ("Boatstation_baloon", [building("Station", "Boatstation_baloon")]),
    "plot": ("Plot", [variant("Obstacle", "NotBuilt_1", "Plot", [sprite("Base", "stone")], TransformTo="Built_1"),
                      variant("GridObject", "Built_1", "Plot", [sprite("Base", "camp")])]),
    "mill": ("Mill", [building("Built_1", "Mill", ProductionTemplateVariant="Tree/0/1"),
                      building("Built_2", "Mill", ProductionTemplateVariant="Tree/Nothing")]),
    "bare": ("Bare", [{"@type": "GridObject", "Name": "Bare", "TemplateName": "Bare"}]),
    # A house kind priced in stones, for a slot's offer.
    "goldmine": ("Goldmine", [variant("Building", "Goldmine%d" % i, "Goldmine", [sprite("Base", "camp")],
                                      {"Requires": {"Stones": 2}}, Grid=footprint(2, 2)) for i in range(4)]),
    "loop": ("Loop", [{"@type": "Actor", "Name": "Loop", "ExternalReference": "res/json/Levels/templates/Loop.json>Loop"}]),
}


def placeholder(name, reference, kind="GridObjectHolder", **values):
    holder = {"@type": kind, "Name": name, "Position": {"X": "800", "Y": "96"}, "ExternalReference": reference}
    holder.update(values)
    return holder


def child(level, name):
    return next(holder for holder in level["Children"] if holder["Name"] == name)


def add(*holders):
    def change(level):
        level["Children"][:0] = list(holders)
    return change


def values(name, **changes):
    def change(level):
        child(level, name).update(changes)
    return change


def remove(name):
    def change(level):
        level["Children"].remove(child(level, name))
    return change


def settings(**changes):
    def change(level):
        level["LevelSettings"].update(changes)
    return change


def layer(key, edit):
    def change(level):
        level[key] = edit(level[key])
    return change


def root(**changes):
    def change(level):
        level.update(changes)
    return change


def not_a_grid(level):
    """The level's root as a plain sprite actor: the keys only a grid has go."""
    for key in ("CellsData", "ShadowCellsData", "AirCellsData", "LevelSettings"):
        del level[key]
    level["@type"] = "SpriteActor"


def boats(letter):
    return [placeholder("boat_%s%d" % (letter, end), template("Boat")) for end in (0, 1)] + \
        [placeholder("flag_0" + letter, template("Boat_flag"))]


STORED = variant("GridObject", "Stored_1", "", [sprite("Base", "stone")], UniqueName="Stored_1")
del STORED["TemplateName"]
# A stored object with a reference inside, which the level's load resolves once.
STORED_WITH_REFERENCE = copy.deepcopy(STORED)
STORED_WITH_REFERENCE["Children"].append(placeholder("Inner", template("Tree"), kind="TransformActor"))
# The good level's camp holds 10 food, wood, stones and money and no bombs; its stock fills the
# camp but for the money.
STOCK_AT_LIMIT = {"Food": "10", "Wood": "10", "Stones": "10", "Money": "0", "Bombs": "0"}
NO_MARKET = {"MarketSettings": {"Produces": {kind: "0" for kind in ("Food", "Wood", "Stones", "Money", "Bombs")}}}

def task_text(text, targets=("Tree_9",)):
    return settings(Tasks=[{"Text": text, "Targets": list(targets)}])


def many_trees(count):
    return add(*[placeholder("Tree_%d" % (1000 + i), template("Tree")) for i in range(count)])


# Each fixture: its file name and the changes to the good level.
FIXTURES_OF_FAULTS = {
    # Refused.
    "root_not_grid": [not_a_grid],
    "reader_error": [root(Weather="Rain")],
    "wrong_shape": [root(LevelSettings="none")],
    "reference_two_parts": [values("Tree_1", ExternalReference="res/json/Levels/templates/Tree.json>0>1")],
    "reference_not_json": [values("Tree_1", ExternalReference="res/json/Levels/templates/Tree>0")],
    "reference_outside": [values("Tree_1", ExternalReference="../templates/Tree.json>0")],
    "reference_missing_file": [values("Tree_1", ExternalReference=template("Palm"))],
    "reference_not_actor": [values("Tree_1", ExternalReference="res/json/settings.json>0")],
    "reference_cycle": [add(placeholder("Loop_1", "res/json/Levels/templates/Loop.json>Loop"))],
    "placeholder_not_transform": [add({"@type": "Actor", "Name": "Tree_9", "ExternalReference": template("Tree")})],
    "no_camp": [remove("Camp_1")],
    "two_taverns": [add(placeholder("Tavern_1", template("Tavern")), placeholder("Tavern_2", template("Tavern")))],
    "two_mails": [add(placeholder("Mail_1", template("Mail")), placeholder("Mail_2", template("Mail")))],
    "unit_action": [values("Tree_1", **{"@type": "Tree", "TemplateName": "Tree", "UnitAction": "Dance"})],
    "transform_to_nothing": [values("Tree_1", **{"@type": "Tree", "TemplateName": "Tree", "TransformTo": "Palm"})],
    "production_parts": [add(placeholder("Mill_1", template("Mill", "0")))],
    "production_missing": [add(placeholder("Mill_2", template("Mill", "1")))],
    "kind_not_kept": [add(placeholder("Tavern_1", template("Tavern", "1")))],
    "plot_not_obstacle": [add(placeholder("Plot_1", template("Plot")))],
    "slot_param": [values("Slot_1", VariantsOfBuilding="Sawmill:1")],
    "slot_child_missing": [values("Slot_1", VariantsOfBuilding="Sawmill:9")],
    "slot_kind_without_icon": [values("Slot_1", VariantsOfBuilding="Mill:3")],
    "bypass_next_missing": [add(placeholder("Road_1", template("BypassRoad"), NextBypassName="Nowhere"))],
    "boat_station_name": [add(placeholder("dock", template("Boatstation")))],
    "boat_missing": [add(placeholder("dockA", template("Boatstation")), *boats("A")[:2])],
    "balloon_end_missing": [add(placeholder("north", template("Boatstation_baloon")),
                                placeholder("north_startPoint", template("Baloon")))],
    "balloon_end_without_cells": [add(placeholder("north", template("Boatstation_baloon")),
                                      placeholder("north_startPoint", template("Baloon")),
                                      placeholder("north_endPoint", template("Baloon", "NoCells")))],
    "balloon_end_off_grid": [add(placeholder("north", template("Boatstation_baloon")),
                                 placeholder("north_startPoint", template("Baloon")),
                                 placeholder("north_endPoint", template("Baloon"), Position={"X": "3e9", "Y": "nan"}))],
    "market_makes_nothing": [values("Slot_1", VariantsOfBuilding="Market:3"), settings(**NO_MARKET)],
    "camp_off_grid": [values("Camp_1", Position={"X": "5000", "Y": "96"})],
    "ambient_outside": [settings(AmbientSound="../x")],
    "ambient_absolute": [settings(AmbientSound="/etc/passwd")],
    # Several faults at once: the box names the first three.
    "stock_beyond": [settings(Resources=dict(STOCK_AT_LIMIT, Food="-2147483648"))],
    # Inline pictures of a task's text that the rich text cannot read.
    "task_picture_text_actor": [task_text('Cut {"@type": "TextActor", "Text": "x"} trees')],
    "task_picture_nested": [task_text('Cut {"@type": "SpriteActor", "Position": {"X": "1"}} trees')],
    "task_picture_unclosed": [task_text('Cut {"@type": "SpriteActor", "SpriteId": "IMG_II_TASK_I" trees')],
    "task_picture_bare_key": [task_text('Cut {"@type": "SpriteActor", SpriteId: "IMG_II_TASK_I"} trees')],
    "task_picture_unknown_sprite": [task_text('Cut {"@type": "SpriteActor", "SpriteId": "NO_SUCH_SPRITE"} trees')],
    "task_picture_empty_sprite": [task_text('Cut {"@type": "SpriteActor", "SpriteId": ""} trees')],
    "task_picture_no_sprite": [task_text('Cut {"@type": "SpriteActor"} trees')],
    # One object more than the grid's 66 x 50 cells, with the good level's own.
    "objects_beyond_cells": [many_trees(3300)],
    "many_faults": [remove("Camp_1"), values("Tree_1", ExternalReference=template("Palm")),
                    values("Tree_2", ExternalReference=template("Palm")),
                    values("Tree_3", ExternalReference=template("Palm"))],
    # Warned.
    "layer_too_long": [layer("CellsData", lambda text: text + "0" * 66)],
    "layer_not_digit": [layer("ShadowCellsData", lambda text: "x" + text[1:])],
    "ground_code": [layer("CellsData", lambda text: text[:200] + "7" + text[201:])],
    "cell_list": [values("Camp_1", JoyCells="0,4,0,1,4")],
    "child_missing": [values("Tree_1", ExternalReference=template("Tree", "Palm"))],
    "no_visual": [add(placeholder("Bare_1", template("Bare")))],
    "delay_caption": [add(placeholder("fishes_1", template("Stone"), Caption="delay: soon-later"))],
    "balloon_name": [add(placeholder("north", template("Boatstation_baloon")),
                         placeholder("north_startPoint", template("Baloon")),
                         placeholder("north_endPoint", template("Baloon")),
                         placeholder("north_west_endPoint", template("Baloon")))],
    "balloon_no_station": [add(placeholder("south_startPoint", template("Baloon")),
                               placeholder("south_endPoint", template("Baloon")))],
    "stored_selectable": [add(STORED)],
    "script": [values("Tree_1", Script='{"click": [1, 2]}')],
    "script_replaces_kind": [add(placeholder("Tavern_1", template("Tavern"))),
                             values("Tree_1", Script='{"Tavern_1:replace": "Ruin"}')],
    "stock_over_limit": [settings(Resources=dict(STOCK_AT_LIMIT, Money="11"))],
    "stock_negative": [settings(Resources=dict(STOCK_AT_LIMIT, Food="-5"))],
    "time_negative": [settings(TimeRedSec="-5")],
    "weather_unknown": [settings(WeatherType="Hail")],
    "ambient_missing": [settings(AmbientSound="nothing.ogg")],
    "no_task": [settings(Tasks=[])],
    "task_target_missing": [settings(Tasks=[{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Tree_9", "Nobody"]}])],
    "bypass_cycle": [add(placeholder("Road_1", template("BypassRoad"), NextBypassName="Road_2"),
                         placeholder("Road_2", template("BypassRoad"), NextBypassName="Road_1"))],
    "object_off_grid": [values("Tree_1", Position={"X": "-400", "Y": "96"})],
    # Beyond the float range the reader gives the largest float.
    "position_huge": [values("Tree_1", Position={"X": "1e999", "Y": "96"})],
    "two_camps": [add(placeholder("Camp_2", template("Camp")))],
    "name_twice": [add(placeholder("Tree_2", template("Tree")))],
    "sprite_unknown": [add({"@type": "SpriteActor", "Name": "Loose_1", "SpriteId": "IMG_NO_SUCH_PICTURE"})],
    "reference_empty": [values("Tree_1", ExternalReference="")],
    "reference_absent": [add({"@type": "GridObjectHolder", "Name": "Hole_1", "Position": {"X": "800", "Y": "96"}})],
    "number_words": [settings(TimeGreenSec="0x10", TimeRedSec="nan"),
                     values("Tree_1", Position={"X": "eight hundred", "Y": ""})],
    "text_too_long": [settings(Tasks=[{"Text": "x" * 5000, "Targets": ["Tree_9"]}])],
    "task_text_too_long": [settings(Tasks=[{"Text": "x" * 4050, "Targets": ["Tree_9"]}])],
    # With two targets the task list adds " (1 left)" too.
    "task_count_cut": [task_text("x" * 4040, ("Tree_9", "Tree_2"))],
    "restriction_huge": [settings(BuildingLevelRestrictions={"Farm": "1000000"})],
    "restriction_negative": [settings(BuildingsAmountRestrictions={"Farm": "-1"})],
    "times_zero": [settings(TimeGreenSec="0", TimeRedSec="0")],
    "time_huge": [settings(TimeGreenSec="1e39")],
    "no_walkable_cell": [layer("CellsData", lambda text: "0" * len(text))],
    "reference_backslashes": [values("Tree_1", ExternalReference="res\\json\\Levels\\templates\\Tree.json>0")],
    # Warned of only under a file name whose level's HUD hides the stones or the bombs.
    "hidden_resources": [settings(Resources=dict(STOCK_AT_LIMIT, Stones="3"),
                                  Tasks=[{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Rock_1"]}]),
                         add(placeholder("Rock_1", template("Rock")),
                             placeholder("Slot_2", template("Slot"), VariantsOfBuilding="Goldmine:2"))],
    # Passes: the stock the camp holds exactly.
    "stock_at_limit": [settings(Resources=STOCK_AT_LIMIT)],
    "stored_reference": [add(STORED_WITH_REFERENCE)],
}


# Too large for a fuzz seed; written without indentation.
NO_SEEDS = {"objects_beyond_cells"}
# Names the game opens no level by: more than one digit before '_', a number 00, a sign.
BAD_NAMES = ["level12_05", "level1_00", "level+1_01", "Level1_1", "level1_010"]
# Templates that play loads, cut in the middle of the document.
CUT_TEMPLATES = ["bomb", "crater_big"]

# Faults that no JSON value holds, made in the document's bytes: each fixture, its changes to the
# good level and the edit of its bytes.
TEXT_FAULTS = {
    "key_twice": ([], lambda data: data.replace(b'"TimeRedSec": "60"', b'"TimeRedSec": "60", "TimeRedSec": "5"', 1)),
    "name_not_utf8": ([add(placeholder("Stone_X", template("Stone")))],
                      lambda data: data.replace(b'"Stone_X"', b'"Stone_\xff"', 1)),
}

def write_level(root_folder, name, text):
    data = text if isinstance(text, bytes) else text.encode("utf-8")
    toolkit.write_bytes(root_folder / FIXTURES / (name + ".json"), data)
    if name not in NO_SEEDS:
        toolkit.write_bytes(root_folder / SEEDS / (name + ".json"), data)


def generate(root_folder):
    good = make_levels.level_document(make_levels.LEVEL1_01)
    toolkit.write_text(root_folder / SEEDS / "good.json", json.dumps(good, indent=2) + "\n")
    for name, changes in FIXTURES_OF_FAULTS.items():
        level = copy.deepcopy(good)
        for change in changes:
            change(level)
        write_level(root_folder, name, json.dumps(level, indent=None if name in NO_SEEDS else 2) + "\n")
    for name, (changes, edit) in TEXT_FAULTS.items():
        level = copy.deepcopy(good)
        for change in changes:
            change(level)
        write_level(root_folder, name, edit((json.dumps(level, indent=2) + "\n").encode("utf-8")))
    write_level(root_folder, "not_json", "This is no JSON document.\n")
    write_level(root_folder, "empty", "")
    for file, (name, variants) in TEMPLATES.items():
        document = {"@type": "Actor", "Name": name, "Children": variants}
        toolkit.write_text(root_folder / FIXTURES / "templates" / (file + ".json"), json.dumps(document, indent=2) + "\n")
    for name in BAD_NAMES:
        toolkit.write_text(root_folder / FIXTURES / "names" / (name + ".json"), json.dumps(good, indent=2) + "\n")
    samples = make_templates.templates()
    for file in CUT_TEMPLATES:
        name, variants = samples[file]
        text = json.dumps({"@type": "Actor", "Name": name, "Children": variants}, indent=2) + "\n"
        toolkit.write_text(root_folder / FIXTURES / "cut_templates" / (file + ".json"), text[:len(text) // 2])


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

#!/usr/bin/env python3
"""Writes the sample levels (assets/res/json/levels/level*.json and the easy and relax modes'
first levels) from the levels of this file:
each a 64 x 48 map of the playing field, its placeholders and its level settings.

A map has one character per cell: '0' to '5' the ground code, '~' lava (blocked, code 0,
drawn as lava by tools/make_level_images.py) and a letter an object, placed on that cell and
standing on the ground of the nearest digit to its left in the row (free ground when none).
Each letter names a placeholder: its template reference and any per-instance properties; the
placeholders of one letter are numbered in reading order ("Tree_1", "Tree_2"). The level file
is a "Grid" with the three layer texts (66 x 50 with a border of code 0 around the field), the
settings and one "GridObjectHolder" per object, the first in reading order last, so that the
level screen, which sets its children up from the last to the first, meets them in reading
order."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import make_templates  # noqa: E402
import toolkit  # noqa: E402

LEVELS_FOLDER = "assets/res/json/levels"
PLAY_FOLDER = "tests/fixtures/play"
# Game::EGameMode by level folder.
MODES = {"levels": 1, "levels_easy": 2, "levels_hard": 0, "levels_relax": 3}
COLUMNS, ROWS = 64, 48
CELL = 16
LAVA = "~"


def template(name, variant="0"):
    """A template reference spelt as the level loader and the rules read it; the file on disk
    is the lower-case name."""
    return "res/json/Levels/templates/%s.json>%s" % (name, variant)


# level1_01: a camp on the west bank of a river that a rope crosses, woods to the north and
# south at different distances from it, stones on the road east, building slots for a farm
# and a sawmill, a bypass road of three pieces (X, then Y, then Z), a plot south of the camp,
# lava in the south-east and cliffs under the clouds along the top, and in the north-west the
# NPC whose change starts the tutorial.
LEVEL1_01_MAP = """\
0000000000000000000000000000022222000000000000000000000000000000
0000000000000000000000000000022222000000000000000000000000000000
0011111111111111111111111111112222211111111111111111111111111100
0111111111111111T1111T111111112222211111111111111111111111111110
0111T1111T111111111111111111112222211111111111111111111111111110
011111111111111111111B111111112222211111111B11111111111111111110
011111111111T111111111111111111222221111111111111111111111111110
0111B1111111111111111111111111122222111111111111T111111111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111N11111111111111111111222221111111111111111111111111110
0111111111111111111111111111111222221111111111111111T11111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111111111111111111111111222221111111111111111111111111110
0111111111111111111111111111112222211111111111111111111111111110
0111111111111111111111111111112222211111111111111111111111111110
0111111111111111111111111111112222211111111111111111111111111110
011111111C111111111111111111112222211111111111111111111111111110
01111111111111111111111111111R2211111111111S1111S11111P111111110
0111111111111111111111111111122222111111111111111111111111111110
01111111111111L1111111111111122222111111111111111111111111111110
0111111111111111111111111111222221111111111111111111111111111110
0111111111111111111111111111222221111111X111Y111Z111111111111110
0111111111111111111111111111222221111111111111111111111111111110
0111111111111111111111111111222221111111111111111111111111111110
011111111111F111111111111112222211111111111111111111111111111110
0111111111111111111111111112222211111111111111111111111111111110
0111T11111111111111111111112222211111111111111111111111111111110
01111111T1111111111111111112222211111111111111111111111111111110
0111111111111111B11111111112222211111111111111111111111111111110
0111111111111111111111111112222211111111111111111111111111111110
0111111111111111111111111112222211111111111111111111111111111110
0111T111111111111111111111122222111111111111111111111~~~~~~~1110
0111111111111T1111111111111222221111111111111111111~~~~~~~~~~~10
01111111111111111111111111122222111111111111111111~~~~~~~~~~~~~0
01111111111111111111B1111112222211111111111111111~~~~~~~~~~~~~~0
0111111111111111111111111111222221111111111111111~~~~~~~~~~~~~~0
011111111111111111111111111122222111111111111111~~~~~~~~~~~~~~~0
011111111111111111111111111122222111111111111111~~~~~~~~~~~~~~~0
011111111111111111111111111122222111111111111111~~~~~~~~~~~~~~~0
011111111111111111111111111112222211111111111111~~~~~~~~~~~~~~~0
011111111111111111111111111112222211111111111111~~~~~~~~~~~~~~~0
011111111111111111111111111112222211111111111111~~~~~~~~~~~~~~~0
0000000000000000000000000000002222200000000000000000000000000000
0000000000000000000000000000002222200000000000000000000000000000
"""

LEVEL1_01 = {
    "file": "level1_01.json",
    "picture": "IMG_LEVEL_01",
    "map": LEVEL1_01_MAP,
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        "T": ("Tree", {"Reference": template("Tree")}),
        "B": ("Bush", {"Reference": template("Bush")}),
        "S": ("Stone", {"Reference": template("Stone")}),
        "R": ("Rope", {"Reference": template("Rope")}),
        "P": ("Slot", {"Reference": template("Slot"), "VariantsOfBuilding": "Sawmill:2"}),
        "F": ("FarmSlot", {"Reference": template("Slot"), "VariantsOfBuilding": "Farm:2"}),
        "L": ("Plot", {"Reference": template("HousePlot")}),
        "X": ("RoadA", {"Reference": template("BypassRoad"), "NextBypassName": "RoadB_1"}),
        "Y": ("RoadB", {"Reference": template("BypassRoad"), "NextBypassName": "RoadC_1"}),
        "Z": ("RoadC", {"Reference": template("BypassRoad")}),
        # Its change at the level start starts the tutorial.
        "N": ("NPC", {"Reference": template("Npc"), "Name": "NPC"}),
    },
    "settings": {
        # Below the camp's limits, so that the felled tree's wood and the bush's food come in; the
        # rope's wood paid, 5 are left, which the tutorial's box on the stones asks for.
        "Resources": {"Food": "5", "Wood": "6", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "240",
        "TimeRedSec": "60",
        "WeatherType": "Rain",
        "AmbientSound": "ambient_loop.ogg",
        "BuildingLevelRestrictions": {"Camp": "2", "Sawmill": "3", "Farm": "3"},
        # The road east is open once the rope is thrown over the river and its stones are gone.
        "Tasks": [{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Rope_1", "Stone_1", "Stone_2"]}],
    },
    "solution": [("Rope_1", "Rope_1:Name==RopeThrown", 10), ("Stone_1", "gone", 30), ("Stone_2", "gone", 30)],
}

EVERY_BUILDING_KIND = ["Stonepit", "Workshop", "Goldmine", "ShoemakerHouse", "Fisher", "Storehouse", "Camp",
                       "Farm", "Blacksmith", "Sawmill"]


def air_corridor(row, first, last):
    """Air cells only along the row from the first to the last column."""
    return lambda codes: [[1 if r == row and first <= c <= last else 0 for c in range(COLUMNS)]
                          for r in range(ROWS)]



# The hard level1_01: a camp in the north-west and, east of it, a stone over the head of a bypass
# chain (X, then Y); a second stone covers the second piece too, so only the head comes out once
# the first is cleared. A lever in the west opens a gate in the east; the altars, the legate and
# a bonus to pick up stand in a row to the east. Further south a farm, the mail, fish and a
# geyser; it snows.
def ground_row(letters=None):
    """A row of free ground inside the border, with the letters at their columns."""
    cells = ["1"] * (COLUMNS - 2)
    for column, letter in (letters or {}).items():
        cells[column - 1] = letter
    return "0" + "".join(cells) + "0"


HARD_LEVEL1_01_MAP = "\n".join(["0" * COLUMNS, *[ground_row()] * 4, ground_row({5: "C"}),
                                ground_row({12: "L", 30: "N"}), *[ground_row()] * 2,
                                ground_row({40: "A", 44: "B", 48: "O", 52: "V", 56: "E", 60: "U"}), *[ground_row()] * 2,
                                ground_row({20: "X", 21: "S", 22: "Y", 23: "S"}), *[ground_row()] * 5,
                                ground_row({10: "Q", 30: "F"}), *[ground_row()] * 3,
                                ground_row({8: "H", 30: "W", 44: "G"}), *[ground_row()] * 5,
                                ground_row({16: "M"}), *[ground_row()] * 18,
                                "0" * COLUMNS]) + "\n"

HARD_LEVEL1_01 = {
    "folder": "assets/res/json/levels_hard",
    "file": "level1_01.json",
    "picture": "IMG_LEVEL_HARD_01",
    "map": HARD_LEVEL1_01_MAP,
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        "S": ("Stone", {"Reference": template("Stone")}),
        "X": ("RoadA", {"Reference": template("BypassRoad"), "NextBypassName": "RoadB_1"}),
        "Y": ("RoadB", {"Reference": template("BypassRoad")}),
        # The scripted pair: every replacement raises "replace", so the gate waits for the
        # lever's pulled form; the pulled lever's own script ("action") raises the camp's refund.
        "L": ("Lever", {"Reference": template("Lever"),
                        "Script": json.dumps({"_event:Name==action & Camp_1:RefundResources:Wood==0":
                                              {"Camp_1:RefundResources:Wood:set": "5"}})}),
        # The altars, which recharge after their use, and the legate.
        "A": ("ManaAltar", {"Reference": template("Mana_altar")}),
        "B": ("BonusAltar", {"Reference": template("Bonus_altar")}),
        "O": ("FogAltar", {"Reference": template("Fog_altar")}),
        "V": ("WaterAltar", {"Reference": template("Water_altar")}),
        "E": ("Legate", {"Reference": template("Legate_Idle")}),
        # A bonus lying on the map, which a worker passing by picks up.
        "U": ("Boots", {"Reference": template("Bonus", "Boots")}),
        "N": ("Gate", {"Reference": template("Gate"),
                       "Script": json.dumps({"_event:Name==replace & Lever_1:Name==LeverDown":
                                             {"Gate_1:play": "OPEN, 1.5"}})}),
        "Q": ("Secret", {"Reference": template("Secret1")}),
        "F": ("Flood", {"Reference": template("Flood")}),
        # A farm below its limit, whose next level the hint bird brings; fish and a geyser.
        "H": ("Farm", {"Reference": template("Farm", "Built_1")}),
        "M": ("Mail", {"Reference": template("Mail")}),
        "W": ("Fishes", {"Reference": template("Fishes"), "Name": "fishes1", "Caption": "delay: 5-12"}),
        "G": ("Geyser", {"Reference": template("Geyser"), "Name": "geyser1", "Caption": "delay: 5-12"}),
    },
    "settings": {
        "Resources": {"Food": "10", "Wood": "10", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "600",
        "TimeRedSec": "60",
        "WeatherType": "Snow",
        "WeatherFirstAppearance": "5",
        "WeatherDuration": "15",
        "WeatherNextAppearance": {"X": "20", "Y": "30"},
        "BuildingLevelRestrictions": {"Camp": "2", "Farm": "3"},
        "Tasks": [{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Stone_1", "Stone_2"]}],
    },
    "solution": [("Lever_1", "Lever_1:Name==LeverDown", 20), ("Stone_1", "gone", 30), ("Stone_2", "gone", 30)],
}


def open_field(placements):
    """Free ground inside a border of cliffs with the letters at their (column, row)."""
    letters = {}
    for column, row, letter in placements:
        letters.setdefault(row, {})[column] = letter
    return "\n".join(["0" * COLUMNS, *[ground_row(letters.get(row)) for row in range(1, ROWS - 1)],
                      "0" * COLUMNS]) + "\n"


# The relax level1_01: the camp in the west, the four bonus houses in a row to the north-east,
# a farm to the south, trees and a bush. The relax mode has no clock, so no clock farm offers a
# bonus that stops it. The trees "r1" and "r2" by the camp complete their task at once; the
# other task's tree and bush send comets to the task list.
RELAX_LEVEL1_01 = {
    "folder": "assets/res/json/levels_relax",
    "file": "level1_01.json",
    "picture": "IMG_LEVEL_RELAX_01",
    "map": open_field([(6, 20, "C"), (16, 8, "H"), (24, 8, "W"), (32, 8, "K"), (40, 8, "G"), (16, 32, "F"),
                       (40, 22, "T"), (18, 28, "T"), (12, 24, "a"), (14, 27, "b"), (20, 23, "B")]),
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        "H": ("ShoemakerHouse", {"Reference": template("ShoemakerHouse", "Built")}),
        "W": ("Workshop", {"Reference": template("Workshop", "Built")}),
        "K": ("Blacksmith", {"Reference": template("Blacksmith", "Built")}),
        "G": ("BagHouse", {"Reference": template("BagHouse", "Built")}),
        "F": ("Farm", {"Reference": template("Farm", "Built")}),
        "T": ("Tree", {"Reference": template("Tree")}),
        "a": ("RoadTree", {"Reference": template("Tree"), "Name": "r1"}),
        "b": ("RoadTree", {"Reference": template("Tree"), "Name": "r2"}),
        "B": ("Bush", {"Reference": template("Bush")}),
    },
    "settings": {
        "Resources": {"Food": "5", "Wood": "5", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "600",
        "TimeRedSec": "60",
        # Smoke drifting over the fields, and an eagle rather than a seagull.
        "WeatherType": "Smoke",
        "IsBirdAnEagle": "true",
        "BonusLevelSettings": {"TotalManaFillTime": "60", "BagBonusTimeRequirement": "0.25",
                               "BootsBonusTimeRequirement": "0.5", "AxeBonusTimeRequirement": "0.75",
                               "HammerBonusTimeRequirement": "1.0"},
        "Tasks": [{"Text": "RELAX1_01_TASK_TREES", "Targets": ["r1", "r2"]},
                  {"Text": "RELAX1_01_TASK_FOREST", "Targets": ["Tree_2", "Bush_1"]}],
    },
    "solution": [("r1", "gone", 30), ("r2", "gone", 30), ("Tree_2", "gone", 30), ("Bush_1", "gone", 30)],
}


def along_road(letter, columns, row):
    """The letter's placements along a row, alternating a cell above and below it."""
    return [(column, row + (i % 2) * 3, letter) for i, column in enumerate(columns)]


def with_letters(field, placements):
    """The map with the letters (or ground digits) placed at their (column, row)."""
    rows = [list(row) for row in field.splitlines()]
    for column, row, letter in placements:
        rows[row][column] = letter
    return "\n".join("".join(row) for row in rows) + "\n"


def strip(code, columns, rows=range(1, ROWS - 1)):
    """The ground code down the columns from row to row: a river or a chasm across the field."""
    return [(column, row, code) for row in rows for column in columns]


# The hard level1_04, the first of the file names with the "Destroy" button: houses to blow up
# in a row (a tavern, a fisher on either side and a farm), a fisher's slot and a locked door on
# the road south whose key lies on the way. The road runs on east to the boat "boat_2" over a
# river from the top to the bottom of the field, beside its boat station "Boat2" and its flag,
# all on the near bank, where the station falls into its crater on the left when blown up.
HARD_LEVEL1_04_MAP = with_letters(open_field([]), [
    *strip("2", (58, 59)),
    (6, 6, "C"), (16, 6, "V"), (26, 6, "F"), (36, 6, "L"), (46, 6, "M"),
    (25, 17, "K"), (10, 20, "P"), (36, 20, "D"),
    (58, 21, "O"), (59, 21, "U"), (54, 23, "B"), (57, 23, "G")])

HARD_LEVEL1_04 = {
    "folder": "assets/res/json/levels_hard",
    "file": "level1_04.json",
    "picture": "IMG_LEVEL_HARD_04",
    "map": HARD_LEVEL1_04_MAP,
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        "V": ("Tavern", {"Reference": template("Tavern")}),
        "F": ("Fisher", {"Reference": template("Fisher", "Built_1")}),
        "L": ("FisherRight", {"Reference": template("Fisher", "Built_right")}),
        "M": ("Farm", {"Reference": template("Farm", "Built_1")}),
        "B": ("BoatStation", {"Reference": template("Boatstation", "1"), "Name": "Boat2"}),
        "O": ("BoatNear", {"Reference": template("Boat"), "Name": "boat_20"}),
        # The boat lies at its near end until a worker rows it over.
        "U": ("BoatFar", {"Reference": template("Boat"), "Name": "boat_21", "Visible": "false"}),
        "G": ("Flag", {"Reference": template("Boat_flag"), "Name": "flag_02"}),
        "P": ("Slot", {"Reference": template("Slot"), "VariantsOfBuilding": "Fisher:2"}),
        "D": ("Door", {"Reference": template("StoneDoor")}),
        "K": ("Key", {"Reference": template("Key")}),
    },
    "settings": {
        "Resources": {"Food": "10", "Wood": "10", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "600",
        "TimeRedSec": "60",
        "BuildingLevelRestrictions": dict({kind: "1" for kind in EVERY_BUILDING_KIND}, Camp="2", Farm="2",
                                          Fisher="2", Sawmill="2"),
        "BuildingsAmountRestrictions": dict({kind: "0" for kind in EVERY_BUILDING_KIND}, Fisher="1",
                                            Demolition="3", Tavern="0", Market="0", Boatstation="0",
                                            BagHouse="0"),
        "Tasks": [{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Door_1"]}],
    },
    "solution": [("Key_1", "gone", 30), ("Door_1", "Door_1:Name==Door_open", 30)],
}


# The easy level1_01: the economy's buildings in a row (camp, storehouse, a storehouse slot,
# tavern, market), a farm and a sawmill below, a bypass chain in the south and the balloon line
# "north" over the top, whose balloons fly along a corridor of air cells between them. The road
# runs east from the camp past a tree and a stone, over a river from the top to the bottom of the
# field, crossed only by the boat "boat_1" (its ends stand on ground, so the way back stays open
# to a walker) beside its damaged station, and over a chasm on the far bank that only the rope
# crosses: the tree, the stone and the rope are what blocks it, and what its task names.
EASY_LEVEL1_01_MAP = with_letters(open_field([]), [
    *strip("2", (50, 51)), *strip("0", (57, 58)),
    (6, 4, "N"), (14, 5, "A"), (44, 5, "E"),
    (6, 14, "C"), (12, 14, "H"), (26, 14, "Q"), (36, 14, "V"), (46, 14, "M"),
    (22, 19, "T"), (38, 20, "S"), (50, 21, "O"), (51, 21, "U"), (56, 21, "R"),
    (46, 23, "K"), (49, 23, "G"), (10, 24, "F"), (24, 24, "W"), (32, 24, "J"), (44, 28, "T"),
    (20, 36, "X"), (26, 36, "Y"), (32, 36, "Z")])

EASY_LEVEL1_01 = {
    "folder": "assets/res/json/levels_easy",
    "file": "level1_01.json",
    "picture": "IMG_LEVEL_EASY_01",
    "map": EASY_LEVEL1_01_MAP,
    "air": air_corridor(5, 14, 44),
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        "H": ("Storehouse", {"Reference": template("Storehouse")}),
        "Q": ("SlotStore", {"Reference": template("SlotStore")}),
        "V": ("Tavern", {"Reference": template("Tavern")}),
        "M": ("Market", {"Reference": template("Market", "1")}),
        "F": ("Farm", {"Reference": template("Farm", "Built_1")}),
        "W": ("Sawmill", {"Reference": template("Sawmill", "Built_1")}),
        "T": ("Tree", {"Reference": template("Tree")}),
        "S": ("Stone", {"Reference": template("Stone")}),
        "X": ("RoadA", {"Reference": template("BypassRoad"), "NextBypassName": "RoadB_1"}),
        "Y": ("RoadB", {"Reference": template("BypassRoad"), "NextBypassName": "RoadC_1"}),
        "Z": ("RoadC", {"Reference": template("BypassRoad")}),
        "N": ("Station", {"Reference": template("Boatstation_baloon"), "Name": "north"}),
        "A": ("BalloonStart", {"Reference": template("Baloon"), "Name": "north_startPoint"}),
        "E": ("BalloonEnd", {"Reference": template("Baloon"), "Name": "north_endPoint"}),
        "O": ("BoatNear", {"Reference": template("Boat"), "Name": "boat_10"}),
        # The boat lies at its near end until a worker rows it over.
        "U": ("BoatFar", {"Reference": template("Boat"), "Name": "boat_11", "Visible": "false"}),
        "G": ("Flag", {"Reference": template("Boat_flag"), "Name": "flag_01"}),
        "K": ("BoatStation", {"Reference": template("Boatstation"), "Name": "Boat1"}),
        "R": ("Rope", {"Reference": template("Rope")}),
        # A slot is an object of the kind "Slot", the file it comes from: only such a one offers.
        "J": ("TwoOptionSlot", {"Reference": template("Slot"), "VariantsOfBuilding": "Farm:3,Sawmill:3"}),
    },
    "settings": {
        "Resources": {"Food": "8", "Wood": "6", "Stones": "0", "Money": "1", "Bombs": "0"},
        "TimeGreenSec": "600",
        "TimeRedSec": "60",
        "MarketSettings": {"Requires": {"Food": "5", "Money": "3"}, "Produces": {"Money": "2"}},
        "BuildingLevelRestrictions": dict({kind: "1" for kind in EVERY_BUILDING_KIND},
                                          Camp="2", Storehouse="2", Farm="3", Sawmill="2"),
        "BuildingsAmountRestrictions": dict({kind: "0" for kind in EVERY_BUILDING_KIND},
                                            Storehouse="1", Farm="1", Sawmill="1", Demolition="2", Tavern="0",
                                            Market="0", Boatstation="0", BagHouse="0"),
        "Tasks": [{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Tree_1", "Stone_1", "Rope_1"]}],
    },
    # The damaged station is repaired on the way; the rope is thrown from the far bank of the river.
    "solution": [("Tree_1", "gone", 40), ("Stone_1", "gone", 40), ("Boat1", "Boat1:Name==Built", 60),
                 ("Rope_1", "Rope_1:Name==RopeThrown", 60)],
}

# The normal mode's first episode after the tutorial's level, each level around one thing to
# learn, which its tasks ask for; the solution wins it in one to three minutes, and the clock
# runs out on a player who does nothing.

# level1_02: building on slots and upgrading a house. The sawmill's slot and the farm wait
# between the camp and the trees in the east, which give the wood for the sawmill and for the
# farm's next level.
LEVEL1_02 = {
    "file": "level1_02.json",
    "picture": "IMG_LEVEL_02",
    "map": open_field([(4, 20, "C"), (36, 8, "H"), (36, 34, "P"), (60, 16, "T"), (56, 20, "T"), (60, 28, "T"),
                       (58, 34, "T"), (60, 40, "T"), (12, 14, "B")]),
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        "H": ("Farm", {"Reference": template("Farm", "Built_1")}),
        "P": ("Slot", {"Reference": template("Slot"), "VariantsOfBuilding": "Sawmill:2"}),
        "T": ("Tree", {"Reference": template("Tree")}),
        "B": ("Bush", {"Reference": template("Bush")}),
    },
    "settings": {
        # Too little wood for the sawmill until a tree is felled.
        "Resources": {"Food": "5", "Wood": "2", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "180",
        "TimeRedSec": "60",
        "BuildingLevelRestrictions": {"Camp": "2", "Sawmill": "3", "Farm": "3"},
        "Tasks": [{"Text": "LEVEL1_02_TASK_SAWMILL", "Targets": ["Slot_1"]},
                  {"Text": "LEVEL1_02_TASK_FARM", "Targets": ["Farm_1"]}],
    },
    "solution": [("Tree_2", "gone", 40), ("Tree_4", "gone", 40), ("Slot_1", "Slot_1:Level==1", 60, (16, -12)),
                 ("Tree_5", "gone", 40), ("Tree_3", "gone", 40), ("Tree_1", "gone", 40),
                 ("Farm_1", "Farm_1:Level==2", 60)],
}

# level1_03: a river from the top to the bottom of the field, crossed only by the boat, and on
# the far bank a chasm crossed only by the rope thrown over it; the road's trees and stones
# stand beyond each.
LEVEL1_03_MAP = with_letters(open_field([]), [
    *strip("2", (24, 25)), *strip("0", (44, 45)),
    (6, 20, "C"), (20, 16, "K"), (23, 18, "G"), (24, 20, "O"), (25, 20, "U"), (43, 30, "R"),
    (30, 10, "T"), (38, 16, "S"), (36, 26, "T"), (32, 36, "T"), (52, 24, "S"), (50, 32, "S"), (56, 38, "S")])
LEVEL1_03 = {
    "file": "level1_03.json",
    "picture": "IMG_LEVEL_03",
    "map": LEVEL1_03_MAP,
    # A built station: it keeps the boat and takes no order, so nothing about it asks for work.
    "objects": dict({key: EASY_LEVEL1_01["objects"][key] for key in "CTSOUGR"},
                    K=("BoatStation", {"Reference": template("Boatstation", "Built"), "Name": "Boat1"})),
    "settings": {
        "Resources": {"Food": "8", "Wood": "0", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "240",
        "TimeRedSec": "60",
        "BuildingLevelRestrictions": {"Camp": "2"},
        "Tasks": [{"Text": "LEVEL1_03_TASK_BANK", "Targets": ["Tree_1", "Stone_1", "Tree_2", "Tree_3"]},
                  {"Text": "LEVEL1_03_TASK_GAP", "Targets": ["Rope_1", "Stone_2", "Stone_3", "Stone_4"]}],
    },
    # One worker crosses at a time: the boat waits on the far bank until its rower is back.
    "solution": [("Tree_1", "home", 60), ("Stone_1", "home", 60), ("Tree_2", "home", 60), ("Tree_3", "home", 60),
                 ("Rope_1", "Rope_1:Name==RopeThrown", 60), ("Stone_2", "home", 60), ("Stone_3", "home", 60),
                 ("Stone_4", "gone", 60)],
}

# level1_04: the "Destroy" button. No tree to fell: the wood for the sawmill's slot is the refund
# in the kit bag of the old farm, blown up; the stones along the road are cleared by hand.
LEVEL1_04 = {
    "file": "level1_04.json",
    "picture": "IMG_LEVEL_04",
    "map": open_field([(6, 20, "C"), (16, 30, "H"), (10, 30, "P"), *along_road("S", (24, 32, 40, 48, 56), 21)]),
    "objects": {
        "C": ("Camp", {"Reference": template("Camp")}),
        # The farm at its highest level refunds the most wood.
        "H": ("Farm", {"Reference": template("Farm", "Built_3")}),
        "P": ("Slot", {"Reference": template("Slot"), "VariantsOfBuilding": "Sawmill:2"}),
        "S": ("Stone", {"Reference": template("Stone")}),
    },
    "settings": {
        "Resources": {"Food": "10", "Wood": "0", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "240",
        "TimeRedSec": "60",
        "BuildingLevelRestrictions": {"Camp": "2", "Farm": "3", "Sawmill": "3"},
        "Tasks": [{"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Stone_%d" % n for n in range(1, 6)]},
                  {"Text": "LEVEL1_02_TASK_SAWMILL", "Targets": ["Slot_1"]}],
    },
    "solution": [("Destroy", "", 10, None, "hud"), ("Farm_1", "gone", 40), ("Stone_1", "gone", 40),
                 ("Stone_2", "gone", 40), ("Stone_3", "gone", 40), ("Stone_4", "gone", 40), ("Stone_5", "gone", 40),
                 ("Slot_1", "Slot_1:Level==1", 60, (16, -12))],
}

# level1_05: a forest to clear far from the camp in less time than it takes, unless the clock
# that the clock farm by the camp makes stops the time for a while. The farm makes its clock soon
# after the start, so that fetching it first costs much less time than the clock stops.
LEVEL1_05_FOREST = ["Tree_%d" % n for n in range(1, 5)] + ["Bush_%d" % n for n in range(1, 5)]
LEVEL1_05 = {
    "file": "level1_05.json",
    "picture": "IMG_LEVEL_05",
    "map": open_field([(6, 20, "C"), (12, 28, "L"), *along_road("T", (28, 38, 48, 58), 18),
                       *along_road("B", (44, 50, 56, 60), 30)]),
    "objects": dict({key: RELAX_LEVEL1_01["objects"][key] for key in "CTB"},
                    L=("ClockFarm", {"Reference": template("Farm", "Built_Clock"), "InternalTimeout": "3"})),
    "settings": {
        "Resources": {"Food": "2", "Wood": "2", "Stones": "0", "Money": "0", "Bombs": "0"},
        "TimeGreenSec": "37",
        "TimeRedSec": "20",
        "Tasks": [{"Text": "LEVEL1_05_TASK_FOREST", "Targets": LEVEL1_05_FOREST}],
    },
    "solution": [("ClockFarm_1", "gone", 40, None, "product"), *[(target, "gone", 40) for target in LEVEL1_05_FOREST]],
}

# level2_01: bombs, which the HUD counts from here on (the first levels show no bombs), from the
# stock of the camp for the four rocks on the road. The first rock covers the head of a bypass
# chain whose second piece a stone covers too, so only the head comes out once it is blown up.
LEVEL2_01 = {
    "file": "level2_01.json",
    "picture": "IMG_LEVEL_2_01",
    "map": open_field([(6, 20, "C"), (25, 21, "X"), (26, 21, "K"), (27, 21, "Y"), (28, 21, "S"),
                       *along_road("K", (36, 46, 56), 24)]),
    "objects": {
        "C": ("Camp", {"Reference": template("Camp", "Camp_Armoury")}),
        "K": ("Rock", {"Reference": template("Rock")}),
        "S": ("Stone", {"Reference": template("Stone")}),
        "X": ("RoadA", {"Reference": template("BypassRoad"), "NextBypassName": "RoadB_1"}),
        "Y": ("RoadB", {"Reference": template("BypassRoad")}),
    },
    "settings": {
        "Resources": {"Food": "10", "Wood": "5", "Stones": "0", "Money": "0", "Bombs": "4"},
        "TimeGreenSec": "240",
        "TimeRedSec": "60",
        "BuildingLevelRestrictions": {"Camp": "2"},
        "Tasks": [{"Text": "LEVEL2_01_TASK_ROCKS", "Targets": ["Rock_%d" % n for n in range(1, 5)]}],
    },
    "solution": [("Rock_%d" % n, "gone", 40) for n in range(1, 5)],
}

LEVELS = [LEVEL1_01, LEVEL1_02, LEVEL1_03, LEVEL1_04, LEVEL1_05, LEVEL2_01, EASY_LEVEL1_01, HARD_LEVEL1_01, HARD_LEVEL1_04,
          RELAX_LEVEL1_01]


def field_rows(level):
    """The map's rows, each exactly 64 characters; a map of another shape stops the tool."""
    rows = level["map"].splitlines()
    if len(rows) != ROWS or any(len(row) != COLUMNS for row in rows):
        toolkit.fail("%s: the map must be %d rows of %d characters" % (level["file"], ROWS, COLUMNS))
    return rows


def ground_code(row, column):
    for cell in reversed(row[:column + 1]):
        if cell.isdigit():
            return int(cell)
        if cell == LAVA:
            return 0
    return 1


def ground_codes(rows):
    """The ground code of every cell of the field, [row][column]."""
    return [[ground_code(row, c) for c in range(COLUMNS)] for row in rows]


def layer_text(codes):
    """The 66 x 50 layer text: the field inside a border of code 0, row by row."""
    border = "0" * (COLUMNS + 2)
    return border + "".join("0" + "".join(str(code) for code in row) + "0" for row in codes) + border


def placeholders(level, rows):
    counts = {}
    holders = []
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            if not cell.isalpha():
                continue
            if cell not in level["objects"]:
                toolkit.fail("%s: the letter %s at column %d, row %d names no object" % (level["file"], cell, c, r))
            name, properties = level["objects"][cell]
            counts[name] = counts.get(name, 0) + 1
            holder = {"@type": "GridObjectHolder", "Name": "%s_%d" % (name, counts[name]),
                      "Position": {"X": str(c * CELL), "Y": str(r * CELL)},
                      "ExternalReference": properties["Reference"]}
            holder.update({key: value for key, value in properties.items() if key != "Reference"})
            holders.append(holder)
    return list(reversed(holders))


def level_document(level):
    rows = field_rows(level)
    codes = ground_codes(rows)
    field = layer_text(codes)
    return {"@type": "Grid", "Name": "Grid", "SpriteId": level["picture"],
            "CellsData": field,
            "ShadowCellsData": layer_text([[0] * COLUMNS for _ in range(ROWS)]),
            # Balloons fly over everything but the cliffs and the lava, unless the level sets its air.
            "AirCellsData": layer_text(level["air"](codes) if "air" in level
                                       else [[1 if code else 0 for code in row] for row in codes]),
            "LevelSettings": level["settings"],
            "Children": placeholders(level, rows)}


def template_variant(reference):
    """The variant a template reference names, from the templates of make_templates.py."""
    file, child = reference.rsplit("/", 1)[1].split(">")
    variants = make_templates.templates()[file[:-len(".json")].lower()][1]
    return variants[int(child)] if child.isdigit() else next(v for v in variants if v["Name"] == child)


def screen_points(level, rows):
    """The logical screen point of every placed object, the middle of its hit box, followed by
    its position. The grid stands at the screen's origin and the field's cells are 16 pixels,
    so a placeholder's position is its place on the screen."""
    points = {}
    for holder in placeholders(level, rows):
        box = template_variant(holder["ExternalReference"]).get("HitBox", {"Min": {"X": "0", "Y": "0"},
                                                                           "Max": {"X": "32", "Y": "32"}})
        middle = [(float(box["Min"][axis]) + float(box["Max"][axis])) / 2 for axis in ("X", "Y")]
        x, y = int(holder["Position"]["X"]), int(holder["Position"]["Y"])
        points[holder["Name"]] = [x + middle[0], y + middle[1], x, y]
    return points


def solution_document(level):
    """The play test's solution of the level: each order waits for a free worker, points at an
    object by its name and screen point, clicks it and waits at most its seconds until the
    condition holds ("gone": the object left the map; "home": gone and every worker back; ""
    nothing; otherwise a script condition); after the
    last one the level is won. The run under X, which sees none of the conditions, waits out the
    seconds of an order with a script condition before its next click (the rope must be thrown
    before a worker crosses it), and the other orders' seconds after the last click."""
    points = screen_points(level, field_rows(level))
    folder = level.get("folder", LEVELS_FOLDER)
    return {"level": "res/json/%s/%s" % (folder.rsplit("/", 1)[1], level["file"]),
            "mode": MODES[folder.rsplit("/", 1)[1]],
            "orders": [order(points, *step) for step in level["solution"]]}


def order(points, name, until, seconds, offset=None, kind=None):
    """An order of a solution; offset, when given, is the point to click from the object's
    position instead of its hit box's middle (a slot's option icon). The kind "product" clicks
    the product waiting at the named producer, "hud" the HUD's button of that name, each where
    it is drawn (the point written is the producer's, or none); an empty condition waits for
    nothing."""
    if kind == "hud":
        return {"kind": kind, "object": name, "point": [0, 0], "until": until, "seconds": seconds}
    point = points[name] if offset is None else [points[name][2] + offset[0], points[name][3] + offset[1]]
    return dict({"kind": kind} if kind else {}, object=name, point=point[:2], until=until, seconds=seconds)


def check_levels(paths):
    """Runs the level check (the levelcheck program of the build, or $LEVELCHECK) on the written
    levels against the templates of assets/; any refusal or warning stops the tool."""
    program = pathlib.Path(os.environ.get("LEVELCHECK", toolkit.ROOT / "build" / "levelcheck"))
    if not program.is_file():
        toolkit.fail("%s is missing; build it first (bash scripts/build build)" % program)
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, HOME=home, XDG_DATA_HOME=home, XDG_STATE_HOME=home, XDG_CACHE_HOME=home,
                           XDG_CONFIG_HOME=home)
        done = subprocess.run([str(program), "--base", str(toolkit.ROOT / "assets"), *map(str, paths)],
                              capture_output=True, text=True, env=environment)
    if done.returncode != 0:
        toolkit.fail("the level check finds faults:\n" + done.stdout + done.stderr)


def generate(root):
    paths = [(root / level.get("folder", LEVELS_FOLDER) / level["file"]).resolve() for level in LEVELS]
    for level, path in zip(LEVELS, paths):
        toolkit.write_text(path, json.dumps(level_document(level), indent=2) + "\n")
        solution = root / PLAY_FOLDER / ("%s_%s" % (path.parent.name, level["file"]))
        toolkit.write_text(solution, json.dumps(solution_document(level), indent=2) + "\n")
    check_levels(paths)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

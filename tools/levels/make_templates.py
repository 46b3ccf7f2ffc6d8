#!/usr/bin/env python3
"""Writes the map objects' templates into assets/res/json/levels/templates/: one file per kind,
its root an actor holding the kind's variants. Every variant has a "Visual" part (sprites of
tools/make_object_pictures.py) and a "Resources" part, and carries its own TemplateName, the
kind as the game spells it ("Camp", "Tree", "Mana_altar"), while the file name is in lower
case."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

import toolkit  # noqa: E402
from make_object_pictures import margin  # noqa: E402

TEMPLATES = "assets/res/json/levels/templates"


def point(x, y):
    return {"X": str(x), "Y": str(y)}


def box(x1, y1, x2, y2):
    return {"Min": point(x1, y1), "Max": point(x2, y2)}


def sprite(name, picture, x=0, y=0, frame=0, sequence=0, **values):
    """x, y: where the picture's drawing stands, left of the clear margin its frames may have."""
    actor = {"@type": "SpriteActor", "Name": name, "SpriteId": "IMG_" + picture.upper(),
             "Position": point(x - margin(picture), y)}
    if frame:
        actor["SpriteFrame"] = str(frame)
    if sequence:
        actor["SpriteSequence"] = str(sequence)
    actor.update({key: value if isinstance(value, dict) else str(value).lower() if isinstance(value, bool)
                  else str(value) for key, value in values.items()})
    return actor


def sound(name, file, **values):
    return {"@type": "SoundActor", "Name": name, "Filename": "res/sounds/%s.ogg" % file, **values}


def resources(**records):
    return {"@type": "Actor", "Name": "Resources",
            "Children": [{"@type": "ResourcesActor", "Name": name,
                          "Resources": {kind: str(count) for kind, count in counts.items()}}
                         for name, counts in records.items()]}


def variant(kind, name, template, parts, records=None, extra=(), **values):
    """A variant of a template: a reflected object of the kind with its "Visual" parts, its
    resource records and further children; values are its reflected keys. Its Caption, the
    tooltip's title, is the kind's own name: the dictionary translates the kind names, which
    also name the building a slot's variant offers."""
    obj = {"@type": kind, "Name": name, "TemplateName": template, "Caption": template}
    for key, value in values.items():
        obj[key] = value if isinstance(value, dict) else str(value).lower() if isinstance(value, bool) else str(value)
    obj["Children"] = [{"@type": "TransformActor", "Name": "Visual", "Children": parts},
                       resources(**(records or {})), *extra]
    return obj


# A blown-up house's kit bag drops in front of its crater (4 x 3 cells from the slot's place),
# where a worker reaches it.
KIT_BAG_OFFSET = point(16, 56)


def footprint(columns, rows, value=0, free=()):
    """The cells of a columns x rows block of that ground value, the (column, row) cells of free
    walkable."""
    return ",".join("%d,%d,%d" % (c, r, 1 if (c, r) in free else value) for r in range(rows) for c in range(columns))


def faces(y=-14):
    """The faces of the workers resting in a house, in a row at y over it."""
    return [sprite("Face_0%d" % n, "face", 4 + 12 * (n - 1), y, frame=n - 1) for n in range(1, 6)]


def templates():
    # Every HUD shows the money count, red once it reaches the limit: the camp stores money too,
    # so that none of it reads as a full store.
    # Its workers step out of and in at the gate on its front, the cell 32 px right of and 80 px
    # below its corner that the game takes for a camp's entrance; that cell is walkable, so the
    # gate opens onto the ground in front. The faces of its resting workers show over its yard.
    def camp(name, limit):
        return variant("Camp", name, "Camp", [sprite("Base", "camp"), *faces(10)],
                       {"Requires": {"Wood": 5},
                        "Limit": dict({"Food": 10, "Wood": 10, "Stones": 10, "Money": 10}, **limit)},
                       Grid=footprint(4, 6, free=((2, 5),)), HitBox=box(0, 0, 64, 96), LimitBox=box(-16, -16, 80, 112),
                       JoyCells="0,7,0,1,7,0,2,7,0", Level=2, IsAHouseKind=True, UnitAction="Build")

    # The camp of a level that starts with bombs also stores them.
    camps = [camp("Camp", {}), camp("Camp_Armoury", {"Bombs": 5})]
    # Priced in wood alone: the sample level with a storehouse is a first level, whose HUD shows
    # no stones. The workers resting in it show as faces over it, as over the camp.
    # Its workers step out of and in at the door on its front, the cell 128 px right of and
    # 64 px below its corner that the game takes for a storehouse's entrance; that cell is
    # walkable, so the door opens onto the ground in front.
    def storehouse(name, level, faces):
        return variant("Storehouse", name, "Storehouse", [sprite("Base", "storehouse", frame=level - 1), *faces],
                       {"Requires": {"Wood": 4 * level},
                        "Limit": {"Food": 5 * level, "Wood": 5 * level, "Stones": 5 * level, "Money": 5 * level}},
                       Grid=footprint(10, 5, free=((8, 4),)), HitBox=box(0, 0, 160, 80), Level=level,
                       IsAHouseKind=True)

    storehouses = [storehouse("Storehouse%d" % level, level, faces()) for level in (1, 2)]
    # The option of a "SlotStore" ("Storehouse:2") shows child 2 and places and prices child 0;
    # the storehouse it offers holds nobody yet.
    storehouses.append(storehouse("Storehouse1Option", 1, []))
    tree = [variant("Tree", "Tree", "Tree",
                    [sprite("Base", "tree"), *[sprite("Base_%d" % i, "tree_part", 8, 24 - 10 * i, frame=i)
                                               for i in range(4)]],
                    {"Produces": {"Wood": 2}}, Grid="0,2,0,1,2,0", HitBox=box(0, 0, 32, 48), UnitAction="Chop",
                    TransformTo="cutofftree", Score=2),
            variant("Tree", "cutofftree", "Tree", [sprite("Base", "stump", 0, 32)], Grid="0,2,0,1,2,0",
                    HitBox=box(0, 32, 32, 48), UnitAction="Dig", TransformTo="nothing")]
    bush = [variant("Bush", "BushFull", "Bush", [sprite("Base", "bush")], {"Produces": {"Food": 2}},
                    Grid="0,1,0,1,1,0", UnitAction="Gather", TransformTo="BushEmpty"),
            variant("Bush", "BushEmpty", "Bush", [sprite("Base", "bush", frame=1)], Grid="0,1,0,1,1,0",
                    Hoverable=False, Selectable=False, InternalTimeout=30, TransformTo="BushFull")]
    def tutorial_arrows(x, below):
        """The tutorial's arrows over the middle x of the object: above it pointing down, or
        below pointing up."""
        return [sprite("ArrowDown", "arrow", x, -20, AnimGroupId="TUTORIAL_DOWN", Visible=False),
                sprite("ArrowUp", "arrow", x, below, frame=1, AnimGroupId="TUTORIAL_UP", Visible=False)]

    # Throwing it costs a piece of wood; the first level's tutorial points at it first.
    rope = variant("Rope", "Rope", "Rope",
                   [sprite("Base", "rope"), sprite("Selection", "selection", 0, -4),
                    sprite("Selection2", "selection", 0, 12), *tutorial_arrows(24, 20)], {"Requires": {"Wood": 1}},
                   Grid="0,0,4,1,0,4,2,0,4,3,0,4", HitBox=box(0, 0, 32, 16), HitBox2=box(32, 0, 64, 16),
                   UnitAction="ThrowRope", TransformTo="RopeThrown",
                   # Its cells let no worker stand beside them: it is thrown from either end, on the bank.
                   ApproachCells="0,0,1,3,0,1")
    # Thrown, the rope's cells are ground that workers cross at the rope speed.
    rope_thrown = variant("Rope", "RopeThrown", "Rope", [sprite("Base", "rope")], Grid="0,0,1,1,0,1,2,0,1,3,0,1",
                          HitBox=box(0, 0, 32, 16), HitBox2=box(32, 0, 64, 16), Hoverable=False, Selectable=False,
                          TransformTo="nothing")
    stone = variant("Obstacle", "Stone", "Stone", [sprite("Base", "stone"), *tutorial_arrows(8, 36)],
                    {"Produces": {"Stones": 1}},
                    Grid=footprint(2, 2), UnitAction="Hack", TransformTo="", IsRoadElement=True)
    rock = [variant("Obstacle", "Rock", "Rock", [sprite("Base", "rock")], {"Requires": {"Bombs": 1}},
                    Grid=footprint(2, 2), UnitAction="Blow", ActionTimeout=2, CraterOffset=point(8, 8),
                    TransformTo="RockBroken"),
            variant("Obstacle", "RockBroken", "Rock", [sprite("Base", "rock", frame=1)], {"Produces": {"Stones": 2}},
                    Grid=footprint(2, 2), UnitAction="Hack", TransformTo="")]
    # The scripted pair: a worker pulls the lever, and the gate's script opens it on the lever's
    # new form.
    lever = [variant("Obstacle", "LeverUp", "Lever", [sprite("Base", "lever")], Grid=footprint(2, 2),
                     UnitAction="Action", TransformTo="LeverDown"),
             variant("Obstacle", "LeverDown", "Lever", [sprite("Base", "lever", frame=1)], Grid=footprint(2, 2),
                     Hoverable=False, Selectable=False, TransformTo="nothing")]
    gate = variant("GridObject", "Gate", "Gate",
                   [sprite("Closed", "gate", AnimGroupId="CLOSED"),
                    sprite("Open", "gate", frame=1, AnimGroupId="OPEN", Visible=False)],
                   Grid=footprint(2, 2), Hoverable=False, Selectable=False)
    bypass = variant("BypassRoad", "Pit", "BypassRoad",
                     [sprite("Pit", "pit"), sprite("Arrow", "arrow", 8, -16, Animate=True)],
                     Grid=footprint(2, 2), UnitAction="Dig", TransformTo="")
    # The big icons of a slot's options show a building kind's icon by their sequence; the
    # states ICON_BIG_IDLE, _CLICK and _HOVER with the icon number (0 left, 1 centre, 2 right)
    # show one of each.
    sides = ((-8, "left", 0), (4, "center", 1), (16, "right", 2))
    icons = [sprite("Icon_big_%s%s" % (state, side), "big_icon", x, -24,
                    AnimGroupId="ICON_BIG_%s%d" % (group, number))
             for x, side, number in sides
             for state, group in (("", "IDLE"), ("click_", "CLICK"), ("hover_", "HOVER"))]
    # The pointer picks an option over its icon: the centre zone, or the left and right ones.
    centre_zone = sprite("Click_zone_center", "big_icon", 4, -24, Visible=False)
    side_zones = [{"@type": "TransformActor", "Name": "Click_zone_" + side, "Position": point(x, -24),
                   "Size": point(24, 24)} for x, side, _ in sides if side != "center"]
    slot_box = box(-8, -24, 40, 32)
    slot = variant("BuildingSlot", "Slot", "Slot", [sprite("Base", "slot"), *icons, centre_zone, *side_zones],
                   Grid=footprint(2, 2), HitBox=slot_box)

    # The offer icon above a building and its button.
    offer = [sprite("Icon", "building_icon", 24, -20, frame=2), sprite("Button", "building_button", 20, -24)]

    # A producer's product shows on its spot once made ("MADE").
    made = sprite("Made", "spot", 24, 32, AnimGroupId="MADE", Visible=False)

    def building(kind, picture, produces, product=None):
        """A house kind: children 0 and 1 the house a slot places, not built yet (level 0), which
        a worker's building work turns into level 1; children 2 and 3 that level-1 house as it
        stands once built. A slot option "Kind:k" shows child k and places and prices child
        k - 2, so what it offers, its picture and yield, is what it builds; the house being built
        yields nothing, so its worker brings nothing home. Then levels 1 to 3,
        each turned into the next by building work. "Requires" is the price of the next
        upgrade, "WillGive" and RefundResources what demolishing gives back; the product
        appears on "Spot" at ProductionPoint. With a product (a child of the kind's own file),
        the levels are "Built_1" to "Built_3", the names the game's producers go by, and make
        it on their count-down, carrying what they yield."""
        def name(level):
            return "Built_%d" % level if product and level > 0 else "%s%d" % (kind, level)

        def makes(level):
            return {"InternalTimeout": 10, "ProductionTemplateVariant": product} if product and level > 0 else {}

        def house(level):
            return variant("Building", name(level), kind,
                           [sprite("Base", picture, frame=min(level, 1)), sprite("Spot", "spot", 24, 32),
                            *([made] if makes(level) else []), *offer],
                           {"Requires": {"Wood": 2 + 2 * level}, "Produces": {produces: level + 1} if level else {},
                            "WillGive": {"Wood": level + 1}},
                           Grid=footprint(4, 3), HitBox=box(0, 0, 64, 48), Level=level, IsAHouseKind=True,
                           RefundResources={"Wood": str(level + 1)}, ProductionPoint=point(32, 40),
                           BagOffset=KIT_BAG_OFFSET, UnitAction="Build", ActionTimeout=3, **makes(level),
                           **({"TransformTo": name(level + 1)} if level < 3 else {}))

        levels = [house(level) for level in (1, 2, 3)]
        built = dict(levels[0], Name=name(1) + "Option")
        return [house(0), house(0), built, built, *levels]

    def producer(kind, picture, product, name="Built", timeout=10, produces=None):
        """A built house of level 1 whose count-down makes the product (a child of the kind's own
        file, or "Template/Child") on its spot, carrying what it yields; one that makes a bonus
        yields no resource, so its tooltip names none."""
        return variant("Building", name, kind, [sprite("Base", picture, frame=1), sprite("Spot", "spot", 24, 32), made],
                       {"Requires": {"Wood": 4}, "Produces": produces or {}, "WillGive": {"Wood": 1}},
                       Grid=footprint(4, 3), HitBox=box(0, 0, 64, 48), Level=1, IsAHouseKind=True,
                       RefundResources={"Wood": "1"}, ProductionPoint=point(32, 40), BagOffset=KIT_BAG_OFFSET,
                       InternalTimeout=timeout,
                       ProductionTemplateVariant=product)

    def product(kind, name, resource, frame):
        """What a producer of the kind makes: its resource's icon, which a worker gathers; it
        carries its producer's yield. It lies on the producer's spot, on the front row of the
        producer's cells, so the worker fetches it from the ground in front, the cell below."""
        return variant("GridObject", name, kind, [sprite("Base", "res_icon", frame=frame)], {"Produces": {resource: 2}},
                       Grid="0,0,1", ApproachCells="0,1,1", HitBox=box(0, 0, 16, 16), UnitAction="Gather",
                       TransformTo="")
    # A comet: its head while it flies, its burst on arrival (flaring twice, then gone, so it
    # does not cover the task's icon), and the trail it leaves.
    comet = variant("GridObject", "Comet", "Comet",
                    [sprite("Head", "spot", -8, -8, AnimGroupId="COMET"),
                     sprite("Burst", "comet_burst", -12, -12, AnimGroupId="EXPLOSION", Visible=False, Animate=True,
                            RepeatAnimMin=2, RepeatAnimMax=2)],
                    extra=[{"@type": "ParticleSystem", "Name": "Comet", "PyroPath": "res/fx/comet.pyro"}],
                    Hoverable=False, Selectable=False)
    # Each bonus house's file and picture are its kind in lower case.
    bonus_houses = {kind: (kind.lower(), [*building(kind, kind.lower(), "Food"),
                                          producer(kind, kind.lower(), "Bonus/" + bonus)])
                    for kind, bonus in (("ShoemakerHouse", "Boots"), ("Workshop", "Axe"), ("Blacksmith", "Hammer"),
                                        ("BagHouse", "Bag"))}

    # Like every house, the tavern, the market and the boat house give wood back when blown up
    # (RefundResources): their tooltips name it, and the market's offer icon needs it to show.
    tavern = variant("Building", "Tavern", "Tavern",
                     [sprite("Base", "tavern"), sprite("BarBack", "bar_back", 20, -28),
                      sprite("BarFront", "bar_front", 20, -28), *offer],
                     # A hired worker steps out 16 px right of and 20 px below the tavern's corner:
                     # its door, open down to the ground in front, is that cell and the one below.
                     {"Requires": {"Money": 3}}, Grid=footprint(4, 3, free=((1, 1), (1, 2))), HitBox=box(0, 0, 64, 48),
                     InternalTimeout=20,
                     IsAHouseKind=True, Selectable=False, UnitAction="Action", RefundResources={"Wood": "2"})
    market = [variant("Building", "NotBuilt", "Market", [sprite("Base", "market")], Grid=footprint(4, 3),
                      HitBox=box(0, 0, 64, 48), IsAHouseKind=True, Selectable=False),
              variant("Building", "Built", "Market",
                      [sprite("Base", "market", frame=1), sprite("Res_Requires", "res_icon", 8, -16),
                       sprite("Res_Produces", "res_icon", 40, -16), *offer],
                      {"Requires": {}, "Produces": {}}, Grid=footprint(4, 3), HitBox=box(0, 0, 64, 48),
                      IsAHouseKind=True, UnitAction="Action", RefundResources={"Wood": "2"})]
    # The option of a slot "Market:2" shows child 2 and places child 0, the market to build.
    market.append(dict(market[0], Name="NotBuiltOption"))

    store_slot = variant("BuildingSlot", "SlotStore", "SlotStore", [sprite("Base", "slot"), *icons, centre_zone],
                         Grid=footprint(2, 2), HitBox=slot_box, VariantsOfBuilding="Storehouse:2")
    # A balloon line: its station and the balloon parked at either end, each on its footprint. The
    # station is built (a house kind): its balloons fly from the start, and it takes no order.
    station = variant("BoatStationBaloon", "Boatstation_baloon", "Boatstation_baloon",
                      [sprite("Base", "boatstation_baloon")], Grid=footprint(4, 3), HitBox=box(0, 0, 64, 48),
                      IsAHouseKind=True, Level=1, Selectable=False)
    balloon = variant("GridObject", "Baloon", "Baloon", [sprite("Base", "baloon")], Grid=footprint(2, 2),
                      HitBox=box(0, 0, 32, 32), Selectable=False)

    # A boat crossing: either end of the boat on one cell a worker enters once, its flag and the
    # station whose five-character name ends in the boat's number.
    boat = variant("GridObject", "Boat", "Boat", [sprite("Base", "boat")], Grid="0,0,1", Selectable=False)
    boat_flag = variant("GridObject", "Boat_flag", "Boat_flag", [sprite("Base", "boat_flag", 0, -16)], Grid="0,0,1",
                        Hoverable=False, Selectable=False)
    def boat_station(name, **values):
        return variant("Building", name, "Boatstation", [sprite("Base", "boatstation"), *offer], Grid=footprint(2, 2),
                       HitBox=box(0, 0, 32, 32), RefundResources={"Wood": "1"}, **values)

    # A built station keeps the boat and takes no order; a damaged one (not a house kind, its
    # icon shown as a place to reach) is repaired by a worker into the built one.
    built_station = boat_station("Built", IsAHouseKind=True, Level=1, Selectable=False)

    # Hidden until an offer sends it in.
    bird = variant("GridObject", "Bird", "Bird",
                   [sprite("Base", "bird"), sprite("Idle1", "bird_idle", Visible=False),
                    sprite("Idle2", "bird_idle", sequence=1, Visible=False)],
                   Hoverable=False, Selectable=False, Visible=False)
    bomb = variant("GridObject", "Bomb", "Bomb",
                   [sprite("Base", "bomb"), sprite("Spark", "bar_front", 8, -8, AnimGroupId="ACT", Visible=False),
                    sprite("BarBack", "bar_back", 0, -28), sprite("BarFront", "bar_front", 0, -28),
                    sound("BombTickSound", "bomb_tick", AnimGroupId="ACT", Loop="true")],
                   {"Requires": {"Bombs": 1}}, [sound("Fire", "fire")], Grid="0,0,1", Selectable=False)

    # Ambient life: the fish jump now and then ("anim" with its splash "snd"); the geyser
    # erupts when activated ("Activation"). The level names the delays in their Caption.
    fishes = variant("Obstacle", "Fishes", "Fishes",
                     [sprite("Water", "fishes"), sprite("anim", "fishes", sequence=1, Visible=False)],
                     extra=[sound("snd", "a_fishes")], Grid="0,0,1", Hoverable=False, Selectable=False)
    geyser = variant("GridObject", "Geyser", "Geyser",
                     [sprite("Base", "geyser"), sprite("anim", "geyser", sequence=1, Visible=False),
                      sprite("Eruption", "geyser", sequence=2, AnimGroupId="Activation", Visible=False)],
                     extra=[sound("snd", "a_geyser")], Grid="0,0,1", Hoverable=False, Selectable=False)
    # A drop of resources: a bag of several kinds, or a heap of one kind.
    resource = [variant("GridObject", name, "Resource", [sprite("Base", "res_icon", frame=frame)], {"Produces": {}},
                        Grid="0,0,1", ApproachCells="0,0,1", UnitAction="Action", TransformTo="")
                for name, frame in (("KitBag", 1), ("Bombs", 0), ("Food", 9), ("Wood", 4), ("Gold", 7), ("Stone", 5))]
    # A blast's crater: the dark fresh pit fades into the settled one, so the one changing
    # colour makes the transformation's single end event. A bomb's crater covers 2 x 2 cells, a
    # demolished building's 4 x 3 (a fisher's or a boat station's falls to one side).
    def crater(template, columns, rows, **values):
        return [variant("Obstacle", "Crater", template,
                        [sprite("Base", "crater", Color={"R": "60", "G": "40", "B": "30"})],
                        Grid=footprint(columns, rows), Hoverable=False, Selectable=False, TransformTo="1",
                        InterpolateTransform=True, **values),
                variant("Obstacle", "CraterMade", template,
                        [sprite("Base", "crater"), sprite("Smoke", "bar_back", 4, -8, AnimGroupId="MADE")],
                        Grid=footprint(columns, rows), Hoverable=False, Selectable=False, **values)]

    # The mail, where the hint bird lands and sings.
    mail = variant("Building", "Mail", "Mail", [sprite("Base", "mail")], extra=[sound("BirdSound", "a_bird_song")],
                   Grid=footprint(2, 2), Hoverable=False, Selectable=False)
    # The level's NPC: its one named part changes colour as it turns into its second form, so
    # the change reports its end once.
    npc = [variant("GridObject", "NPC", "Npc", [sprite("Body", "npc")], Grid="0,0,0", TransformTo="1",
                   InterpolateTransform=True, InterpolateDuration=1, Hoverable=False, Selectable=False),
           variant("GridObject", "NPCChanged", "Npc", [sprite("Body", "npc", Color={"R": "120", "G": "200", "B": "120"})],
                   Grid="0,0,0", Hoverable=False, Selectable=False)]

    def altar(template, picture):
        return variant("GridObject", template, template,
                       [sprite("Active", picture, AnimGroupId="ACTIVE"),
                        sprite("Inactive", picture, frame=1, AnimGroupId="INACTIVE", Visible=False)],
                       Grid=footprint(2, 2), InternalTimeout=30, UnitAction="Action")

    # A secret shows a "?" in its tooltip; the legate's tooltip has the empty background.
    secret = variant("GridObject", "Secret1", "Secret1", [sprite("Base", "secret")], {"Produces": {"Money": 1}},
                     Grid=footprint(2, 2), UnitAction="Dig", TransformTo="", Score=5)
    legate = variant("GridObject", "Legate_Idle", "Legate_Idle", [sprite("Base", "bird")], Grid="0,0,1",
                     Selectable=False)
    # The fisher facing right falls to the left when blown up.
    fisher = building("Fisher", "fisher", "Food", "FisherProduct")
    fisher += [dict(fisher[4], Name="Built_right"), product("Fisher", "FisherProduct", "Food", 9)]
    boat_stations = [boat_station("Boatstation", UnitAction="Repair", ActionTimeout=3, TransformTo="Built"),
                     built_station, dict(built_station, Name="Built_2")]
    # The key lies on a cell workers walk on, so they pick it up from that cell.
    key = variant("GridObject", "Key", "Key", [sprite("Base", "key")], Grid="0,0,1", ApproachCells="0,0,1",
                  UnitAction="Action", TransformTo="")
    door = [variant("Obstacle", "Door_close", "StoneDoor", [sprite("Base", "stonedoor")], Grid=footprint(2, 2),
                    UnitAction="Action", TransformTo="Door_open"),
            variant("Obstacle", "Door_open", "StoneDoor", [sprite("Base", "stonedoor", frame=1)], Grid=footprint(2, 2),
                    Hoverable=False, Selectable=False)]

    # A plot becomes its construction stage when the worker arrives, and the stage the building,
    # which offers no order and so no tooltip.
    # The build hint's "Blink" shows the green ring under the plot for a moment.
    blink = sprite("Blink", "plot_hint", -16, 16, AnimGroupId="Blink", Visible=False, Animate=True,
                   RepeatAnimMin=4, RepeatAnimMax=4)
    plot = [variant("Obstacle", "NotBuilt_x", "HousePlot", [sprite("Base", "houseplot"), blink], Grid=footprint(2, 2),
                    UnitAction="Build", TransformTo="Building_x"),
            variant("Obstacle", "Building_x", "HousePlot",
                    [sprite("Base", "houseplot", frame=1), sprite("BarBack", "bar_back", 0, -28),
                     sprite("BarFront", "bar_front", 0, -28)],
                    Grid=footprint(2, 2), UnitAction="Build", ActionTimeout=3, TransformTo="Built_x"),
            variant("Building", "Built_x", "HousePlot", [sprite("Base", "houseplot", frame=2)], Grid=footprint(2, 2),
                    Hoverable=False, Selectable=False, Score=5)]
    # Each flood stage blocked gives way to the next, which the worker takes on at once.
    flood = [variant("Obstacle", "Flood_%d" % stage, "Flood", [sprite("Base", "pit", frame=stage - 1)],
                     Grid=footprint(2, 2), UnitAction="BlockWater", TransformTo="Flood_%d" % (stage + 1) if stage < 3 else "")
             for stage in (1, 2, 3)]

    # A bonus pick-up names its bonus by its actor name; the clock shows the tutorial's frosty clock.
    def bonus(name, picture="bonus_altar", **values):
        return variant("GridObject", name, "Bonus",
                       [sprite("Base", picture), sprite("BarBack", "bar_back", 0, -28),
                        sprite("BarFront", "bar_front", 0, -28)],
                       Grid=footprint(2, 2), UnitAction="Action", **values)

    bonuses = [bonus(name, InternalTimeout=10, TransformTo="") for name in ("Boots", "Bag", "Hammer", "Axe")]
    bonuses.append(bonus("Clock", "bonus_clock", TransformTo="nothing"))

    return {"camp": ("Camp", camps), "storehouse": ("Storehouse", storehouses), "tree": ("Tree", tree),
            "bush": ("Bush", bush), "rope": ("Rope", [rope, rope_thrown]), "stone": ("Stone", [stone]), "rock": ("Rock", rock),
            "lever": ("Lever", lever), "gate": ("Gate", [gate]),
            "bypassroad": ("BypassRoad", [bypass]), "slot": ("Slot", [slot]),
            "farm": ("Farm", [*building("Farm", "farm", "Food", "FarmProduct"), producer("Farm", "farm", "FarmProduct", produces={"Food": 2}),
                              producer("Farm", "farm", "Bonus/Clock", "Built_Clock", 15),
                              product("Farm", "FarmProduct", "Food", 9)]),
            "bonus": ("Bonus", bonuses), "comet": ("COMET", [comet]),
            **{file: (kind, variants) for kind, (file, variants) in bonus_houses.items()},
            "sawmill": ("Sawmill", [*building("Sawmill", "sawmill", "Wood", "SawmillProduct"),
                                    product("Sawmill", "SawmillProduct", "Wood", 4)]),
            "tavern": ("Tavern", [tavern]), "market": ("Market", market), "slotstore": ("SlotStore", [store_slot]),
            "boatstation_baloon": ("Boatstation_baloon", [station]), "baloon": ("Baloon", [balloon]),
            "boat": ("Boat", [boat]), "boat_flag": ("Boat_flag", [boat_flag]),
            "boatstation": ("Boatstation", boat_stations),
            "bird": ("Bird", [bird]), "bomb": ("Bomb", [bomb]),
            "fishes": ("Fishes", [fishes]), "geyser": ("Geyser", [geyser]), "npc": ("Npc", npc),
            "mail": ("Mail", [mail]),
            "resource": ("Resource", resource), "crater_big": ("Crater_Big", crater("Crater_Big", 2, 2)),
            "mana_altar": ("Mana_altar", [altar("Mana_altar", "mana_altar")]),
            "bonus_altar": ("Bonus_altar", [altar("Bonus_altar", "bonus_altar")]),
            "houseplot": ("HousePlot", plot), "flood": ("Flood", flood),
            "fog_altar": ("Fog_altar", [altar("Fog_altar", "bonus_altar")]),
            "water_altar": ("Water_altar", [altar("Water_altar", "mana_altar")]),
            "secret1": ("Secret1", [secret]), "legate_idle": ("Legate_Idle", [legate]),
            "fisher": ("Fisher", fisher), "key": ("Key", [key]), "stonedoor": ("StoneDoor", door),
            **{name.lower(): (name, crater(name, 4, 3, HitBox=box(0, 0, 64, 48)))
               for name in ("Crater_Big_Building", "Crater_Big_Building_left", "Crater_Big_Building_right")}}


def generate(root):
    for file, (name, variants) in templates().items():
        document = {"@type": "Actor", "Name": name, "Children": variants}
        toolkit.write_text(root / TEMPLATES / (file + ".json"), json.dumps(document, indent=2) + "\n")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

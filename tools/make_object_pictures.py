#!/usr/bin/env python3
"""Draws the map objects' pictures into assets/res/images/objects/ through the shared style of
drawing.py: per picture a sheet of frames (columns in a row, a row per sequence). The resource
manifest names them IMG_ + the name in capitals. Frame sizes, counts and order are what the
templates and the game's code pick frames by."""
import math

import drawing
import toolkit
from icons import (arrow_shape, bag, bomb_icon, food_icon, frosty_clock_icon, key_icon, money_icon, resource_icon,
                   stones_icon, wood_icon)
from drawing import grey, light, shade

OBJECTS = "assets/res/images/objects"


# --- nature ---------------------------------------------------------------------------------

def fir_layer(pen, cx, top, bottom, half_width, tone="leaf"):
    """One layer of a fir's branches: a drooping triangle, shaded on its right."""
    pen.shape([(cx, top), (cx + half_width, bottom - 1), (cx + half_width * 0.4, bottom),
               (cx - half_width * 0.4, bottom), (cx - half_width, bottom - 1)], tone)
    pen.facet([(cx + 0.5, top + 1.5), (cx + half_width - 1, bottom - 1.2), (cx + half_width * 0.4, bottom - 0.5),
               (cx + 0.5, bottom - 0.5)], tone, "shade")
    pen.thin([(cx - 1, top + 2), (cx - half_width * 0.55, bottom - 2)], light(tone))


def tree(sheet):
    """A fir: its trunk and lowest branches; the layers above are the pieces that sway."""
    pen = sheet.frame()
    pen.ground_shadow(16, 44, 13, 3.5)
    pen.shape([(14, 46), (14.5, 34), (17.5, 34), (18, 46)], "bark")
    fir_layer(pen, 16, 22, 40, 14)


def tree_part(sheet):
    """The fir's layers that bend in the wind, bottom (Base_0) to the tip (Base_3); each stands
    ten pixels above the one before it."""
    for index, pen in sheet.frames():
        fir_layer(pen, 8, 1 + index, 15, 7.5 - index)


def stump(sheet):
    pen = sheet.frame()
    pen.ground_shadow(16, 13, 12, 2.5)
    pen.shape([(9, 12), (10, 5), (22, 5), (23, 12)], "bark")
    pen.facet([(18, 6), (22, 6), (22.5, 11.5), (19, 11.5)], "bark", "shade")
    pen.ellipse(16, 5, 6, 2.5, "plank")
    pen.ellipse(16, 5, 3, 1.2, "wood", outline=False)
    pen.line([(23, 11), (27, 13)], "bark", 1.5)


def bush(sheet):
    for index, pen in sheet.frames():
        pen.ground_shadow(16, 28, 13, 3)
        tone = "leaf" if index == 0 else "leaf_dark"
        pen.ball(9, 19, 8, 8, tone)
        pen.ball(23, 19, 8, 8, tone)
        pen.ball(16, 13, 9, 9, tone)
        if index == 0:
            for x, y in [(9, 17), (15, 10), (21, 14), (12, 22), (23, 21), (18, 18)]:
                pen.ellipse(x, y, 2, 2, "berry")
                pen.dot(x - 0.7, y - 0.7, 0.6, "white")
        else:
            for x, y in [(11, 18), (20, 12), (22, 21)]:
                pen.thin([(x, y), (x + 1.5, y - 1.5)], "bark")


def stone(sheet):
    pen = sheet.frame()
    pen.ground_shadow(16, 27, 14, 3.5)
    pen.ball(10, 21, 8, 6, "stone")
    pen.ball(22, 22, 7, 5.5, "rock")
    pen.ball(16, 14, 7, 6, "stone")


def rock(sheet):
    whole, broken = sheet.frame(0), sheet.frame(1)
    whole.ground_shadow(16, 28, 15, 3.5)
    whole.shape([(3, 27), (5, 13), (12, 5), (22, 4), (29, 12), (30, 27)], "rock")
    whole.facet([(22, 5), (28.5, 12), (29.5, 26.5), (20, 26.5), (21, 14)], "rock", "shade")
    whole.facet([(6, 13), (12, 6), (17, 6), (11, 14)], "rock", "light")
    whole.thin([(14, 16), (18, 21), (16, 25)], shade("rock"))
    broken.ground_shadow(16, 28, 14, 3)
    for points in ([(3, 27), (5, 19), (12, 17), (14, 27)], [(16, 27), (17, 18), (24, 15), (30, 27)],
                   [(9, 16), (13, 10), (19, 11), (17, 16)]):
        broken.shape(points, "rock")
    broken.facet([(24, 16), (29.5, 26.5), (22, 26.5)], "rock", "shade")
    for x, y in [(6, 29), (26, 29), (15, 29)]:
        broken.ellipse(x, y, 1.5, 1, "stone")


def pit(sheet):
    """A hole in the road, its frames the ways it can be: blocked, no worker free, open to dig;
    the flood stages show the same frames filling with water."""
    for index, pen in sheet.frames():
        pen.ellipse(16, 18, 14, 10, "earth")
        pen.ellipse(16, 19, 10, 7, "soil", outline=False)
        water = [0.0, 0.5, 1.0][index]
        if water:
            pen.ellipse(16, 20, 10 * water + 1, 6 * water + 0.5, "water", outline=False)
            pen.thin([(12, 20), (16, 19), (20, 20)], "foam")
        for x in (4, 28):
            pen.line([(x, 16), (x, 8)], "wood", 1.5)
        pen.thin([(4, 9), (28, 9)], "red" if index == 0 else "yellow" if index == 1 else "white", 1.5)


def spot(sheet):
    pen = sheet.frame()
    pen.ellipse(8, 10, 6, 3.5, "thatch")
    pen.ellipse(8, 8, 3.5, 2.5, light("thatch"))
    pen.dot(7, 7, 1, "white")


def rope(sheet):
    """A rope across a gap: a post at either end and the sagging rope between them."""
    pen = sheet.frame()
    for x in (4, 60):
        pen.ground_shadow(x, 14, 4, 1.5)
        pen.line([(x, 14), (x, 3)], "wood", 2)
    rope_points = [(4 + 56 * t / 12, 5 + 5 * math.sin(math.pi * t / 12)) for t in range(13)]
    pen.line(rope_points, "rope", 1.5)
    for x, y in rope_points[1:-1:2]:
        pen.thin([(x - 1, y - 1), (x + 1, y + 1)], shade("rope"))


def selection(sheet):
    """The ring under a hovered object, coloured by the verdict: refused, neutral, possible."""
    for index, pen in sheet.frames():
        ring = ["red", "grey", "green"][index]
        pen.flat("ellipse 32,12 29,9 0,360", "none")
        pen.thin([(32 + 29 * math.cos(a / 20 * math.pi), 12 + 9 * math.sin(a / 20 * math.pi))
                  for a in range(41)], ring, 2.5)
        pen.thin([(32 + 26 * math.cos(a / 20 * math.pi), 12 + 7 * math.sin(a / 20 * math.pi))
                  for a in range(21, 40)], light(ring), 1)


def lever(sheet):
    for index, pen in sheet.frames():
        pen.ground_shadow(16, 27, 12, 3)
        pen.block(7, 20, 25, 28, "stone")
        tip = (9, 6) if index == 0 else (25, 16)
        pen.line([(16, 21), tip], "metal", 2.5)
        pen.ball(tip[0], tip[1], 3, 3, "red")


def gate(sheet):
    for index, pen in sheet.frames():
        pen.ground_shadow(16, 29, 15, 2.5)
        for x in (2, 27):
            pen.block(x, 4, x + 4, 29, "stone")
        if index == 0:
            pen.block(6, 7, 27, 27, "wood")
            for x in (11, 16, 21):
                pen.thin([(x, 8), (x, 26)], shade("wood"))
            pen.line([(7, 12), (26, 12)], "iron", 1.5)
            pen.line([(7, 22), (26, 22)], "iron", 1.5)
        else:
            pen.shape([(6, 7), (9, 9), (9, 27), (6, 27)], "wood")
            pen.shape([(27, 7), (24, 9), (24, 27), (27, 27)], "wood")


# --- buildings ------------------------------------------------------------------------------

def tent(pen, x, y, width, height, cloth):
    """A tent standing on (x, y), its point up."""
    half = width / 2
    pen.shape([(x - half, y), (x, y - height), (x + half, y)], cloth)
    pen.facet([(x, y - height + 1), (x + half - 1, y - 0.5), (x, y - 0.5)], cloth, "shade")
    pen.shape([(x - 2.5, y), (x, y - height * 0.45), (x + 2.5, y)], shade(shade(cloth)))


def fire(pen, x, y, size):
    pen.line([(x - size, y + 1), (x + size, y - 1)], "bark", 1.5)
    pen.line([(x - size, y - 1), (x + size, y + 1)], "bark", 1.5)
    pen.shape([(x - size * 0.8, y), (x - size * 0.3, y - size * 1.4), (x, y - size * 0.7),
               (x + size * 0.4, y - size * 1.8), (x + size * 0.8, y)], "fire")
    pen.shape([(x - size * 0.4, y), (x, y - size), (x + size * 0.4, y)], "flame", outline=False)


def camp(sheet):
    """The camp on its 4 x 6 cell plot: tents and their fire in a yard behind a palisade (of
    level 2, a larger tent and a flag), its gate open on the cell 32 px right of and 80 px below
    its corner, the camp's entrance, where its workers step out and in."""
    for index, pen in sheet.frames():
        pen.ground_shadow(32, 91, 31, 5)
        pen.block(4, 30, 60, 92, "soil")
        for x in range(3, 61, 5):
            pen.block(x, 24, x + 4, 34, "wood", edge=1)
        tent(pen, 17, 60, 24, 26, "canvas")
        tent(pen, 46, 58, 26, 28 if index else 22, "canvas" if index == 0 else "shirt")
        if index:
            pen.line([(56, 40), (56, 10)], "bark", 1.5)
            pen.shape([(56, 10), (63, 13), (56, 16)], "red")
        fire(pen, 13, 70, 4)
        for x in (3, 57):
            pen.block(x, 30, x + 4, 92, "wood", edge=1)
        for x in (*range(3, 24, 5), *range(56, 61, 5)):
            pen.block(x, 74, x + 4, 92, "wood", edge=1)
        # The gate: its dark opening between two posts under a lintel.
        pen.block(28, 60, 52, 93, "black", edge=1)
        pen.block(30, 63, 50, 93, shade(shade("soil")), edge=1)
        for x in (23, 52):
            pen.block(x, 56, x + 5, 93, "bark", edge=1)
        pen.block(22, 54, 58, 60, "bark", edge=1)


def house(pen, wall, roof, chimney=False, door="bark"):
    """A house on its 4 x 3 cell plot: walls, a gable roof and a door."""
    pen.ground_shadow(32, 43, 30, 5)
    pen.block(8, 22, 56, 44, wall)
    pen.shape([(3, 24), (18, 6), (46, 6), (61, 24)], roof)
    pen.facet([(32, 7), (46, 7), (60, 23), (32, 23)], roof, "shade")
    pen.facet([(18.5, 7), (32, 7), (30, 9), (18, 9)], roof, "light")
    if chimney:
        pen.block(44, 2, 50, 12, "stone")
    pen.block(28, 31, 36, 44, door)
    pen.block(13, 28, 21, 35, "sky")
    pen.block(43, 28, 51, 35, "sky")


def scaffold(pen, wall):
    """A house under construction: a foundation, the first rows of wall and poles."""
    pen.ground_shadow(32, 43, 30, 5)
    pen.block(6, 36, 58, 44, "stone")
    pen.block(10, 28, 30, 37, wall)
    for x in (8, 32, 56):
        pen.line([(x, 40), (x, 10)], "wood", 1.5)
    pen.line([(8, 14), (56, 14)], "wood", 1.5)
    pen.line([(8, 26), (56, 26)], "wood", 1.5)
    pen.line([(34, 26), (54, 14)], "wood", 1)
    for x in (40, 44):
        pen.block(x, 38, x + 8, 42, "plank", edge=1)


def crate(pen, x, y, size):
    pen.block(x, y, x + size, y + size, "plank")
    pen.thin([(x + 1, y + 1), (x + size - 1, y + size - 1)], shade("plank"))


def storehouse(sheet):
    """A long barn on its 10 x 5 cell plot (wooden, then of stone), its wide door open on the
    cell 128 px right of its corner on the front row, where its workers step out and in."""
    for index, pen in sheet.frames():
        wall, roof = ("wood", "thatch") if index == 0 else ("stone", "roof")
        pen.ground_shadow(80, 74, 76, 6)
        pen.block(8, 32, 152, 78, wall)
        for y in (44, 56, 68):
            pen.thin([(10, y), (122, y)], shade(wall))
        pen.shape([(2, 34), (22, 4), (138, 4), (158, 34)], roof)
        pen.facet([(80, 5), (138, 5), (157, 33), (80, 33)], roof, "shade")
        pen.facet([(22.5, 5), (80, 5), (78, 8), (21, 8)], roof, "light")
        # The dark doorway, its two leaves swung open against the wall either side.
        pen.block(125, 44, 147, 78, "black", edge=1)
        pen.block(127, 47, 145, 78, "soil", edge=1)
        for x in (118, 147):
            pen.block(x, 45, x + 7, 78, "bark", edge=1)
        pen.block(123, 40, 149, 45, "bark", edge=1)
        for x in (28, 64, 100):
            pen.block(x, 46, x + 12, 56, "sky")
            pen.thin([(x + 6, 46), (x + 6, 56)], shade(wall))
        # Its stock stacked by the wall.
        for x in (12, 24):
            crate(pen, x, 66, 11)
        crate(pen, 18, 56, 10)
        for x in (84, 94):
            pen.ball(x, 72, 5, 5, "canvas")
        if index:
            crate(pen, 104, 66, 11)


def tavern(sheet):
    pen = sheet.frame()
    house(pen, "plank", "roof", chimney=True)
    pen.line([(58, 24), (58, 16)], "iron", 1)
    pen.block(53, 16, 63, 25, "paper", edge=1)
    pen.block(56, 18, 60, 23, "gold", edge=1)  # a mug on the sign


def market(sheet):
    """Not built (a stack of planks on the staked plot), built (a stall under a striped awning)."""
    plot, built = sheet.frame(0), sheet.frame(1)
    staked_plot(plot, 64, 48)
    for y in (32, 36):
        plot.block(18, y, 46, y + 4, "plank", edge=1)
    built.ground_shadow(32, 43, 30, 5)
    built.block(8, 28, 56, 44, "wood")
    built.block(10, 28, 54, 32, "plank", edge=1)
    for x in (8, 56):
        built.line([(x, 44), (x, 12)], "bark", 2)
    stripes = 6
    for k in range(stripes):
        x0, x1 = 4 + 56 * k / stripes, 4 + 56 * (k + 1) / stripes
        built.shape([(x0, 18), (x0 + 2, 8), (x1 + 2, 8), (x1, 18)], "red" if k % 2 == 0 else "white")
    for x, tone in ((18, "berry"), (28, "bread"), (38, "gold"), (48, "leaf")):
        built.ball(x, 26, 3.5, 3, tone)


def staked_plot(pen, width, height):
    """A staked-out plot: stakes at the corners and a cord around bare ground."""
    pen.rect(3, 3 + height // 4, width - 4, height - 4, "earth")
    pen.rect(6, 6 + height // 4, width - 7, height - 7, "soil", outline=False)
    corners = [(4, 4 + height // 4), (width - 5, 4 + height // 4), (width - 5, height - 5), (4, height - 5)]
    pen.thin(corners + corners[:1], "paper", 1)
    for x, y in corners:
        pen.line([(x, y), (x, y - 5)], "wood", 1.5)


def slot(sheet):
    staked_plot(sheet.frame(), 32, 32)


def building_kind(sheet, wall, roof, sign, chimney=False):
    """A house kind's two looks: under construction, and built with the sign of its trade."""
    scaffold(sheet.frame(0), wall)
    pen = sheet.frame(1)
    house(pen, wall, roof, chimney)
    pen.ellipse(32, 17, 7, 6, "paper")
    sign(pen, 32, 17)


def farm(sheet):
    building_kind(sheet, "plank", "thatch", lambda pen, x, y: pen.shape(
        [(x - 1, y + 4), (x - 3, y - 3), (x, y - 5), (x + 3, y - 3), (x + 1, y + 4)], "thatch"))


def sawmill(sheet):
    def saw(pen, x, y):
        pen.shape([(x - 5, y - 1), (x + 5, y - 1), (x + 5, y + 2), (x - 5, y + 2)], "metal")
        pen.thin([(x - 4, y + 3), (x - 3, y + 2), (x - 2, y + 3), (x - 1, y + 2), (x, y + 3), (x + 1, y + 2),
                  (x + 2, y + 3), (x + 3, y + 2)], "iron")
    building_kind(sheet, "wood", "roof", saw)


def shoemaker(sheet):
    building_kind(sheet, "plank", "purple", lambda pen, x, y: pen.shape(
        [(x - 3, y - 4), (x, y - 4), (x, y + 1), (x + 5, y + 2), (x + 5, y + 4), (x - 3, y + 4)], "bark"))


def workshop(sheet):
    def axe(pen, x, y):
        pen.line([(x - 4, y + 4), (x + 3, y - 3)], "wood", 1.5)
        pen.shape([(x + 1, y - 5), (x + 5, y - 3), (x + 3, y + 1)], "metal")
    building_kind(sheet, "stone", "blue", axe)


def blacksmith(sheet):
    def hammer(pen, x, y):
        pen.line([(x - 3, y + 4), (x + 2, y - 2)], "wood", 1.5)
        pen.block(x - 1, y - 5, x + 5, y - 1, "iron", edge=1)
    building_kind(sheet, "stone", "iron", hammer, chimney=True)


def baghouse(sheet):
    building_kind(sheet, "plank", "green", lambda pen, x, y: bag(pen, x, y + 1, 4))


def fisher(sheet):
    def fish(pen, x, y):
        pen.ellipse(x - 1, y, 4, 2.5, "blue")
        pen.shape([(x + 2, y), (x + 5, y - 3), (x + 5, y + 3)], "blue")
    building_kind(sheet, "wood", "blue", fish)


def boatstation(sheet):
    """A jetty with a mooring post and a flag, on its 2 x 2 cells."""
    pen = sheet.frame()
    pen.ground_shadow(16, 28, 14, 3)
    pen.block(3, 16, 29, 28, "plank")
    for x in (8, 14, 20, 26):
        pen.thin([(x, 17), (x, 27)], shade("plank"))
    pen.line([(6, 18), (6, 4)], "bark", 1.5)
    pen.shape([(6, 4), (14, 7), (6, 10)], "blue")
    pen.ball(25, 14, 3, 3, "bark")


def boat_flag(sheet):
    """The crossing's flag: a pennant on a pole, its foot on its cell at the bottom."""
    pen = sheet.frame()
    pen.ground_shadow(6, 29, 4, 1.5)
    pen.line([(6, 29), (6, 5)], "bark", 1.5)
    pen.shape([(6, 4), (15, 8), (6, 12)], "blue")


def balloon_station(sheet):
    """A mast with a basket platform and the balloon's mooring lines."""
    pen = sheet.frame()
    pen.ground_shadow(32, 43, 28, 5)
    pen.block(10, 34, 54, 44, "plank")
    for x in (14, 50):
        pen.line([(x, 36), (x, 6)], "bark", 2)
    pen.line([(14, 8), (50, 8)], "wood", 1.5)
    pen.thin([(14, 10), (32, 30), (50, 10)], "rope")
    pen.ball(32, 20, 8, 8, "red")
    pen.block(28, 28, 36, 34, "thatch", edge=1)


def boat(sheet):
    pen = sheet.frame()
    pen.ellipse(16, 25, 14, 3, "#2C6EAA", outline=False)
    pen.shape([(3, 18), (29, 18), (25, 26), (7, 26)], "wood")
    pen.facet([(5, 20), (27, 20), (25, 25.5), (7, 25.5)], "wood", "shade")
    pen.line([(9, 17), (23, 17)], "plank", 1.5)
    pen.line([(20, 18), (27, 10)], "bark", 1.2)


def balloon(sheet):
    pen = sheet.frame()
    pen.ground_shadow(16, 30, 8, 2)
    pen.ball(16, 11, 10, 10, "red")
    for x in (10, 16, 22):
        pen.thin([(x, 2 + abs(x - 16) / 2), (x, 19 - abs(x - 16) / 3)], shade("red"))
    pen.thin([(9, 17), (13, 24)], "rope")
    pen.thin([(23, 17), (19, 24)], "rope")
    pen.block(12, 23, 20, 28, "thatch", edge=1)


def house_plot(sheet):
    """A small house's plot, its construction stage and the house built, on 2 x 2 cells."""
    staked_plot(sheet.frame(0), 32, 32)
    stage = sheet.frame(1)
    stage.ground_shadow(16, 29, 14, 3)
    stage.block(4, 22, 28, 29, "stone")
    for x in (5, 27):
        stage.line([(x, 26), (x, 6)], "wood", 1.5)
    stage.line([(5, 10), (27, 10)], "wood", 1.5)
    stage.block(6, 17, 16, 23, "plank", edge=1)
    built = sheet.frame(2)
    built.ground_shadow(16, 29, 14, 3)
    built.block(6, 15, 26, 29, "plank")
    built.shape([(2, 16), (16, 3), (30, 16)], "roof")
    built.facet([(16, 4), (29, 15.5), (16, 15.5)], "roof", "shade")
    built.block(14, 21, 19, 29, "bark", edge=1)


def stone_door(sheet):
    """A stone door in a rock wall: shut with its keyhole, and open."""
    for index, pen in sheet.frames():
        pen.ground_shadow(16, 29, 15, 2.5)
        pen.shape([(2, 29), (2, 8), (8, 2), (24, 2), (30, 8), (30, 29)], "rock")
        pen.facet([(24, 3), (29.5, 8), (29.5, 28.5), (24, 28.5)], "rock", "shade")
        if index == 0:
            pen.block(9, 9, 23, 29, "stone")
            pen.dot(16, 18, 1.8, "iron")
            pen.shape([(15, 18), (17, 18), (17.5, 23), (14.5, 23)], "iron", outline=False)
        else:
            pen.rect(9, 9, 23, 29, "#1E1812")


def key(sheet):
    pen = sheet.frame()
    pen.ground_shadow(8, 13, 6, 1.5)
    key_icon(pen, 8, 8, 6)


def secret(sheet):
    """A mound of fresh earth with something glinting in it."""
    pen = sheet.frame()
    pen.ground_shadow(16, 26, 13, 3)
    pen.ball(16, 21, 12, 6, "earth")
    pen.ball(20, 19, 2.5, 2, "gold")
    pen.dot(19, 18, 0.8, "white")
    for x, y in [(8, 26), (25, 25)]:
        pen.ball(x, y, 2, 1.5, "stone")


def crater(sheet):
    pen = sheet.frame()
    pen.ellipse(16, 18, 15, 11, "soil")
    pen.ellipse(16, 19, 11, 7, "#2A2018", outline=False)
    for x, y in [(3, 12), (29, 14), (6, 27), (27, 26)]:
        pen.ball(x, y, 2, 1.5, "rock")


def face(sheet):
    """The camp's five inhabitants, told apart by their hair."""
    for index, pen in sheet.frames():
        hair = ["bark", "gold", "black", "red", "grey"][index]
        pen.ball(6, 6.5, 4.5, 4.5, "skin")
        pen.shape([(1.8, 6), (2.5, 2.5), (6, 1.2), (9.5, 2.5), (10.2, 6), (8, 4), (4, 4)], hair)
        pen.dot(4.5, 7, 0.7, "black")
        pen.dot(7.5, 7, 0.7, "black")
        pen.thin([(4.5, 9), (6, 9.8), (7.5, 9)], shade("skin"))


# --- icons and marks ---------------------------------------------------------------------------

def res_icon(sheet):
    for index, pen in sheet.frames():
        resource_icon(pen, index, 8, 8.5, 6)


def arrow(sheet):
    """Frames 0 to 2: the arrow over a pit that cannot be reached, that waits for a free worker,
    and that can be dug; the tutorial shows frame 0 pointing down and frame 1 pointing up."""
    for index, pen in sheet.frames():
        arrow_shape(pen, 8, 7, 7, index != 1, ["red", "yellow", "green"][index])


def building_button(sheet):
    for index, pen in sheet.frames():
        face = ["wood", light("wood"), grey("wood")][index]
        pen.ball(12, 12, 11, 11, face)


def offer_icon(pen, kind):
    """The offer over a building: 0 and 1 a call for attention (plain, lit), 2 build, 3 work,
    4 upgrade, 5 blow up, 6 the tavern's drink, 7 trade."""
    if kind in (0, 1):
        mark = "yellow" if kind == 0 else "flame"
        pen.block(6.5, 2, 9.5, 10, mark, edge=1)
        pen.block(6.5, 12, 9.5, 14.5, mark, edge=1)
    elif kind == 2:
        pen.line([(3, 13), (10, 6)], "wood", 2)
        pen.block(8, 2, 14, 7, "metal", edge=1)
    elif kind == 3:
        pen.ball(8, 8, 6, 6, "metal")
        pen.ellipse(8, 8, 2, 2, "iron")
    elif kind == 4:
        arrow_shape(pen, 8, 8, 6.5, False, "green")
    elif kind == 5:
        bomb_icon(pen, 7.5, 9, 6)
    elif kind == 6:
        pen.block(4, 5, 11, 14, "gold", edge=1)
        pen.line([(11, 7), (14, 8), (14, 11), (11, 12)], "gold", 1.2)
        pen.rect(4, 3, 11, 5, "white")
    else:
        money_icon(pen, 8, 8.5, 6)


def building_icon(sheet):
    """Frames 0 to 7 the offers, 8 to 15 the same offers greyed out: not available now."""
    for index, pen in sheet.frames():
        offer_icon(pen, index % 8)
        if index >= 8:
            pen.ellipse(8, 8, 8, 8, "#9A9A9AB0", outline=False)


def big_icon(sheet):
    """A building kind's icon per sequence, idle and lit: 0 demolition, 1 gold mine, 2 sawmill,
    3 farm, 4 stone pit, 5 blacksmith, 6 market, 7 shoemaker, 8 storehouse, 9 workshop,
    10 tavern, 11 boat station, 12 balloon station, 13 bag house."""
    symbols = [
        lambda p: bomb_icon(p, 12, 13, 8),
        lambda p: (stones_icon(p, 10, 14, 7), money_icon(p, 15, 9, 5)),
        lambda p: wood_icon(p, 12, 12, 8),
        lambda p: food_icon(p, 12, 12, 8),
        lambda p: stones_icon(p, 12, 12, 8),
        lambda p: (p.line([(6, 18), (13, 10)], "wood", 2), p.block(11, 5, 19, 11, "iron", edge=1)),
        lambda p: money_icon(p, 12, 12, 8),
        lambda p: p.shape([(7, 6), (12, 6), (12, 13), (19, 14), (19, 18), (7, 18)], "bark"),
        lambda p: (p.block(6, 10, 18, 19, "wood"), p.shape([(4, 11), (12, 4), (20, 11)], "thatch")),
        lambda p: (p.line([(6, 18), (15, 9)], "wood", 2), p.shape([(12, 6), (18, 8), (15, 13)], "metal")),
        lambda p: (p.block(7, 8, 16, 19, "gold"), p.line([(16, 10), (19, 12), (19, 15), (16, 17)], "gold", 1.5),
                   p.rect(7, 6, 16, 8, "white")),
        lambda p: (p.shape([(4, 13), (20, 13), (17, 19), (7, 19)], "wood"), p.line([(12, 13), (12, 4)], "bark", 1.5),
                   p.shape([(12, 4), (18, 8), (12, 11)], "blue")),
        lambda p: (p.ball(12, 9, 7, 7, "red"), p.block(9, 16, 15, 20, "thatch", edge=1)),
        lambda p: bag(p, 12, 12, 7),
    ]
    for row, symbol in enumerate(symbols):
        for column in range(2):
            pen = sheet.frame(column, row)
            pen.ball(12, 12, 11.5, 11.5, "paper" if column == 0 else "glow")
            symbol(pen)


def mail(sheet):
    pen = sheet.frame()
    pen.ground_shadow(16, 29, 9, 2.5)
    pen.line([(16, 29), (16, 16)], "bark", 2.5)
    pen.shape([(6, 17), (6, 9), (9, 5), (23, 5), (26, 9), (26, 17)], "red")
    pen.facet([(21, 6), (25.5, 9), (25.5, 16.5), (21, 16.5)], "red", "shade")
    pen.rect(10, 9, 20, 12, "#501010")
    pen.block(8, 14, 16, 19, "paper", edge=1)
    pen.line([(26, 9), (29, 9), (29, 5)], "metal", 1)


def npc(sheet):
    """A traveller in pale clothes: the level tints it into its two forms."""
    pen = sheet.frame()
    pen.ground_shadow(8, 22, 6, 1.5)
    pen.shape([(3, 21), (4, 10), (12, 10), (13, 21)], "#E8E8E8")
    pen.facet([(9, 11), (11.5, 11), (12.5, 20.5), (9, 20.5)], "#E8E8E8", "shade")
    pen.ball(8, 6, 4, 4, "skin")
    pen.shape([(3, 5), (8, 0), (13, 5)], "#D0D0D0")
    pen.line([(14, 22), (14, 6)], "wood", 1)


def bomb(sheet):
    pen = sheet.frame()
    pen.ground_shadow(12, 21, 9, 2.5)
    bomb_icon(pen, 11, 13, 9)


def bar_back(sheet):
    """The dark back of a small progress bar, also the puff of dust after a blast."""
    pen = sheet.frame()
    pen.ball(12, 12, 10, 8, "#5A5048")
    pen.ball(8, 10, 5, 4, "#6A6058")


def bar_front(sheet):
    """A bright burst: the fill of a small progress bar, a spark and a comet's arrival."""
    pen = sheet.frame()
    star = [(12 + (11 if k % 2 == 0 else 5) * math.cos(k * math.pi / 6),
             12 + (11 if k % 2 == 0 else 5) * math.sin(k * math.pi / 6)) for k in range(12)]
    pen.shape(star, "fire")
    pen.ball(12, 12, 5, 5, "flame")


def comet_burst(sheet):
    """A comet's arrival: a spark that flares into a star and scatters into fading sparks."""
    for index, pen in sheet.frames():
        if index < 2:
            reach = 4 + 3 * index
            star = [(12 + (reach if k % 2 == 0 else reach / 2) * math.cos(k * math.pi / 6),
                     12 + (reach if k % 2 == 0 else reach / 2) * math.sin(k * math.pi / 6)) for k in range(12)]
            pen.shape(star, "fire")
            pen.ball(12, 12, 2 + index * 2, 2 + index * 2, "flame")
            continue
        reach, radius, alpha = (7.5, 2, "C0") if index == 2 else (9.5, 1.5, "60")
        for k in range(6):
            angle = k * math.pi / 3 + math.pi / 6
            pen.dot(12 + reach * math.cos(angle), 12 + reach * math.sin(angle), radius,
                    drawing.colour("flame") + alpha)


def pedestal(pen):
    """The two stone steps that altars and bonus pick-ups stand on, their top at row 13."""
    pen.ground_shadow(16, 28, 14, 3)
    pen.block(5, 18, 27, 28, "stone")
    pen.block(9, 13, 23, 19, "stone")


def altar(sheet, gem):
    """A stone altar with its gem: glowing while active, dull while not."""
    for index, pen in sheet.frames():
        pedestal(pen)
        if index == 0:
            pen.ellipse(16, 9, 8, 7, drawing.light("glow"), outline=False)
        pen.ball(16, 9, 5, 5, gem if index == 0 else drawing.grey(gem))


def bonus_clock(sheet):
    """The clock bonus waiting on its pedestal: the tutorial's frosty clock."""
    pen = sheet.frame()
    pedestal(pen)
    frosty_clock_icon(pen, 16, 10, 9.5)


# --- creatures ------------------------------------------------------------------------------

def bird_body(pen, cx, cy, scale, facing, wings_up, body, beak="yellow"):
    """A bird seen from the side, facing right (1) or left (-1)."""
    s, f = scale, facing
    wing_y = -6 * s if wings_up else 4 * s
    pen.ellipse(cx, cy, 6 * s, 3.5 * s, body)
    pen.shape([(cx - f * 5 * s, cy), (cx - f * 10 * s, cy - 2 * s), (cx - f * 10 * s, cy + 2 * s)], body)
    pen.ball(cx + f * 6 * s, cy - 2 * s, 2.8 * s, 2.8 * s, body)
    pen.shape([(cx + f * 8.5 * s, cy - 2.5 * s), (cx + f * 11 * s, cy - 1.5 * s), (cx + f * 8.5 * s, cy - 0.5 * s)],
              beak)
    pen.dot(cx + f * 6.8 * s, cy - 2.8 * s, 0.7 * s, "black")
    pen.shape([(cx - f * 2 * s, cy - 1 * s), (cx + f * 3 * s, cy - 1 * s), (cx - f * 3 * s, cy + wing_y)], shade(body))


def bird(sheet):
    """The hint bird flying in (to the right) and away (to the left)."""
    for row in range(2):
        for column in range(2):
            bird_body(sheet.frame(column, row), 12, 9, 0.9, 1 if row == 0 else -1, column == 0, "blue")


def bird_idle(sheet):
    """The hint bird sitting (Idle1) and singing with its beak open (Idle2)."""
    for row in range(2):
        for column in range(2):
            pen = sheet.frame(column, row)
            bird_body(pen, 11, 9, 0.9, 1, False, "blue")
            pen.thin([(9, 13), (9, 15)], "bark")
            pen.thin([(13, 13), (13, 15)], "bark")
            if row == 1 and column == 1:
                pen.thin([(21, 5), (23, 3)], "black")


def top_bird(pen, width, height, direction, flap, body, span, shadow=False):
    """A bird seen from above, flying along a diagonal (0 down-right, 1 down-left, 2 up-left,
    3 up-right), its wings at one of three flap positions."""
    cx, cy = width / 2, height / 2
    dx = 1 if direction in (0, 3) else -1
    dy = 1 if direction in (0, 1) else -1
    reach = span * [1.0, 0.7, 0.45][flap]
    lift = height * [0.1, 0.25, 0.35][flap]
    tip = cy - dy * lift * 0.5
    wing = [(cx - reach, tip), (cx - 2, cy - 3), (cx + 2, cy - 3), (cx + reach, tip),
            (cx + reach * 0.5, cy + 3), (cx + 2, cy + 2), (cx - 2, cy + 2), (cx - reach * 0.5, cy + 3)]
    if shadow:
        pen.shape(wing, "#20202090", outline=False)
        pen.ellipse(cx, cy, 3, 2, "#20202090", outline=False)
        return
    pen.shape(wing, body)
    pen.facet([(cx, cy), (cx + dx * reach * 0.9, cy - dy * lift * 0.4), (cx + 2 * dx, cy + 2)], body, "shade")
    pen.ellipse(cx, cy, 3.5, 2.5, body)
    pen.ball(cx + dx * 3.5, cy + dy * 2.5, 2, 2, body)
    pen.dot(cx + dx * 5.5, cy + dy * 4, 1, "yellow")


def decorative_bird(sheet, body, span, shadow=False):
    for row in range(sheet.rows):
        for column in range(sheet.columns):
            top_bird(sheet.frame(column, row), sheet.frame_width, sheet.frame_height, row, column, body, span, shadow)


def fishes(sheet):
    """Still water with a ripple, then the fish leaping out and back in."""
    for column in range(3):
        still = sheet.frame(column, 0)
        r = 4 + 2 * column
        still.thin([(12 - r, 10), (12 - r / 2, 9), (12 + r / 2, 9), (12 + r, 10)], "foam")
        jump = sheet.frame(column, 1)
        height = [4, 9, 4][column]
        angle = [-0.6, 0, 0.6][column]
        cx, cy = 12, 13 - height
        jump.ellipse(cx, cy, 5, 2.5, "#E07030")
        jump.shape([(cx - 4 * math.cos(angle), cy - 4 * math.sin(angle)),
                    (cx - 8 * math.cos(angle) - 2, cy - 8 * math.sin(angle) - 2),
                    (cx - 8 * math.cos(angle) + 2, cy - 8 * math.sin(angle) + 2)], "#E07030")
        jump.thin([(5, 14), (9, 13), (15, 13), (19, 14)], "foam")


def geyser(sheet):
    """Still, bubbling, erupting."""
    for row in range(3):
        for column in range(3):
            pen = sheet.frame(column, row)
            pen.ellipse(16, 26, 12, 5, "stone")
            pen.ellipse(16, 26, 8, 3, "water", outline=False)
            if row == 1:
                for k in range(3):
                    pen.ellipse(11 + 5 * k, 25 - ((k + column) % 3), 1.5, 1.5, "foam")
            elif row == 2:
                top = [14, 4, 9][column]
                pen.shape([(11, 26), (13, top + 6), (16, top), (19, top + 6), (21, 26)], "foam")
                pen.shape([(14, 26), (16, top + 5), (18, 26)], light("water"), outline=False)


# name: (frame width, frame height, columns, rows, draw)
PICTURES = {
    "camp": (64, 96, 2, 1, camp),                 # levels 1 and 2
    "storehouse": (160, 80, 2, 1, storehouse),    # levels 1 and 2
    "face": (12, 12, 5, 1, face),                 # the five inhabitants
    "tree": (32, 48, 1, 1, tree),
    "tree_part": (16, 16, 4, 1, tree_part),       # Base_0 to Base_3
    "stump": (32, 16, 1, 1, stump),
    "bush": (32, 32, 2, 1, bush),                 # full, picked
    "rope": (64, 16, 1, 1, rope),
    "selection": (64, 24, 3, 1, selection),       # the verdicts 0 to 2
    "stone": (32, 32, 1, 1, stone),
    "rock": (32, 32, 2, 1, rock),                 # whole, broken
    "pit": (32, 32, 3, 1, pit),                   # blocked, no worker, open; the flood stages
    "spot": (16, 16, 1, 1, spot),
    "building_icon": (16, 16, 16, 1, building_icon),  # the offers above a building
    "building_button": (24, 24, 3, 1, building_button),
    "res_icon": (16, 16, 10, 1, res_icon),        # a resource by code
    "tavern": (64, 48, 1, 1, tavern),
    "market": (64, 48, 2, 1, market),             # not built, built
    "arrow": (16, 16, 3, 1, arrow),
    "slot": (32, 32, 1, 1, slot),
    "lever": (32, 32, 2, 1, lever),               # up, pulled
    "gate": (32, 32, 2, 1, gate),                 # closed, open
    "big_icon": (24, 24, 2, 14, big_icon),        # a building kind's icon per sequence: idle, lit
    "bird": (24, 16, 2, 2, bird),                 # flying in, flying away
    "bird_idle": (24, 16, 2, 2, bird_idle),       # Idle1, Idle2
    # The decorative birds: a sequence of three flap frames per diagonal, and their shadow.
    "sh_bird_eagle": (40, 28, 3, 4, lambda sheet: decorative_bird(sheet, "bark", 19)),
    "sh_bird_seagull": (32, 20, 3, 4, lambda sheet: decorative_bird(sheet, "white", 15)),
    "sh_bird_shadow": (32, 12, 3, 4, lambda sheet: decorative_bird(sheet, "black", 15, shadow=True)),
    "fishes": (24, 16, 3, 2, fishes),             # still water, the jump
    "geyser": (32, 32, 3, 3, geyser),             # still, the bubbling, the eruption
    "npc": (16, 24, 1, 1, npc),                   # tinted by its two forms
    "mail": (32, 32, 1, 1, mail),
    "bomb": (24, 24, 1, 1, bomb),
    "bar_back": (24, 24, 1, 1, bar_back),
    "bar_front": (24, 24, 1, 1, bar_front),
    "comet_burst": (24, 24, 4, 1, comet_burst),   # flare, star, sparks, fading sparks
    "mana_altar": (32, 32, 2, 1, lambda sheet: altar(sheet, "magic")),   # ACTIVE, INACTIVE
    "bonus_altar": (32, 32, 2, 1, lambda sheet: altar(sheet, "gold")),   # ACTIVE, INACTIVE
    "bonus_clock": (32, 32, 1, 1, bonus_clock),
    # The house kinds: under construction, built.
    "farm": (64, 48, 2, 1, farm),
    "sawmill": (64, 48, 2, 1, sawmill),
    "shoemakerhouse": (64, 48, 2, 1, shoemaker),
    "workshop": (64, 48, 2, 1, workshop),
    "blacksmith": (64, 48, 2, 1, blacksmith),
    "baghouse": (64, 48, 2, 1, baghouse),
    "fisher": (64, 48, 2, 1, fisher),
    "boatstation": (32, 32, 1, 1, boatstation),
    "boat_flag": (16, 32, 1, 1, boat_flag),
    "boatstation_baloon": (64, 48, 1, 1, balloon_station),
    "boat": (32, 32, 1, 1, boat),
    "baloon": (32, 32, 1, 1, balloon),
    "houseplot": (32, 32, 3, 1, house_plot),      # plot, construction, built
    "stonedoor": (32, 32, 2, 1, stone_door),      # shut, open
    "key": (16, 16, 1, 1, key),
    "secret": (32, 32, 1, 1, secret),
    "crater": (32, 32, 1, 1, crater),
}


def _power_of_two(n):
    return n > 1 and n & (n - 1) == 0


def margin(name):
    """The clear columns either side of each frame of the picture: one where the sheet would
    measure a power of two both ways. The loader gives such a picture a texture of its own, and
    the level draws it apart from the atlas page the other objects share; nothing here wraps a
    texture, so the objects keep to that page. 0 for a picture drawn elsewhere."""
    if name not in PICTURES:
        return 0
    width, height, columns, rows, _ = PICTURES[name]
    return 1 if _power_of_two(width * columns) and _power_of_two(height * rows) else 0


def generate(root):
    out = toolkit.folder(root / OBJECTS)
    for name, (width, height, columns, rows, draw) in PICTURES.items():
        sheet = drawing.Sheet(width, height, columns, rows, margin=margin(name))
        draw(sheet)
        sheet.save(out / (name + ".png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

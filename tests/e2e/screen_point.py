#!/usr/bin/env python3
"""Prints the window point ("x y") at the centre of a named object of an interface layout, or
with "--at DX DY" the point DX, DY from the object's position (a probe inside a picture).

The layout's proxies give the positions in the 1024 x 768 design area, the templates they
refer to give the hit boxes; the root layer is centred in the logical screen (171 pixels in at
1366 wide) and the renderer scales the logical screen to the window.
Usage: screen_point.py <assets> <layout below res/json/interface/> <name> [--at DX DY]
                       [--window WIDTH HEIGHT]
"""
import argparse
import json
import os
import sys

DESIGN_WIDTH = 1024
LOGICAL_HEIGHT = 768


def logical_width(window_width, window_height):
    # The logical screen is 1366 wide on a desktop at least that wide, else 1024; always 768 high.
    return 1366 if window_width >= 1366 else 1024


def read_json(assets, path):
    # Data names are found without regard to letter case, as the game finds them.
    folder = assets
    for part in path.split("/"):
        names = {entry.lower(): entry for entry in os.listdir(folder)}
        folder = os.path.join(folder, names.get(part.lower(), part))
    with open(folder, encoding="utf-8") as file:
        return json.load(file)


def find(node, name, x=0.0, y=0.0):
    position = node.get("Position", {})
    x += float(position.get("X", 0))
    y += float(position.get("Y", 0))
    if node.get("Name") == name:
        return node, x, y
    for child in node.get("Children", []):
        found = find(child, name, x, y)
        if found:
            return found
    return None


def hit_box(assets, node):
    box = node.get("HitBox")
    reference = node.get("ExternalReference")
    if box is None and reference:
        path, child = reference.split(">")
        template = next(c for c in read_json(assets, path)["Children"] if c.get("Name") == child)
        box = template.get("HitBox")
    if box is None:
        return 0.0, 0.0
    low, high = box["Min"], box["Max"]
    return (float(low["X"]) + float(high["X"])) / 2, (float(low["Y"]) + float(high["Y"])) / 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("layout")
    parser.add_argument("name")
    parser.add_argument("--at", nargs=2, type=float)
    parser.add_argument("--window", nargs=2, type=int, default=(1366, 768))
    arguments = parser.parse_args()
    assets, layout, name = arguments.assets, arguments.layout, arguments.name
    window_width, window_height = arguments.window
    found = find(read_json(assets, "res/json/interface/" + layout), name)
    if not found:
        sys.exit(f"{layout} has no {name}")
    node, x, y = found
    dx, dy = arguments.at if arguments.at else hit_box(assets, node)
    width = logical_width(window_width, window_height)
    scale = min(window_width / width, window_height / LOGICAL_HEIGHT)
    left = (window_width - width * scale) / 2
    top = (window_height - LOGICAL_HEIGHT * scale) / 2
    offset = (width - DESIGN_WIDTH) / 2
    print(round(left + (x + dx + offset) * scale), round(top + (y + dy) * scale))


if __name__ == "__main__":
    main()

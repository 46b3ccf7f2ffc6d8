#!/usr/bin/env python3
"""Writes docs/art/contact-sheet.png: every picture the resource manifest
(assets/res/json/resources.json) names, section by section, each labelled with its id and its
columns x rows, its frames parted by thin lines so every frame shows. Pictures wider or taller
than 256 pixels are shown scaled down; the small ones twice their size, so a frame's details
can be seen. Reads the committed pictures, so run it after the scripts that draw them."""
import json
import pathlib
import tempfile

import glyphs
import toolkit

MANIFEST = "assets/res/json/resources.json"
OUTPUT = "docs/art/contact-sheet.png"
LARGEST = 256
BACKDROP = "#8FA88A"
FRAME_LINES = "#FF30FF"


def pictures(manifest):
    """(section, id, file, columns, rows) of each image entry, its id and folder as the
    section's defaults before it give them."""
    for section in manifest["ResourceSections"]:
        folder, prefix = "", ""
        for element in section["Elements"]:
            if element["@type"] == "SetDefaults":
                folder, prefix = element.get("Path", folder), element.get("IdPrefix", prefix)
            elif element["@type"] == "Image":
                yield (section["Id"], prefix + element["Id"], folder + "/" + element["Path"],
                       int(element.get("Cols", 1)), int(element.get("Rows", 1)))


def find(assets, name):
    """The picture file of a manifest path without its extension, any letter case."""
    wanted = pathlib.Path(name.lower())
    folder = assets / wanted.parent
    for extension in (".png", ".jpg", ".tga"):
        for candidate in sorted(folder.glob("*")) if folder.is_dir() else []:
            if candidate.name.lower() == wanted.name + extension:
                return candidate
    toolkit.fail("the manifest names %s, which has no picture in %s" % (name, folder))


def size(path):
    width, height = toolkit.run("identify", "-format", "%w %h", "%s[0]" % path).stdout.decode().split()
    return int(width), int(height)


def tile(source, columns, rows, out):
    """The picture on the backdrop, its frames parted by lines."""
    width, height = size(source)
    scale = min(2.0, LARGEST / max(width, height))
    shown_w, shown_h = max(1, round(width * scale)), max(1, round(height * scale))
    lines = []
    for c in range(1, columns):
        x = round(c * shown_w / columns)
        lines.append("line %d,0 %d,%d" % (x, x, shown_h))
    for r in range(1, rows):
        y = round(r * shown_h / rows)
        lines.append("line 0,%d %d,%d" % (y, shown_w, y))
    args = ["-size", "%dx%d" % (shown_w, shown_h), "xc:%s" % BACKDROP, "(", str(source),
            "-filter", "point", "-resize", "%dx%d!" % (shown_w, shown_h), ")", "-composite"]
    if lines:
        args += ["-stroke", FRAME_LINES, "-fill", "none", "-draw", " ".join(lines)]
    toolkit.convert(*args, "PNG24:%s" % out)


CELL_WIDTH = LARGEST + 16
PER_ROW = 6
PAPER = "#E8E4DA"


def labelled(picture, label, out):
    """The tile over its label, centred in a cell of the sheet's column width."""
    toolkit.convert("(", str(picture), ")", "(", "-background", PAPER, *glyphs.font(11), "-fill", "#202020",
                    "label:%s" % label, ")", "-background", PAPER, "-gravity", "center", "-append",
                    "PNG24:%s" % out)
    height = size(out)[1]
    toolkit.convert(str(out), "-background", PAPER, "-gravity", "north", "-extent",
                    "%dx%d" % (CELL_WIDTH, height + 10), "PNG24:%s" % out)


def generate(root):
    manifest = json.loads((toolkit.ROOT / MANIFEST).read_text(encoding="utf-8"))
    assets = toolkit.ROOT / "assets"
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        sections = {}
        for index, (section, ident, name, columns, rows) in enumerate(pictures(manifest)):
            raw, out = scratch / ("%03d_raw.png" % index), scratch / ("%03d.png" % index)
            tile(find(assets, name), columns, rows, raw)
            labelled(raw, "%s  %dx%d" % (ident, columns, rows), out)
            sections.setdefault(section, []).append(str(out))
        parts = []
        for section, tiles in sections.items():
            parts += ["(", "-background", PAPER, *glyphs.font(20), "-fill", "#202020", "label:%s" % section,
                      "-gravity", "west", "-extent", "%dx40" % (CELL_WIDTH * PER_ROW), ")"]
            for start in range(0, len(tiles), PER_ROW):
                parts += ["(", *tiles[start:start + PER_ROW], "-background", PAPER, "-gravity", "north", "+append",
                          ")"]
        target = root / OUTPUT
        toolkit.folder(target.parent)
        toolkit.convert(*parts, "-background", PAPER, "-gravity", "west", "-append", "+repage", "PNG24:%s" % target)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

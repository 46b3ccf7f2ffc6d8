#!/usr/bin/env python3
"""Writes the interface layouts and templates of assets/res/json/interface/ from the screen
modules of tools/interface/ (one per screen; each module's FILES names its files).

A layout is written with one child per line, a template indented, so a diff shows the entry
that changed."""
import json

import toolkit
from interface import modules

INTERFACE = "assets/res/json/interface"


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def layout_text(document):
    """The root's members one per line, its children one per line."""
    lines = []
    for key, value in document.items():
        if key == "Children":
            children = ",\n".join("    " + compact(child) for child in value)
            lines.append('  "Children": [\n%s\n  ]' % children)
        else:
            lines.append("  %s: %s" % (json.dumps(key), compact(value)))
    return "{\n" + ",\n".join(lines) + "\n}\n"


def document_text(document):
    if document.get("@type") == "Grid":
        return layout_text(document)
    return json.dumps(document, ensure_ascii=False, indent=2) + "\n"


def generate(root):
    written = {}
    for module in modules():
        for name, document in module.FILES.items():
            if name in written:
                toolkit.fail("%s is written by both %s and %s" % (name, written[name], module.__name__))
            written[name] = module.__name__
            toolkit.write_text(root / INTERFACE / name, document_text(document))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

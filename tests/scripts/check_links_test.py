#!/usr/bin/env python3
"""scripts/check-links on scratch trees: a tree whose links all resolve passes, each kind of
broken link fails with its file and line; and the project's own README and docs pass."""
import os
import subprocess
import sys
import unittest

import scratch_tree

PROJECT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
SCRIPT = os.path.join(PROJECT, "scripts/check-links")

README = """# Game

![The menu](docs/shots/menu.png)

See [the screens](docs/screens.md#the-main-menu), [the tools](tools/README.md),
[below](#where-its-files-go) and [the site](https://example.org/missing.md).
`[not a link](nowhere.md)`

```sh
echo "[nor this](nowhere.md)"
```

## Where its files go

[engine]: docs/engine.md
"""

SCREENS = """# Screens

## The main menu

Back to the [README](../README.md#game); the [engine](engine.md#sound-and-music).
"""

ENGINE = "# Engine\n\n## Sound and music\n\n## Sound and music\n\nSee [the second](#sound-and-music-1).\n"

CLEAN_TREE = {
    "README.md": README,
    "docs/screens.md": SCREENS,
    "docs/engine.md": ENGINE,
    "docs/shots/menu.png": "",
    "tools/README.md": "# Tools\n",
}


def run_on(tree):
    return scratch_tree.run_on(SCRIPT, tree)


class CheckLinksTest(unittest.TestCase):
    def test_a_tree_whose_links_resolve_passes(self):
        self.assertEqual(run_on(CLEAN_TREE), (0, ""))

    def test_each_broken_link_fails_with_its_file_and_line(self):
        cases = [
            # (file, its text, the line the script must print)
            ("README.md", README.replace("docs/screens.md#", "docs/screen.md#"),
             "README.md:5: docs/screen.md#the-main-menu names no file"),
            ("README.md", README.replace("shots/menu.png", "shots/map.png"),
             "README.md:3: docs/shots/map.png names no file"),
            ("README.md", README.replace("#the-main-menu", "#the-menu"),
             "README.md:5: docs/screens.md#the-menu names no heading of docs/screens.md"),
            ("README.md", README.replace("(#where-its-files-go)", "(#where-files-go)"),
             "README.md:6: #where-files-go names no heading of README.md"),
            ("README.md", README.replace("[engine]: docs/engine.md", "[engine]: docs/engines.md"),
             "README.md:15: docs/engines.md names no file"),
            ("docs/screens.md", SCREENS.replace("../README.md", "README.md"),
             "docs/screens.md:5: README.md#game names no file"),
            ("docs/engine.md", ENGINE.replace("music-1", "music-2"),
             "docs/engine.md:7: #sound-and-music-2 names no heading of docs/engine.md"),
            ("docs/extra.md", "# Extra\n\n[up](../../outside.md)\n",
             "docs/extra.md:3: ../../outside.md names no file"),
        ]
        for path, text, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(run_on({**CLEAN_TREE, path: text}), (1, expected + "\n"))

    def test_the_projects_readme_and_docs_have_no_broken_link(self):
        result = subprocess.run([sys.executable, SCRIPT, PROJECT], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()

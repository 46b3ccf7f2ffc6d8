"""The interface layouts and templates of assets/res/json/interface/, one module per screen.

Each module defines FILES: a dict from a file's path below assets/res/json/interface/ to its
document. Layouts are built with layout() and proxy() of common.py, templates with the builders
there; tools/make_interface.py writes them all."""
import importlib
import pathlib


def modules():
    """Every screen module of this folder, in the order of their file names."""
    here = pathlib.Path(__file__).parent
    names = sorted(path.stem for path in here.glob("*.py") if path.stem not in ("__init__", "common"))
    return [importlib.import_module("interface." + name) for name in names]

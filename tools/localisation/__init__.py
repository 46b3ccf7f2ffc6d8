"""The dictionaries' texts of the game's screens, one module per screen or part beside the core
table of tools/make_localisation.py.

Each module defines DICTIONARY: key -> (English, German, French). A key given twice, in one module,
in two or in the core table, stops the tool."""
import importlib
import pathlib


def modules():
    """Every module of this folder, in the order of their file names."""
    here = pathlib.Path(__file__).parent
    names = sorted(path.stem for path in here.glob("*.py") if path.stem != "__init__")
    return [importlib.import_module("localisation." + name) for name in names]

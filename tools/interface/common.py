"""What the screen modules share: positions, template references, proxies, layout roots and the
common widget templates."""

TEMPLATES = "res/json/interface/templates/"
BUTTONS = TEMPLATES + "Buttons.json"
# The dark brown of the texts on the boxes' parchment.
INK = {"R": "60", "G": "30", "B": "10"}


def xy(x, y):
    return {"X": str(x), "Y": str(y)}


def box(width, height, left=0, top=0):
    """A hit box of the size, from the origin unless told where its top left corner stands."""
    return {"Min": xy(left, top), "Max": xy(left + width, top + height)}


def ref(template_file, name):
    """A reference to a named object of a template file."""
    return "%s>%s" % (template_file, name)


def proxy(name, reference, position=None, kind="GridObjectHolder", **values):
    """A layout entry that the layout loader replaces by an instance of the referenced template
    object; values (Text, Caption, ...) are given to the instance."""
    entry = {"@type": kind, "Name": name}
    if position is not None:
        entry["Position"] = xy(*position)
    entry["ExternalReference"] = reference
    entry.update(values)
    return entry


def layout(name, children, size=(1024, 768), **values):
    """A layout root: a grid of the logical screen's size whose children are proxies."""
    document = {"@type": "Grid", "Name": name, "Size": xy(*size)}
    document.update(values)
    document["Children"] = children
    return document


def visual(children, position=None):
    entry = {"@type": "TransformActor", "Name": "Visual"}
    if position is not None:
        entry["Position"] = xy(*position)
    entry["Children"] = children
    return entry


RESOURCES = {"@type": "Actor", "Name": "Resources"}


def sprite(name, sprite_id, position=None, **values):
    entry = {"@type": "SpriteActor", "Name": name, "SpriteId": sprite_id}
    if position is not None:
        entry["Position"] = xy(*position)
    entry.update(values)
    return entry


def text(name="Label", font="10_white", position=None, **values):
    entry = {"@type": "TextActor", "Name": name}
    if position is not None:
        entry["Position"] = xy(*position)
    entry["Font"] = font
    entry.update(values)
    return entry


def centred_label(button_width, y):
    """A button's label, centred across the button whatever the width of its text."""
    return text(position=(button_width // 2, y), Pivot=xy(0.5, 0))


def button(name, sprite_id, size, label=None, indent=0, **values):
    """A button whose "Visual" holds its label (if any) and the NORMAL, HOVER and PRESS frames
    0, 1 and 2 of its picture. An indent moves the picture and the hit box that many pixels right
    of the button's place; the button's Size then reaches the picture's right edge."""
    looks = [sprite("Normal", sprite_id, AnimGroupId="NORMAL"),
             sprite("Hover", sprite_id, SpriteFrame="1", AnimGroupId="HOVER"),
             sprite("Press", sprite_id, SpriteFrame="2", AnimGroupId="PRESS")]
    entry = {"@type": "Button", "Name": name, "RenderOrder": "1", "HitTestMethod": "0"}
    entry.update(values)
    entry["HitBox"] = box(*size, left=indent)
    if indent:
        entry["Size"] = xy(indent + size[0], size[1])
    entry["Children"] = [visual(([label] if label else []) + looks, (indent, 0) if indent else None), RESOURCES]
    return entry

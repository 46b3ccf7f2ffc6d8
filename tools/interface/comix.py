"""The comics screen: "Skip" and "Next" under the page and the caption "Text" between them."""
from interface.common import BUTTONS, RESOURCES, box, layout, proxy, ref, text, visual, xy

COMIX = "res/json/interface/templates/comix.json"

CAPTION = {"@type": "Button", "Name": "Caption", "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false",
           "HitBox": box(0, 0), "Children": [visual([text("text", "12_white", Pivot=xy(0.5, 0.5))]), RESOURCES]}

COMIX_LAYOUT = layout("Comix", [
    proxy("Skip", ref(BUTTONS, "MenuButton"), (40, 700), Text="COMIX_SKIP"),
    proxy("Next", ref(BUTTONS, "MenuButton"), (764, 700), Text="COMIX_NEXT"),
    # The caption wraps at the width of the text it replaces: a row of wide letters sets it.
    proxy("Text", ref(COMIX, "Caption"), (512, 650), Text="M" * 40),
])

FILES = {"templates/comix.json": {"@type": "Actor", "Name": "Comix", "Children": [CAPTION]},
         "comix.json": COMIX_LAYOUT}

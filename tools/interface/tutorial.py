"""The tutorial's step box: a panel with the step's picture, its text below and Continue."""
from interface.common import BUTTONS, INK, TEMPLATES, layout, proxy, ref, sprite, text, xy

TUTORIAL_TEMPLATES = TEMPLATES + "tutorial.json"

PARTS = [
    {"@type": "TransformActor", "Name": "TutorialBack",
     "Children": [sprite("IMG", "TUT_IMG_WELCOME", (40, 20)), sprite("Panel", "TUT_BOX")]},
    # The text's lines are as wide as the label when the layout's text actor is empty; a line
    # ends with the word that reaches that width, so the label leaves room for one long word.
    {"@type": "TransformActor", "Name": "Label_13", "Size": xy(340, 96), "Children": [text("text", Color=INK)]},
]

# The first child is drawn on top: the text over the panel, the picture over its frame.
TUTORIAL = layout("Tutorial", [
    proxy("Label_13", ref(TUTORIAL_TEMPLATES, "Label_13"), (305, 398), kind="TransformActor"),
    proxy("BtnContinue", ref(BUTTONS, "MenuButton"), (402, 530), Text="TUT_CONTINUE"),
    proxy("TutorialBack", ref(TUTORIAL_TEMPLATES, "TutorialBack"), (272, 150), kind="TransformActor"),
])

FILES = {
    "tutorial.json": TUTORIAL,
    "templates/tutorial.json": {"@type": "Actor", "Name": "Tutorial", "Children": PARTS},
}

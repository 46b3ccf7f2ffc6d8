"""The level loading screen: a backdrop, the level's title and hint, and the progress bar, whose
picture the screen turns into a mesh that grows from its left edge."""
from interface.boxes import BOXES
from interface.common import INK, RESOURCES, TEMPLATES, box, layout, proxy, ref, sprite, text, visual, xy

LOADING_TEMPLATES = TEMPLATES + "level_loading.json"
# The hint's line width, centred on the screen's middle like the title, and the height of the
# sky between the title and the backdrop's hills that its lines stand on.
HINT_WIDTH, HINT_HEIGHT = 560, 100

PARTS = [
    {"@type": "TransformActor", "Name": "Backdrop", "Children": [sprite("Picture", "LEVEL_LOADING_BACKGROUND")]},
    # The hint's lines are broken at the hint object's width when its text actor is empty, after
    # the word that reaches it, so a line may run a word past it: the object is that much
    # narrower than the column it stands in, and its block of lines is centred under the title.
    # It stands on no cell of the layout's grid, so only a RenderOrder has it drawn.
    {"@type": "GridObject", "Name": "Hint", "RenderOrder": "1", "HitTestMethod": "0", "Hoverable": "false", "Selectable": "false",
     "Size": xy(HINT_WIDTH, HINT_HEIGHT), "HitBox": box(0, 0),
     "Children": [visual([text("text", font="12_white", position=(HINT_WIDTH // 2, 0), Pivot=xy(0.5, 0), Color=INK)]),
                  RESOURCES]},
    # The bar's grandparent places it: the screen adds both positions.
    {"@type": "TransformActor", "Name": "BarFrame",
     "Children": [{"@type": "TransformActor", "Name": "BarHolder",
                   "Children": [sprite("Bar", "LEVEL_LOADING_BAR", (6, 6))]},
                  sprite("Frame", "LEVEL_LOADING_BAR_FRAME")]},
]

LEVEL_LOADING = layout("LevelLoading", [
    # Centred over the hint, whatever the width of its words.
    proxy("TitleText", ref(BOXES, "Title"), (512, 262), Text="LEVEL"),
    proxy("HintObject", ref(LOADING_TEMPLATES, "Hint"), (512 - HINT_WIDTH // 2, 300)),
    proxy("BarFrame", ref(LOADING_TEMPLATES, "BarFrame"), (250, 560), kind="TransformActor"),
    proxy("Backdrop", ref(LOADING_TEMPLATES, "Backdrop"), kind="TransformActor"),
], LevelSettings={"AmbientSound": "ambient_loop.ogg"})

FILES = {
    "level-loading.json": LEVEL_LOADING,
    "templates/level_loading.json": {"@type": "Actor", "Name": "LevelLoading", "Children": PARTS},
}

"""The level briefing: the first sample level's dialogue, the panel's texts and the Skip button.
A level's dialogue is the same in every mode, the relax mode's too, which has no clock: so it
speaks of no time limit."""

DICTIONARY = {
    "START_1_01_1_M": ("The road to the valley is blocked. Clear the way!",
                       "Der Weg ins Tal ist versperrt. Räume ihn frei!",
                       "La route de la vallée est bloquée. Dégagez-la !"),
    "START_1_01_2_S": ("At your orders! The workers are ready.",
                       "Zu Befehl! Die Arbeiter sind bereit.",
                       "À vos ordres ! Les ouvriers sont prêts."),
    "START_PANEL_TEXT": ("Click to begin", "Klicke, um zu beginnen", "Cliquez pour commencer"),
    "START_TASKS": ("Tasks", "Aufgaben", "Tâches"),
    "START_SKIP": ("Skip", "Überspringen", "Passer"),
}

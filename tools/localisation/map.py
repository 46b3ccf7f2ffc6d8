"""The level map: its point and column tooltips and its top buttons."""

DICTIONARY = {
    "LEVEL": ("Level", "Level", "Niveau"),
    "TOOLTIP_MAP_FOR_EXPERTS": ("For experts only", "Nur für Experten", "Réservé aux experts"),
    "TOOLTIP_MAP_LEVEL_NOT_PASSED": ("Not finished yet", "Noch nicht geschafft", "Pas encore terminé"),
    "TOOLTIP_MAP_EXPERT": ("Finished as an expert", "Als Experte geschafft", "Terminé en expert"),
    "TOOLTIP_MAP_ALL_SECRETS_FOUND": ("All secrets found", "Alle Geheimnisse gefunden", "Tous les secrets trouvés"),
    "TOOLTIP_MAP_NOT_ALL_SECRETS_FOUND": ("Secrets still hidden", "Noch verborgene Geheimnisse",
                                          "Des secrets restent cachés"),
    "TOOLTIP_MAP_BONUS_LEVEL": ("Bonus level", "Bonuslevel", "Niveau bonus"),
    "TIPS_COLUMN_TITLE0": ("The green valley", "Das grüne Tal", "La vallée verte"),
    "TIPS_COLUMN_TITLE1": ("The old forest", "Der alte Wald", "La vieille forêt"),
    "TIPS_COLUMN_TITLE2": ("The stony hills", "Die steinigen Hügel", "Les collines pierreuses"),
    "TIPS_COLUMN_TITLE3": ("The snowy pass", "Der verschneite Pass", "Le col enneigé"),
    "TIPS_COLUMN_PASSED": ("Finished: ", "Geschafft: ", "Terminés : "),
    "TIPS_COLUMN_PASSED_OF": (" of ", " von ", " sur "),
    "TIPS_COLUMN_PASSED_EXPERT": ("As an expert: ", "Als Experte: ", "En expert : "),
    "TIPS_COLUMN_GATHERED_ALL_SECRETS": ("All secrets found: ", "Alle Geheimnisse: ", "Tous les secrets : "),
    "MAP_MENU": ("Menu", "Menü", "Menu"),
    "MAP_NEXT": ("Play", "Spielen", "Jouer"),
    "MAP_EPISODES": ("Episodes", "Episoden", "Épisodes"),
    "MAP_OPTIONS": ("Options", "Optionen", "Options"),
}

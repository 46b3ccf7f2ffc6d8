"""The texts of the boxes around a level: the yes/no question, the mode choice, the in-game
menu, the win and defeat boxes."""

DICTIONARY = {
    "EXIT_TEXT": ("Leave the game?", "Das Spiel verlassen?", "Quitter le jeu ?"),
    "CONFIRM_SURE": ("Are you sure?", "Bist du sicher?", "En êtes-vous sûr ?"),
    "CONFIRM_YES": ("Yes", "Ja", "Oui"),
    "CONFIRM_NO": ("No", "Nein", "Non"),
    "SELECT_MODE_TITLE": ("Difficulty", "Schwierigkeit", "Difficulté"),
    "SELECT_MODE_HARD": ("Hard", "Schwer", "Difficile"),
    "SELECT_MODE_NORMAL": ("Normal", "Normal", "Normal"),
    "SELECT_MODE_EASY": ("Easy", "Leicht", "Facile"),
    "SELECT_MODE_RELAX": ("Relaxed", "Entspannt", "Détente"),
    "SELECT_MODE_OK": ("OK", "OK", "OK"),
    "SELECT_MODE_CANCEL": ("Cancel", "Abbrechen", "Annuler"),
    "IN_GAME_MENU_TITLE": ("Paused", "Pause", "Pause"),
    "IN_GAME_MENU_CONTINUE": ("Continue", "Weiter", "Continuer"),
    "IN_GAME_MENU_RESTART": ("Restart", "Neu starten", "Recommencer"),
    "IN_GAME_MENU_OPTIONS": ("Settings", "Einstellungen", "Réglages"),
    "IN_GAME_MENU_MAP": ("Map", "Karte", "Carte"),
    "IN_GAME_MENU_EXIT": ("Exit", "Beenden", "Quitter"),
    "WIN_TEXT": ("Level complete!", "Level geschafft!", "Niveau réussi !"),
    "DEFEAT_TEXT": ("Time is up", "Die Zeit ist um", "Le temps est écoulé"),
    "DEFEAT_OK": ("To the map", "Zur Karte", "Vers la carte"),
    "DEFEAT_RESTART": ("Try again", "Noch einmal", "Réessayer"),
}

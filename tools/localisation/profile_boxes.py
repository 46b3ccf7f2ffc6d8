"""The main menu's modes and the name boxes: the new-profile box, the rename box and the
wrong-name box."""

DICTIONARY = {
    "MODE_SELECT_HARD": ("Hard", "Schwer", "Difficile"),
    "MODE_SELECT_NORMAL": ("Normal", "Normal", "Normal"),
    "MODE_SELECT_EASY": ("Easy", "Leicht", "Facile"),
    "MODE_SELECT_RELAX": ("Relax", "Entspannt", "Détente"),
    "IN_GAME_NAME_WRONG": ("This name cannot be used. Please choose another one.",
                           "Dieser Name geht nicht. Bitte wähle einen anderen.",
                           "Ce nom ne peut pas être utilisé. Choisissez-en un autre."),
    "PROFILE_NAME_NOT_SAVED": ("This name could not be saved. The player keeps the old name.",
                               "Dieser Name konnte nicht gespeichert werden. Der Spieler behält den alten Namen.",
                               "Ce nom n'a pas pu être enregistré. Le joueur garde l'ancien nom."),
    "PROFILE_NOT_SAVED": ("The new player could not be saved. No player was added.",
                          "Der neue Spieler konnte nicht gespeichert werden. Es kam kein Spieler hinzu.",
                          "Le nouveau joueur n'a pas pu être enregistré. Aucun joueur n'a été ajouté."),
    "PROFILE_SELECT_CANCEL": ("Cancel", "Abbrechen", "Annuler"),
    "NEW_PROFILE_FIRST_HINT": ("Who is playing? Type your name", "Wer spielt? Gib deinen Namen ein",
                               "Qui joue ? Tapez votre nom"),
    "NEW_PROFILE_HINT": ("Type the new player's name", "Gib den Namen des neuen Spielers ein",
                         "Tapez le nom du nouveau joueur"),
    "NEW_PROFILE_MODE_HINT": ("Choose a mode, then OK", "Wähle einen Modus, dann OK", "Choisissez un mode, puis OK"),
    "ENTER_NAME_EMPTY": ("Type a name", "Gib einen Namen ein", "Tapez un nom"),
}

"""The options box and the scoreboard."""

DICTIONARY = {
    "OPTIONS_MUSIC_ON": ("Music: on", "Musik: an", "Musique : oui"),
    "OPTIONS_MUSIC_OFF": ("Music: off", "Musik: aus", "Musique : non"),
    "OPTIONS_SOUND_ON": ("Sounds: on", "Geräusche: an", "Bruitages : oui"),
    "OPTIONS_SOUND_OFF": ("Sounds: off", "Geräusche: aus", "Bruitages : non"),
    "OPTIONS_AUDIO_ON": ("All audio: on", "Ton: an", "Tout le son : oui"),
    "OPTIONS_AUDIO_OFF": ("All audio: off", "Ton: aus", "Tout le son : non"),
    "OPTIONS_CURSOR_ON": ("Game cursor: on", "Spielzeiger: an", "Curseur du jeu : oui"),
    "OPTIONS_CURSOR_OFF": ("Game cursor: off", "Spielzeiger: aus", "Curseur du jeu : non"),
    "OPTIONS_FULLSCREEN_ON": ("Full screen: on", "Vollbild: an", "Plein écran : oui"),
    "OPTIONS_FULLSCREEN_OFF": ("Full screen: off", "Vollbild: aus", "Plein écran : non"),
    "OPTIONS_EFFECTS_ON": ("Effects and hints: on", "Effekte und Tipps: an", "Effets et conseils : oui"),
    "OPTIONS_EFFECTS_OFF": ("Effects and hints: off", "Effekte und Tipps: aus", "Effets et conseils : non"),
    "OPTIONS_LANGUAGE": ("Language: English", "Sprache: Deutsch", "Langue : français"),
    "OPTIONS_SCORES": ("Scores", "Bestenliste", "Records"),
    "OPTIONS_OK": ("OK", "OK", "OK"),
    "OPTIONS_MUSIC_VOLUME": ("Music", "Musik", "Musique"),
    "OPTIONS_SOUND_VOLUME": ("Sounds", "Geräusche", "Bruitages"),
    "SCOREBOARD_TITLE": ("Best road builders", "Die besten Wegebauer", "Meilleurs bâtisseurs"),
}

#!/usr/bin/env python3
"""Writes the translation data of the sample game:
  assets/data/localization.ods   the engine's table ("#" keys of ini values), column 0 the key,
                                 column 1 the variant (blank), then one column per language code
  assets/data/translation.ini    the legacy table of "#" keys
  assets/res/languages.xml       the game's language list, one dictionary file per language
  assets/res/languages/*.json    the game's dictionaries (key -> text)
Run it from anywhere; it writes below the repository's assets/ folder, or below --output-root."""
import ast
import json
import pathlib
import sys
from xml.sax.saxutils import escape

import toolkit
from localisation import modules as screen_dictionaries
from odf_zip import spreadsheet

CODES = ["en", "de", "fr"]
LANGUAGE_NAMES = {"en": "English", "de": "Deutsch", "fr": "Français"}

# The engine table: key, variant, then the texts in the order of CODES.
ENGINE_ROWS = [
    ("#MENU_START", "demo", "Play the demo", "Demo spielen", "Jouer la démo"),
    ("#MENU_START", "", "Start", "Starten", "Commencer"),
    ("#MENU_OPTIONS", "", "Options", "Optionen", "Options"),
    ("#MENU_EXIT", "", "Exit", "Beenden", "Quitter"),
    ("#TOOLTIP_NOT_ENOUGH_RESOURCES", "", "Not enough resources", "Nicht genug Rohstoffe",
     "Pas assez de ressources"),
    ("#WINDOW_TITLE", "", "Wayforge", "Wayforge", "Wayforge"),
]

# The legacy table: keys the spreadsheet lacks, as full ini values.
LEGACY = [
    ("#MENU_CREDITS", "Credits"),
    ("#MENU_BACK", "\"Back"),
]

# The game's dictionaries: the keys the screens, the HUD and the tooltips translate.
DICTIONARY = {
    "MAIN_MENU_DEFAULT_PLAYER_NAME": ("Player", "Spieler", "Joueur"),
    "MAIN_MENU_START": ("Start", "Starten", "Commencer"),
    "MAIN_MENU_START_CAPTION": ("Into the game", "Ins Spiel", "Entrer dans le jeu"),
    "MAIN_MENU_EXIT_CAPTION": ("Leave the game", "Das Spiel verlassen", "Quitter le jeu"),
    "MAIN_MENU_SETTINGS_CAPTION": ("Sound, screen and cursor", "Ton, Bild und Zeiger", "Son, écran et curseur"),
    "MAIN_MENU_CHANGE_MODE_CAPTION": ("Choose the difficulty", "Schwierigkeit wählen", "Choisir la difficulté"),
    "MAIN_MENU_CHANGE_PROFILE_CAPTION": ("Choose who plays", "Spieler wählen", "Choisir le joueur"),
    "ENTER_NAME_TITLE": ("Your name:", "Dein Name:", "Votre nom :"),
    "MAIN_MENU_GREETINGS": ("Welcome, %s", "Willkommen, %s", "Bienvenue, %s"),
    "MAIN_MENU_SETTINGS": ("Settings", "Einstellungen", "Réglages"),
    "MAIN_MENU_EXIT": ("Exit", "Beenden", "Quitter"),
    "MAIN_MENU_CHANGE_PROFILE": ("Change player", "Spieler wechseln", "Changer de joueur"),
    "MAIN_MENU_CHANGE_MODE": ("Change mode", "Modus wechseln", "Changer de mode"),
    "MAIN_MENU_CURRENT_MODE": ("Mode: %s", "Modus: %s", "Mode : %s"),
    "PROFILE_SELECT_TITLE": ("Players", "Spieler", "Joueurs"),
    "PROFILE_SELECT_NEW": ("New", "Neu", "Nouveau"),
    "PROFILE_SELECT_EDIT": ("Rename", "Umbenennen", "Renommer"),
    "PROFILE_SELECT_DELETE": ("Delete", "Löschen", "Supprimer"),
    "PROFILE_SELECT_OK": ("OK", "OK", "OK"),
    "CONFIRM_DELETE_PROFILE": ("Delete this player?", "Diesen Spieler löschen?", "Supprimer ce joueur ?"),
    "CONFIRM_EXIT_GAME": ("Leave the game?", "Spiel verlassen?", "Quitter le jeu ?"),
    "CONFIRM_RESTART_GAME": ("Restart the level?", "Level neu starten?", "Recommencer le niveau ?"),
    "CONFIRM_RETURN_TO_MAP": ("Return to the map?", "Zurück zur Karte?", "Retourner à la carte ?"),
    "TEXT_LEVEL_SHORT": ("Lv. ", "Lv. ", "Niv. "),
    "TASK_REMAIN": ("%d left", "noch %d", "encore %d"),
    "HUD_TOOLTIP_FOOD": ("Food", "Nahrung", "Nourriture"),
    "HUD_TOOLTIP_WOOD": ("Wood", "Holz", "Bois"),
    "HUD_TOOLTIP_STONES": ("Stones", "Steine", "Pierres"),
    "HUD_TOOLTIP_GOLD": ("Gold", "Gold", "Or"),
    "HUD_TOOLTIP_BOMBS": ("Bombs", "Bomben", "Bombes"),
    "HUD_TOOLTIP_MAXIMUM_REACHED": ("Storage is full", "Lager ist voll", "Entrepôt plein"),
    "HUD_TOOLTIP_BUILD_STORE_HINT": ("Build a storehouse", "Baue ein Lager", "Construisez un entrepôt"),
    "HUD_TOOLTIP_UPGRADE_STORE_HINT": ("Upgrade the storehouse", "Lager ausbauen", "Améliorez l'entrepôt"),
    "HUD_TOOLTIP_UPGRADE_CAMP_HINT": ("Upgrade the camp", "Lager der Arbeiter ausbauen", "Améliorez le camp"),
    # The hint bird's offer: the first text precedes the building's caption, the second the level.
    "UPGRADE_AVAILABLE": ("Upgrade available: ", "Ausbau möglich: ", "Amélioration possible : "),
    "UPGRADE_AVAILABLE_FOR": ("up to level ", "bis Stufe ", "jusqu'au niveau "),
    # The title over a bonus button: what a click does, the bonus running, or what it waits for.
    "BONUS_CURRENT": ("The bonus is running", "Der Bonus läuft", "Le bonus est en cours"),
    "BONUS_AVAILABLE": ("Click to start the bonus", "Klicke, um den Bonus zu starten", "Cliquez pour lancer le bonus"),
    "BONUS_UNAVAILABLE": ("Not enough mana yet", "Noch nicht genug Mana", "Pas encore assez de mana"),
    "TIPS_BUILD_BUILDING": ("Price:", "Preis:", "Prix :"),
    "TIPS_BUILD_WILL_GIVE": ("Gives:", "Ergibt:", "Donne :"),
    "TOOLTIP_NOT_ENOUGH_RESOURCES": ("Not enough resources", "Nicht genug Rohstoffe", "Pas assez de ressources"),
    "TOOLTIP_NO_WORKER_FREE": ("No free worker", "Kein Arbeiter frei", "Aucun ouvrier libre"),
    "TOOLTIP_MARKET_FOOD": ("Trade for food", "Gegen Nahrung tauschen", "Échanger contre de la nourriture"),
    "TOOLTIP_MARKET_WOOD": ("Trade for wood", "Gegen Holz tauschen", "Échanger contre du bois"),
    "TOOLTIP_MARKET_STONES": ("Trade for stones", "Gegen Steine tauschen", "Échanger contre des pierres"),
    "TOOLTIP_MARKET_MONEY": ("Trade for gold", "Gegen Gold tauschen", "Échanger contre de l'or"),
    "TOOLTIP_MARKET_BOMBS": ("Trade for bombs", "Gegen Bomben tauschen", "Échanger contre des bombes"),
    "TOOLTIP_OPERATION_IS_IMPOSSIBLE": ("Impossible", "Nicht möglich", "Impossible"),
    "TOOLTIP_CANT_DESTROY": ("Cannot be removed", "Kann nicht entfernt werden", "Impossible à enlever"),
    "TIP_ROAD_BLOCKED": ("The road is blocked", "Der Weg ist versperrt", "La route est bloquée"),
    "TOOLTIP_IS_OVERLIMIT": ("The storage is full", "Das Lager ist voll", "L'entrepôt est plein"),
    "TOOLTIP_NO_MANA": ("The altar has no mana", "Der Altar hat kein Mana", "L'autel n'a pas de mana"),
    "TOOLTIP_NO_BONUS_BUILDING": ("Build a bonus house first", "Baue zuerst ein Bonushaus",
                                  "Construisez d'abord une maison de bonus"),
    "TOOLTIP_BONUS_ALTAR_NOT_ACTIVE": ("The altar is not active", "Der Altar ist nicht aktiv", "L'autel n'est pas actif"),
    "TOOLTIP_NO_FREE_BALOON": ("The balloon is busy", "Der Ballon ist unterwegs", "Le ballon est occupé"),
    "TOOLTIP_KEY_NOT_FOUND": ("Find the key first", "Finde zuerst den Schlüssel", "Trouvez d'abord la clé"),
    "TOOLTIP_KEY_IS_UNSING": ("The key opens the door", "Der Schlüssel öffnet die Tür", "La clé ouvre la porte"),
    "TIPS_REQUARE": ("Needs:", "Benötigt:", "Requiert :"),
    "TOOLTIP_SECRET_TITLE": ("Secret", "Geheimnis", "Secret"),
    "TOOLTIP_SECRET_TEXT": ("You found a secret!", "Du hast ein Geheimnis gefunden!", "Vous avez trouvé un secret !"),
    "TOOLTIP_TIMEBAR": ("Time left", "Verbleibende Zeit", "Temps restant"),
    "TOOLTIP_TIMEBAR_NIGHT": ("Night falls", "Die Nacht bricht herein", "La nuit tombe"),
    "INTERFACE_SCORES": ("Score", "Punkte", "Score"),
    "DESTROY_BTN_HOVER": ("Blow up a building", "Ein Gebäude sprengen", "Faire sauter un bâtiment"),
    "MENU_BTN_HOVER": ("Menu", "Menü", "Menu"),
    "RELAX1_01_TASK_TREES": ("Fell the trees by the camp", "Fälle die Bäume beim Lager",
                             "Abattez les arbres près du camp"),
    "RELAX1_01_TASK_FOREST": ("Clear the forest", "Lichte den Wald", "Dégagez la forêt"),
    "LEVEL1_01_TASK_ROAD": ("Open the road", "Öffne den Weg", "Ouvrez la route"),
    "TOOLTIP_MAP_LEVEL_LOCKED": ("Locked", "Gesperrt", "Verrouillé"),
    "TOOLTIP_MAP_LEVEL_SCORE": ("Score: ", "Punkte: ", "Score : "),
    "TOOLTIP_MAP_LEVEL_TIME": ("Time: ", "Zeit: ", "Temps : "),
    "COMIX_START_1": ("The road begins in the valley", "Der Weg beginnt im Tal", "La route commence dans la vallée"),
}

# The hover tooltips of map objects and building slots (their keys as the game spells them).
HOVER_TOOLTIPS = {
    "TOOLTIP_DAMAGED": ("Damaged", "Beschädigt", "Endommagé"),
    "WORKER": ("worker", "Arbeiter", "ouvrier"),
    "WORKERS": ("workers", "Arbeiter", "ouvriers"),
    "INFO_TOOLTIP_STOREHOUSE1": ("Stores a little", "Lagert etwas", "Stocke un peu"),
    "INFO_TOOLTIP_STOREHOUSE2": ("Stores more", "Lagert mehr", "Stocke davantage"),
    "INFO_TOOLTIP_STOREHOUSE3": ("Stores a lot", "Lagert viel", "Stocke beaucoup"),
    "INFO_TOOLTIP_TAVERN": ("Hires a worker", "Stellt einen Arbeiter ein", "Embauche un ouvrier"),
    "INFO_TOOLTIP_BAGHOUSE": ("Makes bags", "Macht Taschen", "Fabrique des sacs"),
    "INFO_TOOLTIP_BOATSTATION_BALOON": ("Sends the balloon", "Schickt den Ballon", "Envoie le ballon"),
    "INFO_TOOLTIP_BOATSTATION": ("Keeps the boat", "Hält das Boot", "Garde le bateau"),
    "INFO_TOOLTIP_SHOEMAKER": ("Makes boots", "Macht Stiefel", "Fabrique des bottes"),
    "INFO_TOOLTIP_WORKSHOP": ("Makes hammers", "Macht Hämmer", "Fabrique des marteaux"),
    "INFO_TOOLTIP_BLACKSMITH": ("Makes axes", "Macht Äxte", "Fabrique des haches"),
    "TOOLTIP_MARKET_CHANGE": ("Trades", "Tauscht", "Échange"),
    "TOOLTIP_MARKET_CHANGE_TO": ("for", "gegen", "contre"),
    "TOOLTIP_BUILDING": ("Being built", "Wird gebaut", "En construction"),
    "ROAD_ELEMENT_SUFFIX": ("Blocks the road", "Versperrt den Weg", "Bloque la route"),
    "INFO_TOOLTIP_ALTAR_FOG": ("Clears the fog", "Vertreibt den Nebel", "Dissipe le brouillard"),
    "INFO_TOOLTIP_ALTAR_MANA": ("Fills the mana", "Füllt das Mana", "Remplit le mana"),
    "INFO_TOOLTIP_ALTAR_LAKE": ("Fills the lake", "Füllt den See", "Remplit le lac"),
    "INFO_TOOLTIP_ALTAR_BONUS": ("Gives a bonus", "Gibt einen Bonus", "Donne un bonus"),
    "TOOLTIP_KEY": ("Opens a door", "Öffnet eine Tür", "Ouvre une porte"),
    "TIPS_BUILD_GIVES": ("Yields:", "Ertrag:", "Rapporte :"),
    "TOOLTIP_PROGRESS": ("At work", "Bei der Arbeit", "Au travail"),
    "TIPS_BUILD_UPGRADE_COST": ("Upgrade:", "Ausbau:", "Amélioration :"),
    "TIPS_CAMP1_WILL_GIVE": ("Upgrade: one more worker", "Ausbau: ein Arbeiter mehr", "Amélioration : un ouvrier de plus"),
    "TIPS_CAMP2_WILL_GIVE": ("Upgrade: one more worker", "Ausbau: ein Arbeiter mehr", "Amélioration : un ouvrier de plus"),
    "TIPS_CAMP3_WILL_GIVE": ("Upgrade: one more worker", "Ausbau: ein Arbeiter mehr", "Amélioration : un ouvrier de plus"),
    "TIPS_STOREHOUSE1_WILL_GIVE": ("Upgrade: more room", "Ausbau: mehr Platz", "Amélioration : plus de place"),
    "TIPS_STOREHOUSE2_WILL_GIVE": ("Upgrade: more room", "Ausbau: mehr Platz", "Amélioration : plus de place"),
    "TIPS_STOREHOUSE3_WILL_GIVE": ("Upgrade: more room", "Ausbau: mehr Platz", "Amélioration : plus de place"),
    "SETTLEMENT_PART": ("Part of the settlement", "Teil der Siedlung", "Partie du village"),
    "TOOLTIP_BONUS_BOOTS": ("Faster walking", "Schneller gehen", "Marche plus rapide"),
    "TOOLTIP_BONUS_AXE": ("Faster chopping", "Schneller hacken", "Coupe plus rapide"),
    "TOOLTIP_BONUS_HAMMER": ("Faster building", "Schneller bauen", "Construction plus rapide"),
    # The 15 seconds are BonusSettings.Clock.Duration of res/json/settings.json.
    "TOOLTIP_BONUS_CLOCK": ("Fetch it: the time stops for 15 s", "Hol sie: Die Zeit steht 15 s still",
                            "À ramasser : le temps s'arrête 15 s"),
    "TOOLTIP_BONUS_BAG": ("Carry more", "Mehr tragen", "Porter davantage"),
    "TIPS_BUILD_DEMOLISH_INFO": ("Blowing up gives:", "Sprengen ergibt:", "Le faire sauter donne :"),
    "TIPS_BUILD_DEMOLISH_GIVE": ("Blow up and get:", "Sprengen und erhalten:", "Faire sauter et obtenir :"),
    "TOOLTIP_BUILDING_REPLACEMENT_VARIANT": ("Can be replaced by", "Kann ersetzt werden durch", "Peut être remplacé par"),
    "TOOLTIP_NOT_BUILT": ("Building place", "Bauplatz", "Emplacement"),
    "TOOLTIP_MARKET_EXCHANGE": ("Trades", "Tauscht", "Échange"),
    "TOOLTIP_MARKET_EXCHANGE_TO": ("for", "gegen", "contre"),
    "TIPS_WORKSHOP_WILL_GIVE": ("Gives hammers", "Gibt Hämmer", "Donne des marteaux"),
    "TIPS_BALOON_WILL_GIVE": ("Gives the balloon", "Gibt den Ballon", "Donne le ballon"),
    "TIPS_BOATSTATION_WILL_GIVE": ("Gives the boat", "Gibt das Boot", "Donne le bateau"),
    "TIPS_TAVERN_WILL_GIVE": ("Gives workers", "Gibt Arbeiter", "Donne des ouvriers"),
    "TIPS_SHOEMAKER_WILL_GIVE": ("Gives boots", "Gibt Stiefel", "Donne des bottes"),
    "TIPS_SMITH_WILL_GIVE": ("Gives axes", "Gibt Äxte", "Donne des haches"),
    "TIPS_BAGHOUSE_WILL_GIVE": ("Gives bags", "Gibt Taschen", "Donne des sacs"),
    "TIPS_STOREHOUSE_WILL_GIVE": ("Gives room", "Gibt Platz", "Donne de la place"),
}


def repeated_keys(path):
    """(key, line) for each text key that a dict literal of the source file gives again: Python
    keeps only the last value of such a key, without a word."""
    for node in ast.walk(ast.parse(path.read_text(encoding="utf-8"), str(path))):
        if isinstance(node, ast.Dict):
            seen = set()
            for key in node.keys:
                if isinstance(key, ast.Constant) and isinstance(key.value, str):
                    if key.value in seen:
                        yield key.value, key.lineno
                    seen.add(key.value)


def dictionary():
    """The core table and the hover tooltips with every screen module's keys after them."""
    modules = screen_dictionaries()
    for module in [sys.modules[__name__]] + modules:
        source = pathlib.Path(module.__file__)
        for key, line in repeated_keys(source):
            toolkit.fail("%s is given twice in %s (again on line %d)" % (key, source.name, line))
    tables = [("the core table", DICTIONARY), ("the hover tooltips", HOVER_TOOLTIPS)]
    tables += [(module.__name__, module.DICTIONARY) for module in modules]
    texts = {}
    for name, table in tables:
        for key, values in table.items():
            if key in texts:
                toolkit.fail("%s is given twice (again in %s)" % (key, name))
            if len(values) != len(CODES):
                toolkit.fail("%s in %s needs %d texts" % (key, name, len(CODES)))
            texts[key] = values
    return texts


def cell(text):
    if text == "":
        return "<table:table-cell/>"
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(text)


def row(cells):
    return "<table:table-row>" + "".join(cell(c) for c in cells) + "</table:table-row>"


def spreadsheet_content():
    rows = [row(["KEY", ""] + CODES)] + [row(list(entry)) for entry in ENGINE_ROWS]
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
            '<office:body><office:spreadsheet><table:table table:name="Localization">'
            '<table:table-column table:number-columns-repeated="%d"/>' % (2 + len(CODES)) + "".join(rows) +
            "</table:table></office:spreadsheet></office:body></office:document-content>\n")


def generate(root):
    assets = root / "assets"
    toolkit.write_bytes(assets / "data/localization.ods",
                        spreadsheet(spreadsheet_content(), "Wayforge tools/make_localisation.py"))
    # The engine's ini files: UTF-8 with signature and CR LF line ends, the keys in the default section.
    legacy = "; Legacy translations of \"#\" ini values that the spreadsheet lacks.\n"
    legacy += "".join("%s=%s\n" % entry for entry in LEGACY)
    toolkit.write_text(assets / "data/translation.ini", legacy, encoding="utf-8-sig", newline="\r\n")

    all_texts = dictionary()
    languages = ['<?xml version="1.0" encoding="UTF-8"?>', "<languages>"]
    for index, code in enumerate(CODES):
        name = "res/languages/%s.json" % code
        languages.append('  <language code="%s" name="%s" filename="%s"/>' % (code, LANGUAGE_NAMES[code], name))
        texts = {key: values[index] for key, values in all_texts.items()}
        toolkit.write_text(assets / name, json.dumps(texts, ensure_ascii=False, indent=2) + "\n")
    languages.append("</languages>")
    toolkit.write_text(assets / "res/languages.xml", "\n".join(languages) + "\n")


if __name__ == "__main__":
    toolkit.main(generate, __doc__)

"""The level loading screen's hints of the sample levels (the title's "LEVEL" is the map's)."""

DICTIONARY = {
    "HINT_1_01_1": ("Trees give wood and bushes give food: gather both to build the road.",
                    "Bäume geben Holz und Büsche Nahrung: Sammle beides, um die Straße zu bauen.",
                    "Les arbres donnent du bois et les buissons de la nourriture : récolte les deux "
                    "pour bâtir la route."),
    "HINT_1_04_1": ("A rock needs a bomb: keep one in store before you send a worker.",
                    "Ein Felsen braucht eine Bombe: Halte eine im Lager, bevor du einen Arbeiter schickst.",
                    "Un rocher demande une bombe : gardes-en une en réserve avant d'envoyer un ouvrier."),
}

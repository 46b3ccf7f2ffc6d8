"""The tutorial's step boxes of the first two levels and their Continue button."""

DICTIONARY = {
    "TUT_CONTINUE": ("Continue", "Weiter", "Continuer"),
    "TUT_0_1": ("Welcome! Your workers wait in the camp. Click a tree or a bush and a worker walks "
                "out to gather its wood or food.",
                "Willkommen! Deine Arbeiter warten im Lager. Klicke auf einen Baum oder einen Busch, "
                "und ein Arbeiter holt Holz oder Nahrung.",
                "Bienvenue ! Tes ouvriers attendent au camp. Clique sur un arbre ou un buisson et un "
                "ouvrier va chercher du bois ou de la nourriture."),
    "TUT_0_3": ("With wood in store, clear the stones: the road behind them opens.",
                "Mit Holz im Lager räumst du die Steine weg: Die Straße dahinter wird frei.",
                "Avec du bois en réserve, dégage les pierres : la route derrière s'ouvre."),
    "TUT_1_1": ("A bonus is ready! Click its icon to speed up your workers for a while.",
                "Ein Bonus ist bereit! Klicke auf sein Symbol, um deine Arbeiter eine Weile zu beschleunigen.",
                "Un bonus est prêt ! Clique sur son icône pour accélérer tes ouvriers un moment."),
}

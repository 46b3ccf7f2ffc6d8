"""The tutorial's step boxes of the first two levels and their Continue button."""

DICTIONARY = {
    "TUT_CONTINUE": ("Continue", "Weiter", "Continuer"),
    # What the first level asks, in the order its tutorial's arrow shows it.
    "TUT_0_1": ("Welcome! Your workers wait in the camp. Open the road east: throw the rope over the "
                "river, then clear the stones behind it.",
                "Willkommen! Deine Arbeiter warten im Lager. Öffne den Weg nach Osten: Wirf das Seil "
                "über den Fluss und räume dann die Steine dahinter weg.",
                "Bienvenue ! Tes ouvriers attendent au camp. Ouvre la route vers l'est : lance la corde "
                "par-dessus la rivière, puis dégage les pierres derrière."),
    # Throwing the rope is paid in wood; clearing the stones behind it costs nothing.
    "TUT_0_3": ("Clearing stones costs nothing: once the rope is across, send your workers to them "
                "and the road behind them opens.",
                "Steine wegzuräumen kostet nichts: Sobald das Seil hinüber ist, schick deine Arbeiter "
                "hin, und die Straße dahinter wird frei.",
                "Dégager les pierres ne coûte rien : une fois la corde lancée, envoie tes ouvriers, "
                "et la route derrière s'ouvre."),
    "TUT_1_1": ("A bonus is ready! Click its icon to speed up your workers for a while.",
                "Ein Bonus ist bereit! Klicke auf sein Symbol, um deine Arbeiter eine Weile zu beschleunigen.",
                "Un bonus est prêt ! Clique sur son icône pour accélérer tes ouvriers un moment."),
}

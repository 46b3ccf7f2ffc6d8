"""The tutorial's step boxes of the first and the fifth level and their Continue button."""

DICTIONARY = {
    "TUT_CONTINUE": ("Continue", "Weiter", "Continuer"),
    # What the first level asks, in the order its tutorial's arrow shows it.
    "TUT_0_1": ("Welcome! Your workers wait in the camp. Open the road east: throw the rope over the "
                "river, then clear the stones behind it.",
                "Willkommen! Deine Arbeiter warten im Lager. Öffne den Weg nach Osten: Wirf das Seil "
                "über den Fluss und räume dann die Steine dahinter weg.",
                "Bienvenue ! Vos ouvriers attendent au camp. Ouvrez la route vers l'est : lancez la "
                "corde par-dessus la rivière, puis dégagez les pierres derrière."),
    # Throwing the rope is paid in wood; clearing the stones behind it costs nothing.
    "TUT_0_3": ("Clearing stones costs nothing: once the rope is across, send your workers to them "
                "and the road behind them opens.",
                "Steine wegzuräumen kostet nichts: Sobald das Seil hinüber ist, schick deine Arbeiter "
                "hin, und die Straße dahinter wird frei.",
                "Dégager les pierres ne coûte rien : une fois la corde lancée, envoyez vos ouvriers, "
                "et la route derrière s'ouvre."),
    # The fifth level's clock: the 15 seconds are BonusSettings.Clock.Duration of
    # res/json/settings.json, the 3 seconds the InternalTimeout of the level's clock farm.
    "TUT_4_1": ("The farm by the camp has made a clock! Click it and a worker fetches it: then the time "
                "stands still for 15 seconds. The farm makes a new clock 3 seconds after each is fetched.",
                "Der Bauernhof beim Lager hat eine Uhr gemacht! Klicke sie an, und ein Arbeiter holt sie: "
                "Dann steht die Zeit 15 Sekunden still. Der Hof macht 3 Sekunden nach jedem Abholen eine "
                "neue Uhr.",
                "La ferme près du camp a fabriqué une horloge ! Cliquez dessus et un ouvrier va la chercher : "
                "le temps s'arrête alors 15 secondes. La ferme en fabrique une nouvelle 3 secondes après "
                "chaque ramassage."),
}

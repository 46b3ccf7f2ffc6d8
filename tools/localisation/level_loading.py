"""The level loading screen's hints of the sample levels (the title's "LEVEL" is the map's).

Every mode's level of one number shows the same hint (HINT_1_01_1 is also the easy, hard and
relax first level's), so each hint says what all the levels of its number ask."""

DICTIONARY = {
    # The rope and the stones of the normal level, the trees and stones of the easy and hard
    # ones, the relax level's fields and forest.
    "HINT_1_01_1": ("Click what blocks the road and a free worker goes to clear it. The tasks at the top "
                    "name what must go; a rope over the water must be thrown before anyone can cross.",
                    "Klicke auf das, was den Weg versperrt, und ein freier Arbeiter räumt es weg. Die "
                    "Aufgaben oben nennen, was weg muss; ein Seil über das Wasser muss erst geworfen sein, "
                    "bevor jemand hinüber kann.",
                    "Clique sur ce qui bloque la route et un ouvrier libre va le dégager. Les tâches en haut "
                    "disent ce qui doit disparaître ; une corde doit être lancée au-dessus de l'eau avant "
                    "que quiconque traverse."),
    "HINT_1_02_1": ("Fell the trees in the east for wood: it builds the sawmill on its building place, "
                    "and then the farm's next level.",
                    "Fälle die Bäume im Osten für Holz: Damit baust du das Sägewerk auf seinem Bauplatz "
                    "und danach die nächste Stufe des Bauernhofs.",
                    "Abats les arbres de l'est pour avoir du bois : il bâtit la scierie sur son "
                    "emplacement, puis le niveau suivant de la ferme."),
    "HINT_1_03_1": ("Click beyond the river and the boat takes a worker across, one at a time. Clear the "
                    "far bank, then throw the rope over the chasm to reach the stones behind it.",
                    "Klicke auf etwas jenseits des Flusses, und das Boot bringt einen Arbeiter hinüber, "
                    "einen nach dem anderen. Räume das andere Ufer und wirf dann das Seil über die "
                    "Schlucht, um die Steine dahinter zu erreichen.",
                    "Clique au-delà de la rivière et le bateau y conduit un ouvrier, un à la fois. Dégage "
                    "l'autre rive, puis lance la corde par-dessus le gouffre pour atteindre les pierres "
                    "derrière."),
    # The normal level's farm pays the sawmill with its kit bag; the hard level has houses to
    # blow up and a door whose key lies on the road.
    "HINT_1_04_1": ("No tree grows here: press the bomb button at the top and click a house to blow it "
                    "up. A worker brings home the supplies it leaves: wood to build anew. What blocks the "
                    "road is cleared by hand.",
                    "Hier wächst kein Baum: Drücke oben den Knopf mit der Bombe und klicke auf ein Haus, "
                    "um es zu sprengen. Ein Arbeiter bringt die Vorräte heim, die es zurücklässt: Holz, "
                    "um neu zu bauen. Was den Weg versperrt, räumst du von Hand.",
                    "Aucun arbre ne pousse ici : appuie en haut sur le bouton à la bombe et clique sur une "
                    "maison pour la faire sauter. Un ouvrier rapporte les provisions qu'elle laisse : du "
                    "bois pour bâtir à nouveau. Ce qui bloque la route se dégage à la main."),
    # The clock's 15 seconds are BonusSettings.Clock.Duration of res/json/settings.json.
    "HINT_1_05_1": ("The forest is too far to clear in time: fetch the clock each time the farm by the "
                    "camp has one. Each stops the time for 15 seconds.",
                    "Der Wald ist zu weit, um ihn rechtzeitig zu lichten: Hol die Uhr, sooft der "
                    "Bauernhof beim Lager eine hat. Jede hält die Zeit 15 Sekunden an.",
                    "La forêt est trop loin pour être dégagée à temps : va chercher l'horloge chaque fois "
                    "que la ferme près du camp en a une. Chacune arrête le temps 15 secondes."),
    "HINT_2_01_1": ("Rocks give way only to bombs: click one and a worker carries a bomb from the camp to "
                    "it. The camp holds one bomb for each rock on the road.",
                    "Felsen weichen nur Bomben: Klicke auf einen, und ein Arbeiter trägt eine Bombe aus dem "
                    "Lager hin. Das Lager hat eine Bombe für jeden Felsen auf dem Weg.",
                    "Les rochers ne cèdent qu'aux bombes : clique sur l'un d'eux et un ouvrier y porte une "
                    "bombe du camp. Le camp a une bombe pour chaque rocher de la route."),
}

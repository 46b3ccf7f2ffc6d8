"""The level loading screen's hints of the sample levels (the title's "LEVEL" is the map's).

Every mode's level of one number shows the same hint (HINT_1_01_1 is also the easy, hard and
relax first level's), so each hint says what all the levels of its number ask."""

DICTIONARY = {
    # The normal level's rope and stones (its tutorial shows the rope), the easy level's tree and
    # stone, the hard level's lever pulled before its stones, the relax level's trees and bush.
    "HINT_1_01_1": ("Click what blocks the road and a free worker goes to clear it; the tasks at the top "
                    "say what must be done. Where a rope must be thrown or a lever pulled, do that first.",
                    "Klicke auf das, was den Weg versperrt, und ein freier Arbeiter räumt es weg; die "
                    "Aufgaben oben sagen, was zu tun ist. Muss ein Seil geworfen oder ein Hebel umgelegt "
                    "werden, lass das zuerst tun.",
                    "Cliquez sur ce qui bloque la route et un ouvrier libre va le dégager ; les tâches en "
                    "haut disent ce qu'il faut faire. S'il faut lancer une corde ou abaisser un levier, "
                    "faites-le d'abord."),
    "HINT_1_02_1": ("Fell the trees in the east for wood: it builds the sawmill on its building place, "
                    "and then the farm's next level.",
                    "Fälle die Bäume im Osten für Holz: Damit baust du das Sägewerk auf seinem Bauplatz "
                    "und danach die nächste Stufe des Bauernhofs.",
                    "Abattez les arbres de l'est pour avoir du bois : il bâtit la scierie sur son "
                    "emplacement, puis le niveau suivant de la ferme."),
    "HINT_1_03_1": ("Click beyond the river and the boat takes a worker across, one at a time. Clear the "
                    "far bank, then throw the rope over the chasm to reach the stones behind it.",
                    "Klicke auf etwas jenseits des Flusses, und das Boot bringt einen Arbeiter hinüber, "
                    "einen nach dem anderen. Räume das andere Ufer und wirf dann das Seil über die "
                    "Schlucht, um die Steine dahinter zu erreichen.",
                    "Cliquez au-delà de la rivière et le bateau y conduit un ouvrier, un à la fois. "
                    "Dégagez l'autre rive, puis lancez la corde par-dessus le gouffre pour atteindre les "
                    "pierres derrière."),
    # The normal level's farm, blown up, pays the sawmill with its kit bag; the hard level's
    # stone door on the road opens once its key is fetched.
    "HINT_1_04_1": ("No tree grows here: the bomb button at the top blows up a house, and a worker brings "
                    "home the supplies it leaves. Where a stone door bars the road, fetch its key first.",
                    "Hier wächst kein Baum: Der Knopf mit der Bombe oben sprengt ein Haus, und ein Arbeiter "
                    "bringt die Vorräte heim, die es zurücklässt. Versperrt eine Steintür den Weg, hol "
                    "zuerst ihren Schlüssel.",
                    "Aucun arbre ne pousse ici : le bouton à la bombe, en haut, fait sauter une maison, et "
                    "un ouvrier rapporte les provisions qu'elle laisse. Si une porte de pierre barre la "
                    "route, allez d'abord chercher sa clé."),
    # The clock's 15 seconds are BonusSettings.Clock.Duration of res/json/settings.json.
    "HINT_1_05_1": ("The forest is too far to clear in time: fetch the clock each time the farm by the "
                    "camp has one. Each stops the time for 15 seconds.",
                    "Der Wald ist zu weit, um ihn rechtzeitig zu lichten: Hol die Uhr, sooft der "
                    "Bauernhof beim Lager eine hat. Jede hält die Zeit 15 Sekunden an.",
                    "La forêt est trop loin pour être dégagée à temps : allez chercher l'horloge chaque "
                    "fois que la ferme près du camp en a une. Chacune arrête le temps 15 secondes."),
    "HINT_2_01_1": ("Rocks give way only to bombs: click one and a worker carries a bomb from the camp to "
                    "it. The camp holds one bomb for each rock on the road.",
                    "Felsen weichen nur Bomben: Klicke auf einen, und ein Arbeiter trägt eine Bombe aus dem "
                    "Lager hin. Das Lager hat eine Bombe für jeden Felsen auf dem Weg.",
                    "Les rochers ne cèdent qu'aux bombes : cliquez sur l'un d'eux et un ouvrier y porte une "
                    "bombe du camp. Le camp a une bombe pour chaque rocher de la route."),
}

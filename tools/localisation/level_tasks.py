"""The task lines of the normal mode's first episode, each saying what wins its level."""

DICTIONARY = {
    "LEVEL1_02_TASK_SAWMILL": ("Build a sawmill on its slot", "Baue ein Sägewerk auf seinem Bauplatz",
                               "Construisez une scierie sur son emplacement"),
    "LEVEL1_02_TASK_FARM": ("Upgrade the farm to level 2", "Baue den Hof auf Stufe 2 aus",
                            "Améliorez la ferme au niveau 2"),
    "LEVEL1_03_TASK_BANK": ("Take the boat and clear the far bank", "Nimm das Boot und räume das andere Ufer",
                            "Prenez le bateau et dégagez l'autre rive"),
    "LEVEL1_03_TASK_GAP": ("Throw the rope over the gap and clear the road beyond",
                           "Wirf das Seil über die Schlucht und räume den Weg dahinter",
                           "Lancez la corde au-dessus du gouffre et dégagez la route au-delà"),
    "LEVEL1_04_TASK_ROCKS": ("Blow up the rocks and open the road", "Sprenge die Felsen und öffne den Weg",
                             "Faites sauter les rochers et ouvrez la route"),
    "LEVEL1_05_TASK_FOREST": ("Clear the forest before time runs out: take the clock",
                              "Lichte den Wald, bevor die Zeit abläuft: hol die Uhr",
                              "Dégagez la forêt avant la fin du temps : prenez l'horloge"),
}

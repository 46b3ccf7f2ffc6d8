"""The task lines of the normal mode's sample levels, each saying what wins its level."""

DICTIONARY = {
    "LEVEL1_02_TASK_SAWMILL": ("Build the sawmill", "Baue das Sägewerk", "Construisez la scierie"),
    "LEVEL1_02_TASK_FARM": ("Upgrade the farm", "Baue den Hof aus", "Améliorez la ferme"),
    "LEVEL1_03_TASK_BANK": ("Clear the far bank", "Räume das andere Ufer", "Dégagez l'autre rive"),
    "LEVEL1_03_TASK_GAP": ("Open the road past the gap", "Öffne den Weg hinter der Schlucht",
                           "Ouvrez la route après le gouffre"),
    "LEVEL1_05_TASK_FOREST": ("Clear the forest in time", "Lichte den Wald rechtzeitig",
                              "Dégagez la forêt à temps"),
    "LEVEL2_01_TASK_ROCKS": ("Blow up the rocks", "Sprenge die Felsen", "Faites sauter les rochers"),
}

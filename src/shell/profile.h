#pragma once
// The current player's settings and level records.
// Interim: the language, the mode, the map level and the records live in memory only; Save
// writes nothing and counts its calls, until the player profile completes the class.
#include "src/shell/game_mode.h"

// Levels per mode, numbered 0 to 40.
constexpr int LEVEL_COUNT = 41;

// One level of one mode.
struct LevelRecord {
    // Upgrade level reached per building kind, in the order Blacksmith, Camp, Farm, Fisher,
    // Goldmine, Sawmill, ShoemakerHouse, Stonepit, Storehouse, Workshop.
    int u[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // 0 locked, 1 available, 2 finished, 3 finished expert.
    // Spelled with an underscore: "compl" is a C++ operator word.
    int compl_ = 0;
    // Best time in seconds; -1 none.
    int time = -1;
    int score = 0;
    // All secrets of the level found.
    bool allKeys = false;
};

class Profile {
public:
    // The record of the level (0..40) in the current mode; any other level is fatal.
    LevelRecord* GetLevelRecord(int levelNumber);
    // The scores of the current mode's finished levels, leaving out the given one.
    int GetTotalScore(int levelToLeaveOut) const;
    // The last of the leading levels (from level 0) of the current mode that are not locked;
    // -1 when level 0 is locked.
    int GetLastAvailableLevel() const;
    void Save() { ++saveCount; }

    // Index of the chosen language in the language list.
    int lang = 0;
    Game::EGameMode mode = Game::EGameMode::NORMAL;
    // The level the player has progressed to; -1 none.
    int level = -1;
    LevelRecord records[4][LEVEL_COUNT];
    // By mode: the mode's opening comic has been shown.
    bool firstComixSeen[4] = {};
    // The episode comics shown, mode * 4 + episode (0..3).
    bool ComixShowed[16] = {};
    int saveCount = 0;
};

// The current profile, created with its initial values when there is none; never null.
Profile* GetCurrentProfile();

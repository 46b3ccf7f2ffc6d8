#pragma once
// The current player's settings and level records.
// Interim: the language, the mode, the map level and the records live in memory only; Save
// writes nothing and counts its calls, until the player profile completes the class.
#include <string>
#include <vector>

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
    void Save() { ++saveCount; }
    std::string GetName() const { return name; }
    // Turning on from off first restores 0.7; off forgets the volume. The music category follows
    // when isMaster, else it stays at 0.
    void SetMusicEnabled(bool on);
    // The same for the sound effects, restoring 1.0.
    void SetSoundEnabled(bool on);

    // The identifier: the profile's name in the profile list, which names its file.
    std::string id_;
    // Display name (UTF-8).
    std::string name;
    // Lines of the file being read, and the line where the next key search starts.
    std::vector<std::string> lines_;
    int lineCursor_ = 0;
    // Volumes 0..1.
    float music = 1.0f / 3.0f;
    float sound = 1.0f;
    // The options screen's sound switch.
    bool isAudio = true;
    bool isMusic = true;
    bool isSound = true;
    // Master audio gate: off holds both sound categories at 0; only the file changes it.
    bool isMaster = true;
    bool effectsEnabled = true;
    // The game's own cursors, else the system arrow.
    bool customCursor = true;
    // The level the player has progressed to; -1 none.
    int level = -1;
    // Index of the chosen language in the language list.
    int lang = 0;
    // The identifier whose file was last read into this object.
    std::string loadedId_;
    bool loaded_ = false;
    Game::EGameMode mode = Game::EGameMode::NORMAL;
    // The mode's opening comic has been shown.
    bool firstComixSeen[4] = {};
    // Episode comic flags, index mode * 4 + episode.
    bool ComixShowed[16] = {};
    LevelRecord records[4][LEVEL_COUNT];
    // The level's briefing dialogue has been shown, index mode * LEVEL_COUNT + level.
    bool dialogShowed[4 * LEVEL_COUNT] = {};
    int saveCount = 0;
};

// The current profile, created with its initial values when there is none; never null.
Profile* GetCurrentProfile();

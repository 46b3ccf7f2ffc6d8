#pragma once
// The current player's settings and level records, kept in "<id_>.ini" of the user data
// folder, one "key=value" line each, written in a fixed order and read in any.
#include <string>
#include <unordered_map>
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
    // Reads the file of id_ unless it was the last one read; a missing file keeps the values.
    // A file with lines the reading leaves out, or values it reads only in part, is kept beside
    // it, as "<id>.ini.unread", before any save writes what was read. An empty id_ is fatal.
    void Load();
    // Writes the file of id_ and answers whether it reads back as written; a profile without
    // identifier, or one whose partly unread file could not be kept, is never written (logged).
    bool Save();

    // The record of the level (0..40) in the current mode; any other level is fatal.
    LevelRecord* GetLevelRecord(int levelNumber);
    // The scores of the current mode's finished levels, leaving out the given one; a sum beyond
    // the int range gives its end.
    int GetTotalScore(int levelToLeaveOut) const;
    // The last of the leading levels of the current mode that are not locked; -1 when level 0 is.
    int GetLastAvailableLevel() const;
    int GetLastLevel() const { return level; }
    std::string GetName() const { return name; }

    // Gives the sound categories the volumes, both 0 while isMaster is off.
    void ApplyVolumes();
    // Turning one on from off restores its volume to 0.7 (music) or 1.0 (sound); off forgets it.
    void SetMusicEnabled(bool on);
    void SetSoundEnabled(bool on);
    // Takes effect at the next Game::SetCursor.
    void SetCustomCursor(bool on) { customCursor = on; }

    // The value of the key wherever its line stands (the first line of a key counts). A value
    // that is no number, or out of range of its type, counts as absent; a string ends at the
    // next "=", a number where its digits do. A value not read whole is noted in partlyRead_.
    std::string ReadString(const char* key, const char* defaultValue);
    float ReadFloat(const char* key, float min, float max, float defaultValue);
    int ReadInt(int min, int max, int defaultValue, const char* key);

    // The identifier: the profile's name in the profile list, which names its file.
    std::string id_;
    // Display name (UTF-8).
    std::string name;
    // Lines of the file being read, and the value of each key they give.
    std::vector<std::string> lines_;
    std::unordered_map<std::string, std::string> values_;
    // The keys the reads found in the file: fewer than its lines that are not blank means that
    // some lines went unread; the file as it was is then kept beside it (logged).
    int keysRead_ = 0;
    // The keys whose values the reads took only in part (or not at all): the file as it was is
    // then kept beside it too.
    std::vector<std::string> partlyRead_;
    // The identifier of a partly unread file that could not be kept beside it: never written.
    std::string heldId_;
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
};

// A mode's name in files: "hard", "normal", "easy", "relax".
const char* GetGameModeName(Game::EGameMode mode);

// The current profile, created with its initial values when there is none; never null.
Profile* GetCurrentProfile();

/*
 * Answers questions about the level records of the current mode and keeps the audio flags, the
 * volumes and the sound categories in step. The level queries index the records by mode first, so
 * a change of mode changes their answers. The two setters update flag and volume, then send the
 * volume on.
 */
#include "src/shell/profile.h"

#include <cstdint>

#include "engine/core/log/crash_report.h"
#include "engine/media/sound/sound.h"
#include "src/grid/game_resources.h"

namespace {

constexpr float kRestoredMusicVolume = 0.7f;
constexpr float kRestoredSoundVolume = 1.0f;

}  // namespace

const char* GetGameModeName(Game::EGameMode mode) {
    static const char* const kNames[] = {"hard", "normal", "easy", "relax"};
    const int index = static_cast<int>(mode);
    return index >= 0 && index < 4 ? kNames[index] : "";
}

LevelRecord* Profile::GetLevelRecord(int levelNumber) {
    QZ_ASSERT(levelNumber >= 0);
    QZ_ASSERT(levelNumber < LEVEL_COUNT);
    return &records[static_cast<int>(mode)][levelNumber];
}

int Profile::GetTotalScore(int levelToLeaveOut) const {
    // Each score may be as large as an int: the sum of all is not.
    int64_t total = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const LevelRecord& record = records[static_cast<int>(mode)][level];
        if (level != levelToLeaveOut && record.compl_ >= 2) total += record.score;
    }
    return Game::ClampedCount(total);
}

int Profile::GetLastAvailableLevel() const {
    // The first locked level ends the count: with 0 to 4 open, 5 locked and 6 open the answer is
    // 4.
    int open = 0;
    while (open < LEVEL_COUNT && records[static_cast<int>(mode)][open].compl_ != 0) ++open;
    return open - 1;
}

void Profile::ApplyVolumes() {
    // Each setter gives its category the volume through the master gate.
    SetSoundEnabled(isSound);
    SetMusicEnabled(isMusic);
}

void Profile::SetMusicEnabled(bool on) {
    // Tested before the flag changes, so that enabling what is already on keeps the player's
    // volume.
    if (on && !isMusic) music = kRestoredMusicVolume;
    isMusic = on;
    if (!on) music = 0.0f;
    sndSetCategoryVolume(isMaster ? music : 0.0f, kSndCategoryMusic);
}

void Profile::SetSoundEnabled(bool on) {
    if (on && !isSound) sound = kRestoredSoundVolume;
    isSound = on;
    if (!on) sound = 0.0f;
    sndSetCategoryVolume(isMaster ? sound : 0.0f, kSndCategoryEffects);
}

#include "src/shell/profile.h"

#include <memory>

#include "engine/core/log/crash_report.h"
#include "engine/media/sound/sound.h"

namespace {

constexpr int kSoundCategory = 0;
constexpr int kMusicCategory = 1;

// Shared by the music and the sound-effect switches.
void SetCategoryEnabled(bool on, bool master, float restored, int category, bool& enabled, float& volume) {
    if (on && !enabled) {
        volume = restored;
        sndSetCategoryVolume(master ? volume : 0.0f, category);
    }
    enabled = on;
    if (!on) volume = 0.0f;
    sndSetCategoryVolume(master ? volume : 0.0f, category);
}

std::unique_ptr<Profile>& CurrentProfile() {
    static std::unique_ptr<Profile> profile;
    return profile;
}

}  // namespace

LevelRecord* Profile::GetLevelRecord(int levelNumber) {
    QZ_ASSERT(levelNumber >= 0);
    QZ_ASSERT(levelNumber < LEVEL_COUNT);
    return &records[static_cast<int>(mode)][levelNumber];
}

int Profile::GetTotalScore(int levelToLeaveOut) const {
    int total = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const LevelRecord& record = records[static_cast<int>(mode)][level];
        if (level != levelToLeaveOut && record.compl_ >= 2) total += record.score;
    }
    return total;
}

void Profile::SetMusicEnabled(bool on) {
    SetCategoryEnabled(on, isMaster, 0.7f, kMusicCategory, isMusic, music);
}

void Profile::SetSoundEnabled(bool on) {
    SetCategoryEnabled(on, isMaster, 1.0f, kSoundCategory, isSound, sound);
}

Profile* GetCurrentProfile() {
    if (!CurrentProfile()) CurrentProfile() = std::make_unique<Profile>();
    return CurrentProfile().get();
}

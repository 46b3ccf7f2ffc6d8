#include "src/shell/profile.h"

#include <memory>

#include "engine/core/log/crash_report.h"

namespace {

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

int Profile::GetLastAvailableLevel() const {
    int level = 0;
    while (level < LEVEL_COUNT && records[static_cast<int>(mode)][level].compl_ != 0) ++level;
    return level - 1;
}

Profile* GetCurrentProfile() {
    if (!CurrentProfile()) CurrentProfile() = std::make_unique<Profile>();
    return CurrentProfile().get();
}

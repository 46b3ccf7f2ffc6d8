#include "src/shell/tutorial_manager.h"

#include <algorithm>

bool tutorialEnabled = true;

TutorialManager& TutorialManager::GetInstance() {
    static TutorialManager manager;
    return manager;
}

bool TutorialManager::Load(const std::string& path) {
    loadedPaths.push_back(path);
    return true;
}

std::vector<std::string> TutorialManager::GetArrowUids(int level, const std::vector<int>& ids) const {
    std::vector<std::string> uids;
    const auto steps = shown_.find(level);
    if (steps == shown_.end()) return uids;
    for (const TutorialRecord& step : steps->second) {
        if (std::find(ids.begin(), ids.end(), step.id) != ids.end() && !step.arrowUid.empty()) {
            uids.push_back(step.arrowUid);
        }
    }
    return uids;
}

void TutorialManager::ShowStep(const TutorialRecord& step) {
    shown_[currentLevel_].push_back(step);
    if (showStep_) showStep_(step);
}

void TutorialManager::FinishUnitActing(const TutorialRecord& step) {
    if (unitActingFinished_) unitActingFinished_(step);
}

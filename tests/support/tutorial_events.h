#pragma once
// The game events the level reports to the tutorial, recorded while the log lives.
#include <vector>

#include "src/shell/tutorial_manager.h"

namespace test {

class TutorialEventLog {
public:
    TutorialEventLog() {
        TutorialManager::GetInstance().SetEventObserver(
            [this](const TutorialEvent& event) { events.push_back(event); });
    }
    ~TutorialEventLog() { TutorialManager::GetInstance().SetEventObserver({}); }
    TutorialEventLog(const TutorialEventLog&) = delete;
    TutorialEventLog& operator=(const TutorialEventLog&) = delete;

    std::vector<TutorialEvent> events;
};

}  // namespace test

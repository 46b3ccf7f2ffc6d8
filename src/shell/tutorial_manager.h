#pragma once
// The tutorial engine: the steps of every level, shown through the level screen's handlers as
// game events complete their conditions.
// Interim: no tutorial file is read; the manager records the events and completions it gets,
// and a test hands it the steps to show.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The tutorial is on: true at every start; only the options box's Effects switch changes it,
// and it is never stored.
extern bool tutorialEnabled;

// One step of a level's tutorial.
struct TutorialRecord {
    int id = 0;
    // Sprite id shown on the step screen.
    std::string image;
    std::string text;
    // Seconds an arrow step stays in the level screen's timed list before its "Delay" event.
    float time = 1000.0f;
    // 3 for "top", 2 for "bottom", 0 otherwise.
    int arrowSide = 0;
    std::string arrowUid;
    // Ids of completed steps of the same level whose arrows this step removes.
    std::vector<int> arrowsToHide;
    float elapsed = 0.0f;
    int priority = 0;
};

// A game event for the tutorial: a name and a value, which may be empty.
struct TutorialEvent {
    std::string name;
    std::string value;
};

class TutorialManager {
public:
    using StepHandler = std::function<void(const TutorialRecord&)>;

    // The one manager, made on first use.
    static TutorialManager& GetInstance();

    bool Load(const std::string& path);
    void SetShowStepHandler(StepHandler handler) { showStep_ = std::move(handler); }
    void SetUnitActingFinishedHandler(StepHandler handler) { unitActingFinished_ = std::move(handler); }
    void CompleteStep(int level, int id) { completedSteps.emplace_back(level, id); }
    // The arrow targets of the given steps of the level, for the steps that name one.
    std::vector<std::string> GetArrowUids(int level, const std::vector<int>& ids) const;
    void OnEvent(TutorialEvent event) { events.push_back(std::move(event)); }

    // For tests: shows a step through the level screen's handler; a step that names an arrow is
    // kept for GetArrowUids.
    void ShowStep(const TutorialRecord& step);
    void FinishUnitActing(const TutorialRecord& step);

    int currentLevel_ = 0;
    std::vector<TutorialEvent> events;
    std::vector<std::pair<int, int>> completedSteps;
    std::vector<std::string> loadedPaths;

private:
    StepHandler showStep_;
    StepHandler unitActingFinished_;
    std::map<int, std::vector<TutorialRecord>> shown_;
};

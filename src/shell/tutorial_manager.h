#pragma once
// The tutorial: the steps of every level, each waiting on a tree of conditions over the game
// events the level reports. Steps whose trees hold are queued in groups by priority; the level
// screen shows the front group through its handler and reports each shown step as done.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/shell/tutorial_conditions.h"

// One step of a level's tutorial.
struct TutorialRecord {
    int id = 0;
    // Sprite id shown on the step screen; a step with one is shown as a step screen.
    std::string image;
    // Text key of the step screen.
    std::string text;
    // Seconds an arrow step stays in the level screen's timed list before its "Delay" event.
    float time = 1000.0f;
    // 3 for "top", 2 for "bottom", 0 otherwise.
    int arrowSide = 0;
    std::string arrowUid;
    // Ids of completed steps of the same level whose arrows this step removes.
    std::vector<int> arrowsToHide;
    float elapsed = 0.0f;
    // Smaller values are shown first; equal values share a group.
    int priority = 0;
    TutorialConditionGroup conditions;
};

// A game event for the tutorial: a name and a value, which may be empty.
struct TutorialEvent {
    std::string name;
    std::string value;
};

// Steps by level index.
using TutorialSteps = std::map<int, std::vector<TutorialRecord>>;

// Whether events reach the tutorial; the options screen's Effects switch, on at every start.
extern bool tutorialEnabled;

class TutorialManager {
public:
    using StepHandler = std::function<void(const TutorialRecord&)>;
    using EventObserver = std::function<void(const TutorialEvent&)>;

    // The one manager, made on first use.
    static TutorialManager& GetInstance();

    // Reads the tutorial file (a plain file of the working folder) and the current profile's
    // progress; empties the queue, so nothing left on show by an earlier level blocks this
    // one. False, with no steps, for a missing or malformed file.
    bool Load(const std::string& path);
    void OnEvent(TutorialEvent event);
    // Moves a remaining step of the current level to the completed ones, shows the next group,
    // saves the progress and raises "Completed"; an id that is not remaining does nothing.
    void CompleteStep(int level, int id);
    // The arrow targets of the completed steps of the level among the ids, in the ids' order.
    std::vector<std::string> GetArrowUids(int level, const std::vector<int>& ids) const;
    void SetShowStepHandler(StepHandler handler) { showStep_ = std::move(handler); }
    void SetUnitActingFinishedHandler(StepHandler handler) { unitActingFinished_ = std::move(handler); }
    // The handlers capture their level screen, which outlives neither them nor its successor:
    // it names itself their owner and, at its end, clears them only while they are still its own.
    void SetHandlerOwner(const void* owner) { handlerOwner_ = owner; }
    void ClearHandlersOf(const void* owner);

    // Moves the steps the progress file names (a file of the user data folder, see
    // TutorialProgressFile) to the completed ones; true when the file was found. A file with
    // entries that name no step, or not as a save writes them, is kept beside it as
    // "<file>.unread" (logged); when no copy can be kept, it is not written over.
    bool ReadProgress(const std::string& fileName);
    // Writes the completed steps to the progress file; a failed write is logged.
    void WriteProgress(const std::string& fileName) const;

    // Sees every event as the level reports it, whether the tutorial is enabled or not; for
    // tests, which record what the level reports.
    void SetEventObserver(EventObserver observer) { eventObserver_ = std::move(observer); }

    int currentLevel_ = 0;

private:
    // The steps of the front group, each shown through the handler.
    void ShowFrontGroup();
    void Enqueue(const TutorialRecord& step);
    // Moves the level's remaining steps of the id to the completed ones; true when the id names
    // a step of the level, moved now or before.
    bool MoveCompleted(int level, int id);

    TutorialSteps steps_;
    TutorialSteps completed_;
    // A progress file read in part that could not be kept beside it: never written over.
    std::string heldProgress_;
    StepHandler showStep_;
    StepHandler unitActingFinished_;
    std::vector<std::vector<TutorialRecord>> queue_;
    const void* handlerOwner_ = nullptr;
    EventObserver eventObserver_;
};

/*
 * Runs the tutorial from game event to shown step and saved progress. OnEvent feeds an event to
 * the current level's trees and queues copies of the steps that now hold; a queued step stays
 * among the remaining ones until CompleteStep moves it to the completed. CompleteStep also brings
 * up the next group, saves, and raises an event of its own, which can make further steps ready.
 * Handlers may call back into the manager at these points, so the code works on copies or looks
 * things up again after calling them.
 */
#include "src/shell/tutorial_manager.h"

#include <algorithm>

#include "src/shell/profile.h"
#include "src/shell/tutorial_file.h"
#include "src/shell/tutorial_progress.h"

// While this is off, OnEvent returns before the trees hear the event, and events missed that way
// are not made up for later.
bool tutorialEnabled = true;

namespace {

bool HoldsId(const std::vector<TutorialRecord>& group, int id) {
    return std::any_of(group.begin(), group.end(),
                       [id](const TutorialRecord& step) { return step.id == id; });
}

}  // namespace

TutorialManager& TutorialManager::GetInstance() {
    static TutorialManager manager;
    return manager;
}

bool TutorialManager::Load(const std::string& path) {
    // Emptied before reading, so a failed load leaves no steps of an earlier one. The hold on a
    // progress file ends here too.
    steps_.clear();
    completed_.clear();
    queue_.clear();
    heldProgress_.clear();
    std::optional<TutorialSteps> steps = ReadTutorialFile(path);
    if (!steps) return false;
    steps_ = std::move(*steps);
    const std::string progress = TutorialProgressFile(GetCurrentProfile()->id_);
    // Must follow the filling of steps_, as the entries are matched against the remaining steps.
    if (!progress.empty()) ReadProgress(progress);
    return true;
}

void TutorialManager::OnEvent(TutorialEvent event) {
    if (eventObserver_) eventObserver_(event);
    if (!tutorialEnabled) return;
    const auto level = steps_.find(currentLevel_);
    if (level == steps_.end()) return;
    // The trees change in place: nothing below calls out until every step has heard the event.
    std::vector<size_t> touched;
    for (size_t i = 0; i < level->second.size(); ++i)
        if (ApplyEvent(level->second[i].conditions, event)) touched.push_back(i);
    if (touched.empty()) return;

    std::vector<TutorialRecord> ready;
    for (size_t i : touched) {
        if (event.name == "UnitActingFinished" && unitActingFinished_) {
            const auto entry = steps_.find(currentLevel_);
            if (entry == steps_.end() || i >= entry->second.size()) continue;
            // A copy: the handler's own events may change the level's steps.
            unitActingFinished_(TutorialRecord(entry->second[i]));
        }
        // Looked up again because the handler may have completed steps or changed the level, which
        // would leave earlier iterators and references dangling.
        const auto entry = steps_.find(currentLevel_);
        if (entry == steps_.end() || i >= entry->second.size()) continue;
        TutorialRecord& step = entry->second[i];
        if (step.conditions.IsSatisfied())
            ready.push_back(step);
        else
            step.conditions.ResetOneTime();
    }

    bool showNow = false;
    for (const TutorialRecord& step : ready) {
        // A ready step stays in steps_ while it is queued, so a later event can find it ready
        // again; this keeps it from being queued twice.
        if (std::any_of(queue_.begin(), queue_.end(),
                        [&](const auto& group) { return HoldsId(group, step.id); }))
            continue;
        // Showing waits until all ready steps are queued, as the first need not end up in front:
        // priorities 2, 1, 1 give the groups {1, 1} and {2}. If something was queued already,
        // nothing new is shown here.
        if (queue_.empty()) showNow = true;
        Enqueue(step);
    }
    if (showNow) ShowFrontGroup();
}

// Keeps the groups in ascending priority with no group empty, which front() relies on. With groups
// 1 and 3, a step of priority 2 gets a new group between them.
void TutorialManager::Enqueue(const TutorialRecord& step) {
    const auto group = std::find_if(
        queue_.begin(), queue_.end(),
        [&](const std::vector<TutorialRecord>& queued) { return queued.front().priority >= step.priority; });
    if (group != queue_.end() && group->front().priority == step.priority)
        group->push_back(step);
    else
        queue_.insert(group, {step});
}

void TutorialManager::ShowFrontGroup() {
    if (queue_.empty() || !showStep_) return;
    // The handler may complete steps, and so change the queue, while the group is shown.
    const std::vector<TutorialRecord> group = queue_.front();
    // A copy, as ClearHandlersOf may empty showStep_ while the handler is still running.
    const StepHandler show = showStep_;
    for (const TutorialRecord& step : group) show(step);
}

// The step is taken from currentLevel_ while level chooses the list it is recorded in, so the two
// must agree for the saved entry to name the right level.
void TutorialManager::CompleteStep(int level, int id) {
    const auto entry = steps_.find(currentLevel_);
    if (entry == steps_.end() || queue_.empty()) return;
    std::vector<TutorialRecord>& steps = entry->second;
    const auto step =
        std::find_if(steps.begin(), steps.end(), [id](const TutorialRecord& s) { return s.id == id; });
    if (step == steps.end()) return;
    completed_[level].push_back(*step);
    steps.erase(step);

    std::vector<TutorialRecord>& front = queue_.front();
    front.erase(
        std::remove_if(front.begin(), front.end(), [id](const TutorialRecord& s) { return s.id == id; }),
        front.end());
    if (front.empty()) {
        queue_.erase(queue_.begin());
        // The handler may complete further steps from here, so the references and iterators taken
        // above are not used afterwards.
        ShowFrontGroup();
    }
    WriteProgress(TutorialProgressFile(GetCurrentProfile()->id_));
    // Raised last, when the step is already moved and saved. A condition of type "Completed" with
    // value "12" thus lets another step wait for step 12.
    OnEvent({"Completed", std::to_string(id)});
}

std::vector<std::string> TutorialManager::GetArrowUids(int level, const std::vector<int>& ids) const {
    std::vector<std::string> uids;
    const auto completed = completed_.find(level);
    if (completed == completed_.end()) return uids;
    // The outer loop runs over the ids, which gives the result their order; an id not yet
    // completed adds nothing.
    for (int id : ids)
        for (const TutorialRecord& step : completed->second)
            if (step.id == id) uids.push_back(step.arrowUid);
    return uids;
}

void TutorialManager::ClearHandlersOf(const void* owner) {
    // A newer screen that has named itself owner keeps its handlers when the older one ends after
    // it.
    if (owner != handlerOwner_) return;
    showStep_ = nullptr;
    unitActingFinished_ = nullptr;
    handlerOwner_ = nullptr;
}

// The one place where the level screen learns that a worker finished something: a work action
// at its target, the end of a walk or a flight, or a celebration. A finished work scores,
// collects, turns the target into its next form and gives the worker its next order.
#include <string>
#include <vector>

#include "engine/core/log/log.h"
#include "src/engine/utils/sound_effect.h"
#include "src/engine/utils/split.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/level/workers/unit_action_index.h"

namespace {

constexpr int kJoy = 20;

enum class Completion { Work, Arrival, Joy, RefreshOnly };

Completion CompletionOf(int action) {
    switch (action) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
        case 9:
        case 14:
        case 15:
        case 21:
        case 22:
            return Completion::Work;
        case 0:
        case 3:
        case 4:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
        case 19:
        case 23:
        case 24:
        case 25:
        case 26:
            return Completion::Arrival;
        case kJoy:
            return Completion::Joy;
        default:
            return Completion::RefreshOnly;
    }
}

}  // namespace

void GameScreen::OnUnitTaskFinished(Game::Workman* unit) {
    if (unit->GetTarget() != nullptr && unit->GetTarget() == camp_)
        Engine::Utils::PlaySoundEffect("res/sounds/b_camp_in.ogg");
    switch (CompletionOf(unit->GetAction())) {
        case Completion::Work:
            CompleteWork(unit);
            return;
        case Completion::Arrival:
            OnUnitArrived(unit);
            return;
        case Completion::Joy:
            DispatchUnit(unit);
            break;
        case Completion::RefreshOnly:
            break;
    }
    RefreshAfterTask();
}

void GameScreen::RefreshAfterTask() {
    RefreshHover();
    RefreshRoadArrows();
}

void GameScreen::CompleteWork(Game::Workman* unit) {
    Game::GridObject* target = unit->GetTarget();
    // The target left the level without a successor: the worker goes home and is free again.
    if (target == nullptr) {
        DispatchUnit(unit);
        RefreshAfterTask();
        return;
    }
    auto* targetBuilding = mflect::object_as<Game::Building>(target);
    const std::string templateName = target->GetTemplateName();
    score_ += target->Score;
    tutorial_->OnEvent({"UnitActingFinished", target->GetUniqueName()});
    unit->Carried() = target->GetResources("Produces");
    CollectProduct(target);
    // A clock sent to the HUD is the HUD's now; its next form would be taken from under it.
    const bool clockFlew = templateName == "Bonus" && target->GetName() == "Clock" && hud_ != nullptr;
    CompleteBonusOrAltar(target);
    if (templateName.starts_with("Slot"))
        CompleteSlotWork(target);
    else if (targetBuilding != nullptr)
        AddBonusProducer(targetBuilding);
    TakeKeyOrOpenDoor(target);

    const std::string nextForm = target->GetTransformTo();
    const bool kept = clockFlew || nextForm == "nothing";
    Game::GridObject* transformed = nullptr;
    if (!kept && nextForm.empty()) {
        // A cleared obstacle (a hacked stone, a dug pit) is done as a task's target just as a
        // transformed one is: otherwise a task naming it could never be completed.
        CheckTasks(target);
        ReleaseObject(target, nullptr);
        target->ScheduleDelete();
    } else if (!kept) {
        transformed = TransformTarget(target);
    }
    if (templateName.size() > 6 && templateName.starts_with("Secret") && RevealSecret(unit, target)) return;

    Game::Building* finished = kept ? targetBuilding : mflect::object_as<Game::Building>(transformed);
    if (finished != nullptr) FinishBuildingAfterWork(finished);
    if (auto* obstacle = mflect::object_as<Game::Obstacle>(transformed)) obstacle->SetIsRoadElement(false);
    RefreshBuildPlaces();
    if (auto* storehouse = mflect::object_as<Game::Storehouse>(transformed)) {
        storehouse_ = storehouse;
        storehouse->secondLevel_ = static_cast<int>(storehouse->Level);
        storehouse->ShowFaces(storehouseFreeWorkers_);
        if (hud_ != nullptr) hud_->SetBagBonusText("+" + std::to_string(static_cast<int>(GetBagAmount())));
    }
    OrderNext(unit, target, transformed);
    RefreshAfterTask();
}

void GameScreen::OrderNext(Game::Workman* unit, Game::GridObject* target, Game::GridObject* transformed) {
    const std::vector<std::string> parts = Engine::Utils::Split(target->GetTemplateName(), '_');
    if (parts.empty())
        logPrintf("GameScreen: \"%s\" has no TemplateName; it is no flood", target->GetUniqueName().c_str());
    const bool chainedFlood = !parts.empty() && parts.front() == "Flood" && transformed != nullptr &&
                              target->GetName() != "Flood_1";
    DispatchUnit(unit);
    if (!chainedFlood) return;
    // The flood's next stage is ordered as if the player had clicked it.
    hovered_ = transformed;
    FindPathToObject(unit->GetCell(), transformed);
    OnLMouseButtonDown(ScreenPointOf(*transformed), false, "", false);
}

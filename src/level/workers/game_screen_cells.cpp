// The per-cell callback of every worker on the map: ropes switch it into rope movement until
// the first cell without an object, boat ends put it into the boat and take it out again.
#include <optional>
#include <string>

#include "engine/core/log/log.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/boat_end.h"
#include "src/grid/grid.h"
#include "src/grid/objects/event_object.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_action_index.h"

namespace {

using namespace Game;

constexpr const char* kOutOnBoat = "res/sounds/p_out_on_boat.ogg";

// The action of the same load in the other way of moving; -1 for an action without one.
int SwitchedAction(int action, const int (&from)[4], const int (&to)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (action == from[i]) return to[i];
    }
    return -1;
}
constexpr int kRunning[4] = {Run, RunWood, RunBag, RunBomb};
constexpr int kRoping[4] = {RunRope, RunRopeWood, RunRopeBag, RunRopeBomb};
constexpr int kBoating[4] = {Boat, BoatWood, BoatBag, BoatBomb};

void SetBoatingSound(Game::Workman* worker, bool playing) {
    auto* sound = dynamic_cast<Engine::SoundActor*>(worker->FindChild("BoatingSound", false));
    if (sound == nullptr) return;
    if (playing)
        sound->Play();
    else
        sound->Stop();
}

}  // namespace

void GameScreen::OnUnitEntersCell(Game::Workman* worker) {
    const Game::CellTuples& footprint = worker->GetFootprint();
    const int column = footprint.empty() ? 0 : footprint.front().Column;
    const int row = footprint.empty() ? 0 : footprint.front().Row;
    Game::GridObject* object =
        grid_->GetObjectAtPoint(static_cast<int>(worker->GetPosition().x) + 16 * column,
                                static_cast<int>(worker->GetPosition().y) + 16 * row);
    if (object == nullptr) {
        const int walking = SwitchedAction(worker->GetAction(), kRoping, kRunning);
        if (worker->onGround_ != 0) return;
        if (walking >= 0) worker->SetAction(walking);
        worker->SetSpeed(gameSettings_.UnitNormalSpeed);
        worker->onGround_ = 1;
        return;
    }
    if (std::string(object->GetTypeInfo()->name()) == "Rope") {
        if (worker->onGround_ == 0) return;
        const int roping = SwitchedAction(worker->GetAction(), kRunning, kRoping);
        if (roping >= 0) worker->SetAction(roping);
        worker->SetSpeed(gameSettings_.UnitRopeSpeed);
        worker->onGround_ = 0;
        return;
    }
    if (const std::optional<Game::BoatEnd> end = Game::ReadBoatEnd(object->GetUniqueName()))
        OnUnitEntersBoatEnd(worker, object, end->key, std::string(1, end->end));
}

void GameScreen::OnUnitEntersBoatEnd(Game::Workman* worker, Game::GridObject* boat, const std::string& key,
                                     const std::string& end) {
    // One crossing per route is a data rule; a second boat's end met while the passes of the
    // first are held is not that boat's end.
    if (!worker->GetBoatName().empty() && worker->GetBoatName() != key) {
        logPrintf("GameScreen: %s reached while the passes of %s are held; the passes stay",
                  boat->GetUniqueName().c_str(), worker->GetBoatName().c_str());
        return;
    }
    if (worker->HasBoatPass(end)) {
        worker->LeaveBoat(end);
        if (end == "1") Engine::Utils::PlaySoundEffect(kOutOnBoat);
        SetBoatingSound(worker, end == "1");
    } else {
        if (end == "0") Engine::Utils::PlaySoundEffect(kOutOnBoat);
        SetBoatingSound(worker, end == "0");
        worker->EnterBoat(key, end);
    }
    if (!boat->GetScript().empty() && event_ != nullptr) {
        event_->SetName("action");
        RunScript(boat->GetScript());
    }
    const int action = worker->GetAction();
    const bool boatVisible = boat->IsVisible();
    if (SwitchedAction(action, kRunning, kRunning) >= 0) {
        worker->SetSpeed(gameSettings_.UnitBoatSpeed);
        if (boatVisible) boat->SetVisible(false);
        if (boatVisible) worker->SetAction(SwitchedAction(action, kRunning, kBoating));
    } else if (Game::Workman::IsBoatAction(action)) {
        boat->SetVisible(true);
        boat->SetLinkedUnit(nullptr);
        worker->SetSpeed(gameSettings_.UnitNormalSpeed);
        worker->SetAction(SwitchedAction(action, kBoating, kRunning));
    }
}

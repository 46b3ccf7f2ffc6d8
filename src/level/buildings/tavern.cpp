// The tavern: when its timer runs out the nearest available worker goes there, and the player's
// order on the ready tavern pays for a new worker.
#include <climits>

#include "engine/core/log/crash_report.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/unit_action.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

namespace {

enum class Source { None, Camp, Storehouse, Idle };

constexpr int kReturnHome = 0;

}  // namespace

bool GameScreen::SendWorkerToTavern() {
    if (tavern_ == nullptr) return false;
    Source source = Source::None;
    Game::Workman* unit = nullptr;
    size_t best = SIZE_MAX;
    // A source counts only when its search found a path: a worker sent without one would leave
    // the tavern waiting for ever.
    if (campFreeWorkers_ > 0 && FindPathToObject(camp_->GetEntranceCell(), tavern_)) {
        source = Source::Camp;
        best = path_.size();
    }
    if (storehouse_ != nullptr && storehouse_->Level != 0 && storehouseFreeWorkers_ > 0 &&
        FindPathToObject(storehouse_->GetEntranceCell(), tavern_) && path_.size() < best) {
        source = Source::Storehouse;
        best = path_.size();
    }
    const int balloon = Game::FindUnitAction("Baloon");
    for (Game::Workman* idle : GetFreeWorkers()) {
        if (idle->GetAction() == balloon) continue;
        if (FindPathToObject(idle->GetCell(), tavern_) && path_.size() <= best) {
            source = Source::Idle;
            unit = idle;
            best = path_.size();
        }
    }
    // A worker resting inside leaves its building, whose faces show one fewer.
    const auto leave = [this](Game::Camp* building, int& resting) {
        Game::Workman* worker = SpawnWorker();
        building->ShowFaces(--resting);
        RefreshHover();
        FindPathToObject(building->GetEntranceCell(), tavern_);
        return worker;
    };
    if (source == Source::None) return false;
    if (source == Source::Camp) unit = leave(camp_, campFreeWorkers_);
    if (source == Source::Storehouse) unit = leave(storehouse_, storehouseFreeWorkers_);
    if (source == Source::Idle) FindPathToObject(unit->GetCell(), tavern_);
    QZ_ASSERT(unit != nullptr);
    unit->SetTarget(tavern_);
    unit->SetTaskKind(kReturnHome);
    unit->SetPath(path_, false);
    tavern_->SetProgressVisible(false);
    RefreshBuildingIcons();
    return true;
}

void GameScreen::HireAtTavern() {
    Engine::Utils::PlaySoundEffect("res/sounds/exchange.ogg");
    AddResources(tavern_->GetResources("Requires").Negated(), nullptr);
    Game::Workman* unit = SpawnWorker();
    const Deku2D::Vector2 position = tavern_->GetPosition();
    unit->SetPositionAndCell({position.x + 16.0f, position.y + 20.0f});
    DispatchUnit(unit);
    tavern_->SetState("", nullptr);
    tavern_->SetSelectable(false);
    tavern_->HideSelection();
    tavern_->timeoutPaused_ = false;
    tavern_->timeoutElapsed_ = 0.0f;
    --tavernReady_;
    score_ += gameSettings_.ScoreRulesSettings.TavernInteraction;
    tavern_->SetProgressVisible(true);
    RefreshBuildingIcons();
}

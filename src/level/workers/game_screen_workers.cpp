// The workers' side of the level screen: taking a worker out of the pool onto the map, the path
// from a cell to an object and the idle units that may take an order.
#include <algorithm>
#include <iterator>

#include "engine/core/log/crash_report.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/level_screen_templates.h"
#include "src/grid/object_goals.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/unit_action.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_task_kind.h"

namespace {

// Keeps two sets of workers apart: those waiting in workmanPool_ and those on the map in units_.
// SpawnWorker moves one across and ties its callbacks to this screen, which is how finished tasks
// come back here. GetFreeWorkers keeps no list of its own but filters units_ at each call, so its
// answer holds only until a task, target or load changes. The path searches leave their result in
// path_, where the next search replaces it.
constexpr int kRun = 0;

}  // namespace

Game::Workman* GameScreen::SpawnWorker() {
    // Both ends count: levels 11 and 20 get the snow sound, 10 and 21 the plain one.
    const bool snowy = levelIndex_ >= 11 && levelIndex_ <= 20;
    Engine::Utils::PlaySoundEffect(snowy ? "res/sounds/p_out_of_camp_snow.ogg"
                                         : "res/sounds/p_out_of_camp.ogg");
    // Hires take workers that no resting count pays for, so the pool may run dry.
    if (workmanPool_.empty()) workmanPool_.push_back(LoadPooledWorker());
    Game::Workman* unit = workmanPool_.back();
    workmanPool_.pop_back();
    // LoadPooledWorker can return null, and that null would come through the pool to this check.
    QZ_ASSERT(unit != nullptr);
    units_.push_back(unit);
    grid_->InsertChild(unit, 0);
    unit->runSpeedFactor_ = bootsFactor_;
    unit->chopSpeedFactor_ = axeFactor_;
    unit->buildSpeedFactor_ = hammerFactor_;
    unit->SetAction(kRun);
    // Both callbacks hold a raw pointer to this screen, so they must not run after it is gone.
    unit->SetActionCallback([this](Game::Workman* worker) { OnUnitTaskFinished(worker); });
    unit->SetCellCallback([this](Game::Workman* worker) { OnUnitEntersCell(worker); });
    unit->SetSpeed(gameSettings_.UnitNormalSpeed);
    return unit;
}

Game::Workman* GameScreen::LoadPooledWorker() {
    Engine::Actor* actor = Engine::Utils::LoadActor(Game::kWorkmanTemplate, true);
    auto* worker = static_cast<Game::Workman*>(mflect::object_cast(actor, Game::Workman::StaticTypeInfo()));
    // Nobody else holds the actor yet, so one that is not a workman is deleted here and the caller
    // gets null.
    if (worker == nullptr) delete actor;
    return worker;
}

bool GameScreen::FindPathToObject(Game::GridCell start, Game::GridObject* object) {
    return Game::FindPathToObject(*grid_, start, *object, path_);
}

// Does the same search with a kept wave, looked up by object and map generation, so that a wave
// belongs to one state of the map.
bool GameScreen::FindPathToObjectKept(Game::GridCell start, Game::GridObject* object) {
    return Game::FindPathToObject(*grid_, start, *object, path_,
                                  &keptWaves_.For(object, grid_->GetMapGeneration()));
}

// Free means homeward bound with nothing carried. A unit on ReturnHome with the camp as its target
// qualifies; one that still carries something, is in a bomb action or heads for the tavern does
// not. A missing target counts as heading home.
std::vector<Game::Workman*> GameScreen::GetFreeWorkers() const {
    // The action indices are looked up once, at the first call.
    static const int kNotFree[] = {Game::FindUnitAction("RunBomb"), Game::FindUnitAction("RunRopeBomb"),
                                   Game::FindUnitAction("BaloonBomb")};
    std::vector<Game::Workman*> free;
    for (Game::Workman* unit : units_) {
        const int task = unit->GetTaskKind();
        const bool homeward =
            task == Game::ReturnHome || task == Game::ToBalloonHomeward || task == Game::FlyingHomeward;
        const int action = unit->GetAction();
        const bool bombing =
            std::find(std::begin(kNotFree), std::end(kNotFree), action) != std::end(kNotFree);
        Game::GridObject* target = unit->GetTarget();
        const bool headingHome = target == nullptr || target == camp_ ||
                                 (storehouse_ != nullptr && target == storehouse_) ||
                                 task == Game::ToBalloonHomeward;
        // Without a tavern, tavern_ is null and would equal the target of a unit that has none;
        // the null test keeps such a unit in the list.
        if (homeward && unit->Carried().IsZero() && !bombing && (tavern_ == nullptr || target != tavern_) &&
            headingHome)
            free.push_back(unit);
    }
    return free;
}

// With 2 idle units on the map, 1 worker resting in the camp and 3 in the storehouse the count is
// 6.
int GameScreen::GetFreeWorkerCount() const {
    return static_cast<int>(GetFreeWorkers().size()) + campFreeWorkers_ + storehouseFreeWorkers_;
}

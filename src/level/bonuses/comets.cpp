// The comets that fly from a reached object, or from the briefing, to a line of the HUD's task
// list and report their arrival.
#include <cmath>
#include <utility>

#include "engine/core/log/log.h"
#include "src/engine/particle_system.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/grid/grid_object.h"
#include "src/grid/level_screen_templates.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"

namespace {

using Game::kCometTemplate;

float Distance(const Deku2D::Vector2& a, const Deku2D::Vector2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The comet object, or a bare grid object when the template makes none: the flight and its
// report matter more than its look.
Game::GridObject* LoadComet() {
    Engine::Actor* actor = Engine::Utils::LoadActorOrLog(kCometTemplate);
    auto* comet = mflect::object_as<Game::GridObject>(actor);
    if (comet == nullptr) {
        if (actor != nullptr)
            logPrintf("GameScreen: %s is no grid object; the comet flies unseen\n", kCometTemplate);
        delete actor;
        comet = new Game::GridObject;
    }
    comet->DrawGrid = false;
    auto* trail = mflect::object_as<Engine::ParticleSystem>(comet->FindChild("Comet", false));
    if (trail != nullptr) trail->SetFollowTransform(false);
    return comet;
}

}  // namespace

// A line the list does not have is no place to fly to: the comet then arrives where it starts.
Deku2D::Vector2 GameScreen::TaskLineCentre(int taskLine, Deku2D::Vector2 otherwise) const {
    const std::vector<Engine::SpriteActor*>& lines = hud_->taskList_->GetInlineActors();
    if (taskLine < 0 || taskLine >= static_cast<int>(lines.size())) {
        logPrintf("GameScreen: the task list has no line %d for a comet\n", taskLine);
        return otherwise;
    }
    const Engine::SpriteActor& line = *lines[static_cast<size_t>(taskLine)];
    return {line.Position.x + line.Size.x / 2.0f * line.Scale.x,
            line.Position.y + line.Size.y / 2.0f * line.Scale.y};
}

GameScreen::CometFlight GameScreen::LaunchComet(Deku2D::Vector2 start, int taskLine,
                                                std::function<void()> onArrival) {
    Game::GridObject* comet = LoadComet();
    comet->Position = start;
    hud_->GetTop()->InsertChild(comet, 0);
    const Deku2D::Vector2 target = TaskLineCentre(taskLine, start);
    comet->SetState("COMET", nullptr);
    const float distance = Distance(start, target);
    // A comet already at its line has no direction: it stays and arrives on its first update.
    const Deku2D::Vector2 direction =
        distance > 0.0f ? Deku2D::Vector2{(target.x - start.x) / distance, (target.y - start.y) / distance}
                        : Deku2D::Vector2{0.0f, 0.0f};
    return {comet, distance, start, direction, std::move(onArrival)};
}

void GameScreen::LaunchTaskComet(Deku2D::Vector2 start, int taskLine, std::function<void()> onArrival) {
    taskComets_.push_back(LaunchComet(start, taskLine, std::move(onArrival)));
    if (paused_) SetCometsPaused(true);
}

void GameScreen::LaunchBriefingComet(Deku2D::Vector2 start, int taskLine, std::function<void()> onArrival) {
    briefingComets_.push_back(LaunchComet(start, taskLine, std::move(onArrival)));
}

void GameScreen::UpdateTaskComets(float dt) {
    UpdateComets(taskComets_, dt);
}

void GameScreen::UpdateBriefingComets(float dt) {
    UpdateComets(briefingComets_, dt);
}

// An arrival may launch further comets into the same list: the flight leaves the list before
// its report runs, and the walk goes by index.
void GameScreen::UpdateComets(std::vector<CometFlight>& flights, float dt) {
    for (size_t i = 0; i < flights.size();) {
        CometFlight& flight = flights[i];
        Deku2D::Vector2& position = flight.comet->Position;
        if (flight.distance <= 0.0f || flight.distance - Distance(flight.start, position) < 0.0f) {
            flight.comet->SetState("EXPLOSION", nullptr);
            const std::function<void()> onArrival = std::move(flight.onArrival);
            flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
            if (onArrival) onArrival();
            continue;
        }
        position.x += flight.direction.x * dt * cometSpeed_;
        position.y += flight.direction.y * dt * cometSpeed_;
        ++i;
    }
}

void GameScreen::SetCometsPaused(bool paused) {
    for (std::vector<CometFlight>* flights : {&taskComets_, &briefingComets_})
        for (CometFlight& flight : *flights) flight.comet->SetState(paused ? "" : "COMET", nullptr);
}

// Objects that only a bomb removes: the worker plants the bomb when its Blow animation ends, the
// fuse burns down, and the explosion shakes the map, opens the bypass roads the object covered
// and turns the object into its crater's final form.
#include <algorithm>
#include <cmath>

#include "engine/core/log/crash_report.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/bomb.h"
#include "src/grid/grid.h"
#include "src/grid/level_screen_templates.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

namespace {

constexpr float kShakeSeconds = 2.0f;
constexpr float kCraterDelay = 3.0f;

// The prototypes a blast needs, which the level check has loaded before the level started; a
// template that makes no grid object is fatal.
Game::GridObject* LoadPrototype(const char* reference) {
    auto* object = mflect::object_as<Game::GridObject>(Engine::Utils::LoadActor(reference, true));
    if (object == nullptr)
        appFatalErrorAt((std::string("Not a grid object: ") + reference).c_str(), __FILE__, __LINE__);
    return object;
}

void PlayIfPresent(Engine::Actor& root, const std::string& name) {
    if (auto* sound = Engine::Utils::FindNamed<Engine::SoundActor>(root, name)) sound->Play();
}

Deku2D::Vector2 CraterOffsetOf(Engine::Actor* object) {
    if (auto* obstacle = mflect::object_as<Game::Obstacle>(object)) return obstacle->CraterOffset;
    if (auto* building = mflect::object_as<Game::Building>(object)) return building->CraterOffset;
    return {0.0f, 0.0f};
}

}  // namespace

void GameScreen::PlantBomb(Engine::SoundActor* fireSound, Game::GridObject* target, Game::Workman* worker) {
    if (fireSound != nullptr) fireSound->Stop();
    Game::GridObject* bombObject = LoadPrototype(Game::kBombTemplate);
    auto* bomb = new Game::Bomb(bombObject);
    bomb->displayObject_ = target;
    bomb->fuseTime_ = target->ActionTimeout;
    grid_->InsertChild(bombObject, 0);
    const Deku2D::Vector2 offset =
        bombOffsets_[static_cast<size_t>(std::clamp(worker->GetFacing(), 0, 7) / 2)];
    bombObject->SetPosition({worker->GetPosition().x + offset.x, worker->GetPosition().y + offset.y});
    bombObject->SetState("ACT", nullptr);
    bombs_.push_back(bomb);
    PlayIfPresent(*bombObject, "BombTickSound");
    PlayIfPresent(*bombObject, "Fire");
    bomb->SetCallback([this](Game::Bomb* exploded) { OnBombExploded(exploded); });
    DispatchUnit(worker);
    worker->SetAction(Game::Workman::ActionFromName("Run"));
}

void GameScreen::OnBombExploded(Game::Bomb* bomb) {
    shakeDuration_ = kShakeSeconds;
    shakeTime_ = 0.0f;
    shaking_ = true;
    if (auto* tick = Engine::Utils::FindNamed<Engine::SoundActor>(*bomb->GetBombObject(), "BombTickSound"))
        tick->Stop();
    Game::GridObject* blasted = bomb->displayObject_;
    std::erase(bombs_, bomb);
    // The fuse deletes the bomb object next: it leaves every reference (a click, the hover) first.
    ReleaseObject(bomb->GetBombObject(), nullptr);
    // The target may have gone another way while the fuse burnt.
    if (blasted == nullptr || blasted->GetParent() == nullptr) return;
    score_ += blasted->Score;
    if (auto* obstacle = mflect::object_as<Game::Obstacle>(blasted)) std::erase(obstacles_, obstacle);
    ShowBypassRoadsUnder(blasted);
    CheckTasks(blasted);
    Game::GridObject* crater = LoadPrototype(Game::kBlastCraterTemplate);
    crater->SetPosition(blasted->GetPosition());
    ForgetObject(blasted);
    const std::string uniqueName = blasted->UniqueName;
    const Deku2D::Vector2 craterOffset = CraterOffsetOf(blasted);

    Game::GridObject* form = blasted->TransformTo(nullptr);
    if (form != nullptr) {
        form->drawIndex_ = blasted->drawIndex_;
        ReleaseObject(blasted, form);
    } else {
        form = blasted;
    }
    form->SetState("CHANGE", nullptr);
    Game::GridObject* placed = ReplaceObjectDelayed(form, crater, "0", kCraterDelay);
    delete crater;
    if (placed == nullptr) return;
    placed->SetPosition({placed->GetPosition().x + craterOffset.x, placed->GetPosition().y + craterOffset.y});
    FireScriptEvent("replace");
    if (auto* building = mflect::object_as<Game::Building>(placed)) std::erase(buildings_, building);
    Game::GridObject* finalForm = placed->TransformTo([this] { FireScriptEvent("blow"); });
    if (finalForm != nullptr) {
        ReleaseObject(placed, finalForm);
        if (auto* obstacle = mflect::object_as<Game::Obstacle>(finalForm)) obstacles_.push_back(obstacle);
    } else {
        finalForm = placed;
    }
    hovered_ = nullptr;
    objectsUnderPointer_.clear();
    OnMouseMoved(GetMousePosition());
    finalForm->SetUniqueName(uniqueName);
    finalForm->SetState("MADE", nullptr);
}

void GameScreen::UpdateShake(float dt) {
    if (!shaking_) return;
    if (shakeTime_ >= shakeDuration_) {
        grid_->SetPosition({0.0f, 0.0f});
        shaking_ = false;
        return;
    }
    shakeTime_ += dt;
    const double t = shakeTime_, left = shakeDuration_ - shakeTime_;
    grid_->SetPosition({static_cast<float>(std::sin(100.0 * t) * 5.0 * left),
                        static_cast<float>(std::sin(50.0 * t) * left)});
}

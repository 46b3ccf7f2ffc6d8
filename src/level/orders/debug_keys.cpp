// The debug commands: Shift and a letter while the "cheats" file switched them on.
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/building.h"
#include "src/level/game_screen.h"
#include "src/level/weather/custom_particle_system.h"

namespace {

// Key D assigns this same constant that it compares with, so the exact float test holds.
constexpr float kSlowScale = 0.1f;
constexpr float kFastScale = 10.0f;
constexpr int kDebugStock = 100;

}  // namespace

// OnKeyPressed passes on whatever key arrives while cheats are on and Shift is held, so Shift
// itself and the mouse buttons come here too and end in the default branch.
void GameScreen::RunDebugCommand(int key) {
    switch (key) {
        case 'D':
            // From the fast 10 the first press gives 0.1 and the second 1.
            timeScale_ = timeScale_ == kSlowScale ? 1.0f : kSlowScale;
            break;
        case 'F':
            // From the slow 0.1 this goes to 1 first, so 10 takes a second press.
            timeScale_ = timeScale_ == 1.0f ? kFastScale : 1.0f;
            break;
        case 'I':
            grid_->ForEachChild(
                [](Engine::Actor* actor) {
                    // Each object flips its own flag, so one hidden before the command becomes
                    // visible while the others disappear.
                    if (mflect::object_as<Game::GridObject>(actor) != nullptr)
                        actor->SetVisible(!actor->Visible);
                    return true;
                },
                false);
            break;
        // A win or a defeat only of a level being played; the end of a level stays as it is.
        case 'K':
            WinLevel();
            break;
        case 'L':
            if (state_ == Playing) state_ = Lost;
            break;
        case 'M':
            grid_->GridVisible = !grid_->GridVisible;
            break;
        case 'N':
            // Flipped before the walk: the lambda copies the new value, which brings all visited
            // objects to the same setting whatever they had before.
            debugDraw_ = !debugDraw_;
            grid_->ForEachChild(
                [this](Engine::Actor* actor) {
                    if (Game::GridObject* object = mflect::object_as<Game::GridObject>(actor))
                        object->DrawGrid = object->DrawHitBoxes = debugDraw_;
                    return true;
                },
                true);
            break;
        case 'P':
            levelOver_ = !levelOver_;
            break;
        case 'R':
            AddResources({kDebugStock, kDebugStock, kDebugStock, kDebugStock, kDebugStock}, nullptr);
            break;
        case 'Z':
            AddResources({-kDebugStock, -kDebugStock, -kDebugStock, -kDebugStock, -kDebugStock}, nullptr);
            break;
        case 'T':
            weatherActive_ = !weatherActive_;
            // The flag has already changed here, so true means start; without a weather system the
            // flag still flips.
            if (weather_ != nullptr) weatherActive_ ? weather_->Start() : weather_->Stop();
            break;
        case 'U':
            debugMaxLevels_ = true;
            for (Game::Building* building : buildings_) RestoreMadeState(building);
            break;
        default:
            break;
    }
}

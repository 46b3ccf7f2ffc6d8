// The level screen's side of the tutorial: steps with a picture pause the level, arrow steps
// mark an object and time out one after the other, and the level reports its stock and start.
#include "src/engine/animation/animate.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/profile.h"
#include "src/shell/tutorial_screen.h"

namespace {

constexpr int kArrowSideTop = 3;
constexpr float kTutorialStartDelay = 2.0f;

// The first direct child of the grid that is a grid object of that non-empty name.
Game::GridObject* FindArrowTarget(const Game::Grid& grid, const std::string& uniqueName) {
    if (uniqueName.empty()) return nullptr;
    for (int i = 0; i < grid.GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(grid.GetChild(i));
        if (object != nullptr && object->UniqueName == uniqueName) return object;
    }
    return nullptr;
}

}  // namespace

void GameScreen::OnTutorialStep(const TutorialRecord& step) {
    if (!step.image.empty()) {
        paused_ = true;
        hud_->paused_ = true;
        SetCometsPaused(true);
        AddChildWindow(new TutorialScreen(step, [this](const TutorialRecord& shown) {
            SetCometsPaused(false);
            paused_ = false;
            hud_->paused_ = false;
            tutorial_->CompleteStep(levelIndex_, shown.id);
        }));
    } else if (!step.arrowUid.empty()) {
        ShowTutorialArrow(step);
        tutorialTimers_.push_back({step, 0.0f});
        tutorial_->CompleteStep(levelIndex_, step.id);
    } else if (!step.arrowsToHide.empty()) {
        for (const std::string& uniqueName : tutorial_->GetArrowUids(levelIndex_, step.arrowsToHide))
            HideTutorialArrow(uniqueName);
        tutorial_->CompleteStep(levelIndex_, step.id);
    }
    // A step with none of these waits for the tutorial to complete it.
}

void GameScreen::ShowTutorialArrow(const TutorialRecord& step) {
    if (Game::GridObject* target = FindArrowTarget(*grid_, step.arrowUid))
        target->SetState(step.arrowSide == kArrowSideTop ? "TUTORIAL_DOWN" : "TUTORIAL_UP", nullptr);
}

void GameScreen::HideTutorialArrow(const std::string& uniqueName) {
    if (Game::GridObject* target = FindArrowTarget(*grid_, uniqueName)) target->SetState("", nullptr);
}

void GameScreen::UpdateTutorialTimers(float dt) {
    if (tutorialTimers_.empty()) return;
    TutorialTimer& first = tutorialTimers_.front();
    first.timer += dt;
    if (first.timer <= first.step.time) return;
    tutorial_->OnEvent({"Delay", "id" + std::to_string(first.step.id)});
    tutorialTimers_.erase(tutorialTimers_.begin());
}

void GameScreen::OnTutorialUnitActingFinished(const TutorialRecord&) {
    const Game::GameResources& stock = grid_->LevelSettings.Resources;
    tutorial_->OnEvent({"resource_wood", std::to_string(stock.Wood)});
    tutorial_->OnEvent({"resource_food", std::to_string(stock.Food)});
    tutorial_->OnEvent({"resource_stones", std::to_string(stock.Stones)});
    tutorial_->OnEvent({"resource_money", std::to_string(stock.Money)});
    tutorial_->OnEvent({"resource_bombs", std::to_string(stock.Bombs)});
}

void GameScreen::OnNpcTransformed() {
    // A colour animation that changes nothing serves as the delay.
    const Engine::Color white = Engine::Color::FromArgb(0xFFFFFFFF);
    Engine::Utils::AnimateColor(GetRoot(), white, white, kTutorialStartDelay, Engine::kLinear,
                                [this](Engine::Animator*) { StartTutorial(); });
}

void GameScreen::StartTutorial() {
    if (profile_->mode == Game::EGameMode::RELAX) tutorial_->OnEvent({"mode", "relax"});
    tutorial_->OnEvent({"on_start", ""});
}

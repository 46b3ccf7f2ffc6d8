/*
 * Spreads the start-up loading over the updates: first the level restrictions of the four modes,
 * then the map's objects, one call per update. The constructor builds the map tree first, because
 * the expected total is counted from it, and swaps the layout's bar for a radial one. When the map
 * is ready the window fades and the main menu takes its place.
 */
#include "src/shell/game_loading_screen.h"

#include "engine/core/log/crash_report.h"
#include "src/engine/animation/animate.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "src/grid/grid_object.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/map_screen.h"
#include "src/widgets/radial_bar.h"

int LoadingModeCursor = 0;
int LoadingProgressCount = 0;
int LoadingProgressTotal = 0;

namespace {

constexpr const char* kLayout = "res/json/interface/game-loading.json";
constexpr Game::EGameMode kModeOrder[] = {Game::EGameMode::HARD, Game::EGameMode::NORMAL,
                                          Game::EGameMode::EASY, Game::EGameMode::RELAX};
constexpr int kModeLevels = 4 * 41;

// The bar's picture: the first child of the "Bar" object's second child. The screen is nothing
// without its bar, so a layout that lacks it ends the program naming the file.
Engine::SpriteActor* BarPicture(Game::GridObject* bar) {
    Engine::Actor* holder = bar != nullptr && bar->GetChildCount() > 1 ? bar->GetChild(1) : nullptr;
    Engine::Actor* picture = holder != nullptr && holder->GetChildCount() > 0 ? holder->GetChild(0) : nullptr;
    auto* sprite = static_cast<Engine::SpriteActor*>(
        mflect::object_cast(picture, Engine::SpriteActor::StaticTypeInfo()));
    if (sprite == nullptr)
        appFatalErrorAt(
            std::string(kLayout) + ": no object Bar with a picture as its second child's first child",
            __FILE__, __LINE__);
    return sprite;
}

}  // namespace

GameLoadingScreen::GameLoadingScreen() {
    // Its construction builds the map tree, which outlives it.
    delete new MapScreen;
    // MapRoot is read only after the map tree is built. If its first child has 36 children, the
    // total is 164 + 36 = 200.
    LoadingProgressTotal = kModeLevels + MapRoot->GetChild(0)->GetChildCount();
    LoadingProgressCount = 0;
    GetRoot()->InsertChild(LoadLayout(kLayout, false), GetRoot()->GetChildCount());
    Game::GridObject* bar = FindObject("Bar");
    // BarPicture also ends the program when Bar is missing, so bar is not null below.
    Engine::SpriteActor* picture = BarPicture(bar);
    Engine::Actor* parent = bar->GetParent();
    bar->RemoveFromParent();
    bar_ = new Game::RadialBar;
    parent->InsertChild(bar_, 0);
    // The picture sits inside the old bar, so its sprite is taken before that bar is deleted.
    bar_->SetSprite(picture->GetSprite());
    bar_->SetPosition({512.0f, 384.0f});
    delete bar;
}

void GameLoadingScreen::OnUpdate(float) {
    if (LoadingModeCursor < 4) {
        if (LoadNextLevelRestrictions(kModeOrder[LoadingModeCursor])) ++LoadingModeCursor;
    } else if (PrepareNextMapObject()) {
        MapBuilt = true;
        // Updates keep coming during the half-second fade; this return keeps them from starting a
        // second one.
        if (fadingOut_) return;
        bar_->SetProgress(1.0f);
        fadingOut_ = true;
        Engine::Utils::AnimateColor(
            GetDarkening(), Engine::Color::FromArgb(0x00000000), Engine::Color::FromArgb(0xFF000000), 0.5f, 0,
            [this](Engine::Animator*) {
                CloseWith([] { Engine::Window::SetScreen(new MainMenuScreen, false); });
            });
        return;
    }
    // The integer division rounds down to whole percents: 51 of 200 steps gives 25, so the bar
    // shows 0.25.
    bar_->SetProgress(static_cast<float>(LoadingProgressCount * 100 / LoadingProgressTotal) / 100.0f);
}

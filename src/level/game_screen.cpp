#include "src/level/game_screen.h"

#include <ctime>

#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/random.h"
#include "src/grid/bird.h"
#include "src/grid/bomb.h"
#include "src/grid/grid.h"
#include "src/grid/level_screen_templates.h"
#include "src/grid/workman.h"
#include "src/level/current_level.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "src/shell/in_game_menu_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

GameScreen* GameScreen::current_ = nullptr;
int GameScreen::levelNumber_ = -1;
std::string& GameScreen::levelFileName_ = CurrentLevelName;
bool GameScreen::demolitionMode_ = false;
Game::GridObject* GameScreen::lastClicked_ = nullptr;
std::vector<Game::BypassRoad*> GameScreen::bypassRoadList_;

namespace {

constexpr int kFireworkPoints = 10;

// Asked by every grid object's destructor in checked builds.
const char* ListHoldingObject(const Game::GridObject* object) {
    return GameScreen::current_ != nullptr ? GameScreen::current_->FindListHolding(object) : nullptr;
}

Game::Tooltip* HiddenTooltip() {
    auto* tooltip = new Game::Tooltip;
    tooltip->SetVisible(false);
    tooltip->PropagateVisibility(false);
    return tooltip;
}

}  // namespace

GameScreen::GameScreen(int levelIndex) : levelIndex_(levelIndex) {
    current_ = this;
    Game::SetHeldInListHook(&ListHoldingObject);
    CreateFireworkPoints();
    bootsFactor_ = axeFactor_ = hammerFactor_ = 1.0f;

    tutorial_ = &TutorialManager::GetInstance();
    tutorial_->Load("res/tutorials/tutorial.xml");
    tutorial_->currentLevel_ = levelIndex_;
    tutorial_->SetShowStepHandler([this](const TutorialRecord& step) { OnTutorialStep(step); });
    tutorial_->SetUnitActingFinishedHandler(
        [this](const TutorialRecord& step) { OnTutorialUnitActingFinished(step); });
    tutorial_->SetHandlerOwner(this);

    demolitionMode_ = false;
    // The last click belonged to the screen before.
    lastClicked_ = nullptr;
    profile_ = GetCurrentProfile();

    hoverTooltip_ = HiddenTooltip();
    GetRoot()->InsertChild(hoverTooltip_, 0);
    hintTooltip_ = HiddenTooltip();
    GetRoot()->InsertChild(hintTooltip_, 0);

    slotChooseBox_ = new Game::SlotChooseBox;
    RegisterButton(slotChooseBox_->GetCancelButton(), 0);
    SetClickHandler("CancelButton", [this](Engine::Button*) { slotChooseBox_->OnCancelClicked(); });
    GetRoot()->InsertChild(slotChooseBox_, 0);

    hud_ = new Game::HUD(levelIndex_ + 1);
    AddChildWindow(hud_);
    auto* menu = new InGameMenuScreen;
    menu->Hide();
    AddChildWindow(menu);
    hud_->onBonusStart_ = [this](Game::GridObject* bonus) { StartBonus(bonus); };
    hud_->onBonusEnd_ = [this](Game::GridObject* bonus) { EndBonus(bonus); };
    hud_->resourceTooltipFiller_ = [this](Game::Tooltip* tooltip, int resource) {
        FillHudResourceTooltip(tooltip, resource);
    };

    debugText_ = new Engine::TextActor;
    debugText_->SetText("no level loaded");
    debugText_->SetPosition({1024.0f, 0.0f});
    debugText_->SetScale({0.7f, 0.7f});
    debugText_->SetPivot({1.0f, 0.0f});
    GetRoot()->InsertChild(debugText_, 0);

    bird_ = new Game::Bird;
    if (bird_->GetActor() != nullptr) GetRoot()->InsertChild(bird_->GetActor(), 0);
    bird_->SetOnLanded([this] { OnBirdLanded(); });

    Engine::Utils::LoadObject(&gameSettings_, "GameSettings", "res/json/settings.json");
    bird_->speed_ = gameSettings_.BirdSettings.BirdSpeed;
}

GameScreen::~GameScreen() {
    // First: no static helper may reach this screen, and the destructor check stays quiet while
    // the screen's own tree goes. A restart builds the next screen before this one goes.
    const bool wasCurrent = current_ == this;
    if (wasCurrent) current_ = nullptr;
    tutorial_->ClearHandlersOf(this);
    if (hoverTooltip_ != nullptr && hoverTooltip_->GetParent() == nullptr) delete hoverTooltip_;
    // What the screen holds outside its tree: workers in the pool, unexploded fuses with their
    // bombs off the grid, and the bird record (its actor is in the tree).
    for (Game::Workman* worker : workmanPool_) {
        if (worker != nullptr && worker->GetParent() == nullptr) delete worker;
    }
    for (Game::Bomb* bomb : bombs_) {
        if (bomb->GetBombObject()->GetParent() == nullptr) delete bomb->GetBombObject();
        delete bomb;
    }
    delete bird_;
    // A level that was refused before its start never hung its grid into the tree; the slot
    // options' buildings belong to no tree until one is placed.
    if (grid_ != nullptr && grid_->GetParent() == nullptr) delete grid_;
    for (const auto& [name, info] : slotRestoreInfo_) {
        for (Game::GridObject* element : slotChooseBox_->FindEntry(name).elements)
            if (element != nullptr && element->GetParent() == nullptr) delete element;
    }
    if (wasCurrent) bypassRoadList_.clear();
}

void GameScreen::OnScreenResized() {
    hud_->OnScreenResized();
}

void GameScreen::CreateFireworkPoints() {
    Engine::Utils::SeedStandardRandom(static_cast<uint32_t>(std::time(nullptr)));
    for (int i = 0; i < kFireworkPoints; ++i) {
        Engine::Actor* loaded = Engine::Utils::LoadActorOrLog(Game::kSalutSpawnPointTemplate);
        auto* point = mflect::object_as<Game::GridObject>(loaded);
        if (point == nullptr) {
            // The win then goes without fireworks.
            if (loaded != nullptr) logPrintf("Not a grid object: %s\n", Game::kSalutSpawnPointTemplate);
            delete loaded;
            return;
        }
        point->DrawGrid = false;
        point->DrawHitBoxes = false;
        const int x = Engine::Utils::StandardRandom() % VirtualScreenWidth;
        const int y = Engine::Utils::StandardRandom() % VirtualScreenHeight;
        point->SetPosition({static_cast<float>(x), static_cast<float>(y)});
        fireworkPoints_.push_back(point);
        fireworkSchedule_.push_back({i, static_cast<float>(Engine::Utils::StandardRandom() % 300) / 100.0f});
        GetRoot()->InsertChild(point, 0);
    }
}

void GameScreen::UpdateAltars(float dt) {
    for (Game::AltarRecharge& altar : altars_) Game::UpdateAltarRecharge(altar, dt);
}

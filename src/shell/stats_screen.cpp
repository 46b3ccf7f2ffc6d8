/*
 * Shows a won level's result as a short animation and records its score. The constructor does the
 * lasting work first: it checks the labels, computes the item scores and their bonus, and saves
 * the best score, so leaving early loses nothing. OnUpdate then plays the intro and moves step_
 * through the seven items, the time and the final scores. result_ stays as given, while the shown
 * values run towards the end state and UpdateTexts copies them into the labels. Skip jumps to the
 * same end state, and Ok hands over to Leave.
 */
#include "src/shell/stats_screen.h"

#include <cmath>
#include <iterator>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/sound_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/game_resources.h"
#include "src/level/current_level.h"
#include "src/shell/comix_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

StatsScreen* CurrentStatsScreen = nullptr;

namespace {

constexpr const char* kLayout = "res/json/interface/stats.json";
constexpr int kLeftButton = 1;
// Where each counted item stands in the result, and what one unit of it scores.
constexpr int kCountIndex[7] = {2, 4, 6, 7, 8, 9, 10};
constexpr int kUnitScore[7] = {10, 100, 10, 10, 10, 10, 10};
// Each name is the label of a count; with "Score" appended it is the label of that item's score.
constexpr const char* kCountLabels[7] = {"GreenTimeLeft", "SecretsFound", "FoodLeft", "WoodLeft",
                                         "StonesLeft",    "MoneyLeft",    "BombsLeft"};
// The names also serve as the text keys of the tooltip titles.
constexpr const char* kIcons[7] = {"IconBtnTime",   "IconBtnSecrets", "IconBtnFood", "IconBtnWood",
                                   "IconBtnStones", "IconBtnMoney",   "IconBtnBombs"};
constexpr int kTimeSpent = 3, kSecretsFound = 4, kSecretsTotal = 5;
// Steps 0 to 6 count the items. At kDone OnUpdate only refreshes the texts.
constexpr int kLastCountStep = 6, kTimeStep = 7, kScoreStep = 8, kDone = 10;

std::string MinutesSeconds(int seconds) {
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

int LevelScore(const LevelResult& result) {
    int64_t score = result[1];
    // A level score of 1000 with 35 seconds, 2 secrets and 4 wood left gives 1000 + 350 + 200 + 40
    // = 1590.
    for (size_t i = 0; i < std::size(kCountIndex); ++i)
        score += int64_t{result[kCountIndex[i]]} * kUnitScore[i];
    return Game::ClampedCount(score);
}

StatsScreen::StatsScreen(LevelResult result) : result_(result), shown_(result) {
    shownTotal_ = result_[0];
    shownLevelScore_ = result_[1];
    shownTime_ = result_[kTimeSpent];
    // Only item 0 is primed here; CountItem primes each later one when the item before it ends.
    stepRemaining_ = static_cast<float>(result_[kCountIndex[0]]);
    std::string line = "StatsScreen:";
    for (int32_t value : result_) line += " " + std::to_string(value);
    logPuts(line.c_str());

    counterSound_ = new Engine::SoundActor;
    counterSound_->SetFilename("a_counter_score");
    counterSound_->SetLoop(true);
    GetRoot()->InsertChild(counterSound_, 0);
    CurrentStatsScreen = this;
    Engine::Utils::PlaySoundEffect("res/sounds/a_statistic.ogg");

    tooltip_ = new Game::Tooltip;
    tooltip_->SetVisible(false);
    tooltip_->SetBackgroundKind(1);
    tooltip_->SetStyle(2);

    Engine::Actor* layout = LoadLayout(kLayout, false);
    portrait_ = Engine::RequireLayoutObject<Game::GridObject>(layout, kLayout, "VELLARD");
    // Raised by 100 to suit PortraitIntro, whose offset runs from -50 towards +100, so the
    // portrait nears its layout position.
    portraitHome_ = {portrait_->GetPosition().x, portrait_->GetPosition().y - 100.0f};
    GetRoot()->InsertChild(layout, 0);
    // Looks its panels up from the root and may hide the portrait, so the layout must be inserted
    // and portrait_ set before it.
    ChoosePanel();
    GetRoot()->InsertChild(tooltip_, 0);
    SetClickHandler("Ok", [this](Engine::Button*) {
        counterSound_->Stop();
        GetParentWindow()->CloseWith(Leave);
    });
    // Only direct children of the layout are entered, so Label finds no deeper object. The map
    // must be filled before the tooltips and the label check use it.
    for (int i = 0; i < layout->GetChildCount(); ++i) {
        auto* object = static_cast<Game::GridObject*>(
            mflect::object_cast(layout->GetChild(i), Game::GridObject::StaticTypeInfo()));
        if (object != nullptr) objectsByName_[object->GetUniqueName()] = object;
    }
    BindIconTooltips();
    // Every label must be there before the box counts: a missing one ends the program.
    for (const char* name :
         {"GreenTimeLeftScore", "SecretsFoundScore", "FoodLeftScore", "WoodLeftScore", "StonesLeftScore",
          "MoneyLeftScore", "BombsLeftScore", "TimeSpent", "LevelScore", "TotalScore"})
        Label(name);
    for (const char* name : kCountLabels) Label(name);

    for (int i = 0; i < kItems; ++i) {
        // A profile or level may hold any int: scores are summed wide and held to the int range.
        itemScores_[i] = Game::ClampedCount(int64_t{result_[kCountIndex[i]]} * kUnitScore[i]);
        bonus_ = Game::ClampedCount(int64_t{bonus_} + itemScores_[i]);
    }
    // Saved before any counting, so the record does not depend on the player watching it.
    RecordBestScore();
    // Gives the labels their starting values for the intro, during which OnUpdate returns before
    // refreshing them. It also makes SetLabel check that every label is a button.
    UpdateTexts();
    const Game::StatScreenSettings& speeds = settings_.StatScreenSettings;
    speeds_ = {speeds.TimeCalculationSpeed, speeds.SecretsCalculationSpeed, speeds.FoodCalculationSpeed,
               speeds.WoodCalculationSpeed, speeds.StonesCalculationSpeed,  speeds.MoneyCalculationSpeed,
               speeds.BombsCalculationSpeed};
}

StatsScreen::~StatsScreen() {
    // A newer box may have taken the pointer over; it must then stay.
    if (CurrentStatsScreen == this) CurrentStatsScreen = nullptr;
}

Game::GridObject* StatsScreen::Label(const std::string& name) const {
    const auto found = objectsByName_.find(name);
    if (found == objectsByName_.end())
        appFatalErrorAt("Label:" + name + " not found", "StatsScreen", __LINE__);
    return found->second;
}

void StatsScreen::SetLabel(const std::string& name, const std::string& text) const {
    auto* label =
        static_cast<Engine::Button*>(mflect::object_cast(Label(name), Engine::Button::StaticTypeInfo()));
    if (label == nullptr) appFatalErrorAt("Label:" + name + " not found", "StatsScreen", __LINE__);
    label->SetText(text);
}

void StatsScreen::ChoosePanel() {
    auto* red = Engine::RequireLayoutObject<Game::GridObject>(GetRoot(), kLayout, "StatsBackRed");
    auto* green = Engine::RequireLayoutObject<Game::GridObject>(GetRoot(), kLayout, "StatsBackGreen");
    // Both panels have a child of this name, so each search starts at its own panel.
    Engine::Actor* redSecrets = Engine::RequireLayoutObject(red, kLayout, "AllSecrets");
    Engine::Actor* greenSecrets = Engine::RequireLayoutObject(green, kLayout, "AllSecrets");
    // A level without secrets counts as complete, since 0 equals 0.
    const bool allSecrets = result_[kSecretsFound] == result_[kSecretsTotal];
    const bool relax = GetCurrentProfile()->mode == Game::EGameMode::RELAX;
    // Any green time left gives the green panel. With none left, level index 5 gives the red one
    // in every mode, but index 0 gives it only in RELAX.
    expertPanel_ =
        !(result_[kCountIndex[0]] == 0 && (CurrentLevelIndex > 0 || (CurrentLevelIndex == 0 && relax)));
    red->SetVisible(!expertPanel_);
    green->SetVisible(expertPanel_);
    (expertPanel_ ? greenSecrets : redSecrets)->SetVisible(allSecrets);
    if (!expertPanel_) portrait_->SetVisible(false);
}

void StatsScreen::BindIconTooltips() {
    for (const char* name : kIcons) {
        Label(name);
        // The handlers capture nothing and reach the tooltip through CurrentStatsScreen, which
        // must therefore point to a living box whenever they run.
        SetHoverEnterHandler(name, [](Engine::Button* icon) {
            Game::Tooltip* tooltip = CurrentStatsScreen->tooltip_;
            tooltip->Clear();
            tooltip->SetTitle(Localize(icon->GetUniqueName()));
            tooltip->SetBackgroundKind(1);
            tooltip->PlaceNear(icon);
            tooltip->FadeIn();
        });
        SetHoverLeaveHandler(name, [](Engine::Button*) { CurrentStatsScreen->tooltip_->FadeOut(); });
    }
}

void StatsScreen::RecordBestScore() {
    Profile* profile = GetCurrentProfile();
    LevelRecord* record = profile->GetLevelRecord(CurrentLevelIndex);
    const int score = LevelScore(result_);
    if (score > record->score) record->score = score;
    profile->Save();
}

void StatsScreen::UpdateTexts() {
    for (int i = 0; i < kItems; ++i) {
        const int count = shown_[kCountIndex[i]];
        std::string text = std::to_string(count);
        if (i == 0) text = MinutesSeconds(count);
        // Only the found count runs down: "3/3" ends as "0/3".
        if (i == 1) text += "/" + std::to_string(shown_[kSecretsTotal]);
        SetLabel(kCountLabels[i], text);
        SetLabel(std::string(kCountLabels[i]) + "Score", std::to_string(shownItemScores_[i]));
    }
    SetLabel("TimeSpent", MinutesSeconds(shownTime_));
    SetLabel("LevelScore", std::to_string(shownLevelScore_));
    SetLabel("TotalScore", std::to_string(shownTotal_));
}

void StatsScreen::PortraitIntro() {
    // Plays once, and only with the green panel, as OnUpdate does not call this for the red one.
    if (crownPending_) {
        crownPending_ = false;
        Engine::Utils::PlaySoundEffect("res/sounds/a_win_crown.ogg");
    }
    // Stays below 1, since OnUpdate calls this only before introDuration_ is reached. At half time
    // the scale is 1.5, the alpha 127 and the portrait 75 above its layout position.
    const float f = elapsed_ / introDuration_;
    portrait_->SetScale({2.0f - f, 2.0f - f});
    portrait_->SetPosition({portraitHome_.x, portraitHome_.y + 150.0f * f - 50.0f});
    Engine::Color colour = portrait_->Color;
    colour.a = static_cast<uint8_t>(std::floor(f * 255.0f));
    portrait_->SetColor(colour);
}

void StatsScreen::OnUpdate(float dt) {
    elapsed_ += dt;
    if (elapsed_ < introDuration_) {
        if (expertPanel_) PortraitIntro();
        return;
    }
    // The first update after the intro starts the sound and already counts with its whole dt.
    if (counterPending_) {
        counterSound_->Play();
        counterPending_ = false;
    }
    if (step_ <= kLastCountStep) {
        CountItem(dt);
    } else if (step_ == kTimeStep) {
        shownTime_ = result_[kTimeSpent];
        step_ = kScoreStep;
    } else if (step_ == kScoreStep) {
        ShowFinalScores();
    }
    UpdateTexts();
}

void StatsScreen::CountItem(float dt) {
    const int item = step_;
    const auto speed = static_cast<float>(speeds_[item]);
    if (speed <= 0.0f) {
        // A speed that never counts down would hold the box here for good.
        logPrintf("StatsScreen: counting speed %d of item %d ends its count at once\n", speeds_[item], item);
        stepRemaining_ = 0.0f;
    } else {
        // With 35 seconds, speed 20 and dt 0.5, the first update leaves 25 and shows a score of
        // 100. The fourth falls to -5, which ends the item at 0 and 350.
        stepRemaining_ -= speed * dt;
        stepCounted_ += speed * dt;
    }
    int& count = shown_[kCountIndex[item]];
    if (stepRemaining_ > 0.0f) {
        count = static_cast<int>(stepRemaining_);
        shownItemScores_[item] = Game::ClampedCount(static_cast<int64_t>(stepCounted_) * kUnitScore[item]);
        return;
    }
    stepRemaining_ = 0.0f;
    // The exact score replaces the estimate, which was built from a truncated count.
    shownItemScores_[item] = itemScores_[item];
    count = 0;
    if (item < kLastCountStep) {
        // An item with nothing left starts at 0 and so ends on its first update.
        stepRemaining_ = static_cast<float>(shown_[kCountIndex[item + 1]]);
        stepCounted_ = static_cast<float>(shownItemScores_[item + 1]);
    } else {
        stepCounted_ = 1.0f;
    }
    ++step_;
}

void StatsScreen::ShowFinalScores() {
    // The bonus must reach the level score before that is added to the total: 1000 and 590 make
    // 1590, and a total of 5000 becomes 6590. A second run would add both again, which finished_
    // and kDone prevent.
    shownLevelScore_ = Game::ClampedCount(int64_t{shownLevelScore_} + bonus_);
    shownTotal_ = Game::ClampedCount(int64_t{shownTotal_} + shownLevelScore_);
    finished_ = true;
    step_ = kDone;
    counterSound_->Stop();
}

void StatsScreen::OnKeyReleased(int key) {
    // Clicks count only between the end of the intro and the final scores.
    if (key != kLeftButton || counterPending_ || finished_) return;
    Skip();
}

void StatsScreen::Skip() {
    shownItemScores_ = itemScores_;
    ShowFinalScores();
    // The labels follow at the next OnUpdate. The secrets total is not among these indices and
    // stays.
    for (int index : kCountIndex) shown_[index] = 0;
}

void StatsScreen::Leave() {
    const Profile* profile = GetCurrentProfile();
    const int next = CurrentLevelIndex + 1;
    const int episode = next / 10;
    // Level indices start at 0, so index 9 gives next 10 and episode 1: the flag is the first of
    // the mode's four and the comic is "1_0". If that flag is set, the map opens instead.
    if (next % 10 == 0 && !profile->ComixShowed[static_cast<int>(profile->mode) * 4 + episode - 1]) {
        SetScreen(new ComixScreen(std::to_string(episode) + "_0"), false);
        return;
    }
    SetScreen(new MapScreen, false);
}

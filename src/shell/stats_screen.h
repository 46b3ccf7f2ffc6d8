#pragma once
// The box that closes a won level: it records the level's best score, then counts what is left
// (green time, secrets, the five resources) into score, one item after the other, and shows
// the level score and the total. A click skips the counting; "Ok" leaves for the episode's
// comic or the level map.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "deku2d/2de_Core.h"
#include "src/engine/window.h"

namespace Engine {
class SoundActor;
}

// In the order: the mode's total score without this level, the level's score, the whole
// seconds of green time left, the seconds spent, the secrets found and those of the level,
// then the food, wood, stones, money and bombs left.
using LevelResult = std::array<int32_t, 11>;

// The level's score with the bonus for what was left: what the box counts up to and records.
int LevelScore(const LevelResult& result);

class StatsScreen : public Engine::Window {
public:
    explicit StatsScreen(LevelResult result);
    ~StatsScreen() override;

    void OnKeyReleased(int key) override;
    void OnUpdate(float dt) override;

    const LevelResult& GetValues() const { return result_; }

private:
    // The items counted in turn: green time, secrets, food, wood, stones, money, bombs.
    static constexpr int kItems = 7;

    Game::GridObject* Label(const std::string& name) const;
    void SetLabel(const std::string& name, const std::string& text) const;
    void ChoosePanel();
    void BindIconTooltips();
    void RecordBestScore();
    void UpdateTexts();
    void PortraitIntro();
    // One update of counting step step_ (0..6).
    void CountItem(float dt);
    // Adds the bonus to the level score shown and that to the total, and ends the counting.
    void ShowFinalScores();
    void Skip();
    // Run by the level screen, which the switch deletes with this box.
    static void Leave();

    Game::Tooltip* tooltip_ = nullptr;
    std::map<std::string, Game::GridObject*> objectsByName_;
    float introDuration_ = 1.5f;
    float elapsed_ = 0.0f;
    float stepRemaining_ = 0.0f;
    float stepCounted_ = 0.0f;
    int step_ = 0;
    int bonus_ = 0;
    bool counterPending_ = true;
    LevelResult result_;
    std::array<int, kItems> itemScores_{};
    // The counts shown; they start as the result.
    LevelResult shown_;
    int shownTotal_ = 0;
    int shownLevelScore_ = 0;
    int shownTime_ = 0;
    std::array<int, kItems> shownItemScores_{};
    std::array<int, kItems> speeds_{};
    bool finished_ = false;
    bool crownPending_ = true;
    bool expertPanel_ = false;
    Game::GridObject* portrait_ = nullptr;
    Deku2D::Vector2 portraitHome_{0.0f, 0.0f};
    Engine::SoundActor* counterSound_ = nullptr;
};

// The last statistics box made, while it lives; its icon tooltips use it.
extern StatsScreen* CurrentStatsScreen;

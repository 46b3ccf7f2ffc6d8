#pragma once
// The head-up display: the strip across the top of the level screen, a child window of it.
// Interim: a window that records the level screen's calls as text ("SetTimeBar 10 5 3"), with
// the sun holder the evening fades and the score text; OpenInGameMenu pauses the level screen
// and the HUD and shows the child window "InGameMenu" of the level screen.
#include <functional>
#include <string>
#include <vector>

#include "src/data/level_records.h"
#include "src/engine/window.h"
#include "src/grid/game_resources.h"

namespace Engine {
class TextActor;
class TransformActor;
}  // namespace Engine

namespace Game {

class GridObject;
class Tooltip;

class HUD : public Engine::Window {
public:
    using BonusCallback = std::function<void(GridObject*)>;
    using ResourceTooltipFiller = std::function<void(Tooltip*, int)>;

    // The level's number counted from 1; the HUD becomes current_.
    explicit HUD(int levelNumber);
    ~HUD() override;

    void Build(const BonusLevelSettings& settings);
    void SetResourceCounts(const GameResources& counts, const GameResources& limits);
    void SetTimeBar(float remaining, float green, float red);
    void HideTimeBar();
    void UpdateManaBar();
    void ShowNightTooltip();
    void OpenInGameMenu();
    void EnableDestroyButton();
    void ReleaseHover();
    void UpdateLevelCaption();

    static HUD* current_;

    int levelNumber_;
    BonusCallback onBonusStart_;
    BonusCallback onBonusEnd_;
    ResourceTooltipFiller resourceTooltipFiller_;
    Engine::TextActor* scoreText_ = nullptr;
    Engine::TransformActor* sunHolder_ = nullptr;
    bool destroyEnabled_ = true;
    std::vector<std::string> calls;

private:
    void Note(const std::string& call) { calls.push_back(call); }
};

}  // namespace Game

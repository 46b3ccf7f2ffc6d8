#pragma once
// The head-up display: the strip across the top of the level screen, a child window of it. It
// shows the stock with its limits, the score, the level caption, the clock bar with its day,
// evening and frost looks, the sun, the task list and the "Destroy" and "Menu" buttons with
// their hints; the level screen feeds it every frame. Its pieces are made by code in Build; only
// the two buttons come from prefabs.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "src/data/level_records.h"
#include "src/engine/window.h"
#include "src/grid/game_resources.h"

namespace Engine {
class Button;
class DistortionMesh;
class RichText;
class SpriteActor;
class TextActor;
class TransformActor;
}  // namespace Engine

namespace Game {

class GridObject;
class Tooltip;
class LevelTask;

class HUD : public Engine::Window {
public:
    using BonusCallback = std::function<void(GridObject*)>;
    using ResourceTooltipFiller = std::function<void(Tooltip*, int)>;

    // One button of the bonus panel, or the clock bonus.
    struct BonusSlot {
        Engine::DistortionMesh* overlay = nullptr;
        GridObject* icon = nullptr;
        Engine::Button* button = nullptr;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float cost = 0.0f;
        bool active = false;
        bool available = false;
        bool dirty = false;
    };

    static constexpr int kResources = 5;

    // The level's number counted from 1; the HUD becomes current_. Nothing shows before Build.
    explicit HUD(int levelNumber);
    // current_ is cleared while it still names this HUD: a restart builds the next level
    // screen, and its HUD, before the old one goes.
    ~HUD() override;

    // Whether the HUD of the level (counted from 1) shows the count of resource i (food, wood,
    // stones, money, bombs).
    static bool ShowsResource(int levelNumber, int resource);

    void OnMouseMoved(const Deku2D::Vector2& position) override;
    void OnUpdate(float dt) override;

    // Makes every piece; runs once.
    void Build(const BonusLevelSettings& settings);
    // Count i black below limit i, red at or above it.
    void SetResourceCounts(const GameResources& counts, const GameResources& limits);
    void SetBagBonusText(const std::string& text);
    // The clock bar for the remaining time of a level with the green and red times given.
    void SetTimeBar(float remaining, float green, float red);
    void HideTimeBar();
    void ShowNightTooltip();
    void AddTaskLine(const LevelTask& task);
    void UpdateLevelCaption();
    // Pauses the level screen and the HUD, shows the level screen's "InGameMenu" and disables
    // "Destroy" until the menu gives it back.
    void OpenInGameMenu();
    void EnableDestroyButton();
    void ReleaseHover();
    void OnDestroyClick(Engine::Button* button);
    // The button's hover rules show its normal or hover frame as the pointer comes and goes;
    // while the demolition mode is on, "Destroy" shows it pressed wherever the pointer is.
    static void HoldDestroyPressed(Engine::Button& button);

    // The bonus panel (bonus_panel.cpp).
    //
    // The fill of the mana bar follows mana_; nothing while it is 0.
    void UpdateManaBar();
    // A producer of the kind exists (again): its button shows with the run's duration.
    void AddBonusButton(const std::string& kind, float duration);
    // A producer of the kind was blown up: the icon goes now, or once its running bonus ends.
    void RemoveBonus(const std::string& kind);
    // The clock bonus's icon flies to the snowflake; the bonus starts on arrival. A null icon
    // is fatal.
    void FlyBonusIcon(float flyTime, float duration, GridObject* icon);
    void EndClockBonus(float remaining, float red);
    bool HasVisibleBonus() const;
    void SetBonusAvailable(int slot, bool on);
    void SetBonusActive(int slot, bool on);
    void OnBonusHoverEnter(Engine::Button* button);
    void OnBonusClick(Engine::Button* button);
    void OnBonusIconArrived();
    void OnFrostEnd();

    static HUD* current_;

    int levelNumber_;
    BonusCallback onBonusStart_;
    BonusCallback onBonusEnd_;
    ResourceTooltipFiller resourceTooltipFiller_;
    Engine::Button* destroyButton_ = nullptr;
    Engine::SpriteActor* topBar_ = nullptr;
    Engine::SpriteActor* wingLeft_ = nullptr;
    Engine::SpriteActor* wingRight_ = nullptr;
    std::array<Engine::TransformActor*, kResources> resourceGroups_{};
    std::array<Engine::SpriteActor*, kResources> resourceIcons_{};
    std::array<Engine::TextActor*, kResources> resourceCounts_{};
    std::array<Engine::TextActor*, kResources> bagTexts_{};
    Engine::TextActor* levelCaption_ = nullptr;
    Engine::TextActor* scoreText_ = nullptr;
    Engine::SpriteActor* timeBarBack_ = nullptr;
    Engine::DistortionMesh* timeBarFill_ = nullptr;
    Engine::SpriteActor* bonusBarBack_ = nullptr;
    Engine::DistortionMesh* bonusBarFill_ = nullptr;
    Engine::SpriteActor* snowflake_ = nullptr;
    Engine::DistortionMesh* snowflakeMesh_ = nullptr;
    Engine::SpriteActor* snowflakeTop_ = nullptr;
    Engine::SpriteActor* timeFrost_ = nullptr;
    Engine::TransformActor* sunHolder_ = nullptr;
    std::array<Engine::SpriteActor*, 3> sunIcons_{};
    bool frozen_ = false;
    Tooltip* hudTooltip_ = nullptr;
    Tooltip* nightTooltip_ = nullptr;
    Engine::RichText* taskList_ = nullptr;
    Engine::Button* menuButton_ = nullptr;
    bool nightTooltipShown_ = false;
    float nightTooltipTime_ = 0.0f;
    float nightTooltipDuration_ = 0.0f;
    float mana_ = 0.0f;
    float manaFillTime_ = 0.0f;
    std::vector<int> pendingRemovals_;
    std::array<int, 4> bonusStock_{};
    std::array<BonusSlot, 4> bonusSlots_{};
    BonusSlot clockSlot_;
    BonusLevelSettings bonusLevelSettings_;
    bool built_ = false;

private:
    // The bonus panel.
    void SetUpBonusSlots();
    void SetUpBonusSlot(int index);
    // The share of the mana bar the kind's bonus costs; 0 for a name that is no bonus button.
    float RequirementOf(const std::string& kind) const;
    // The first slot whose icon is named kind; -1 for none.
    int SlotOfKind(const std::string& kind) const;
    void UpdateBonuses(float dt);
    void UpdateBonusSlot(BonusSlot& slot, float dt, bool clock);
    void RefreshBonusLook(BonusSlot& slot);

    void MakePieces();
    void MakeResourceGroups();
    void MakeClockBar();
    void MakeSun();
    void MakeButtons();
    void MakeTooltips();
    // The point under the piece's centre, moved down by the drop: where the notices show.
    static Deku2D::Vector2 BelowCentre(Engine::TransformActor& piece, float drop);
    // The hint under a button or the clock bar: cleared, empty background, the translated title.
    void ShowHint(const std::string& key, const Deku2D::Vector2& position);
};

}  // namespace Game

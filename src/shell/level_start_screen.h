#pragma once
// The briefing of a level, a child window of the level screen while the level clock waits: the
// level darkened but for a spotlight, a dialogue on two scrolls that unroll in turn (the master's
// from the left, the slave's from the right), then the panel of the level's tasks. Its close
// sends one comet from each task line to the HUD and starts the level.
#include <functional>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "src/data/level_settings.h"
#include "src/engine/color.h"
#include "src/engine/window.h"

namespace Engine {
class Button;
class RichText;
class SpriteActor;
class TextActor;
}  // namespace Engine

struct DialogueLine {
    std::string text;
    int speaker = 0;  // 0 master, 1 slave
};

class LevelStartScreen : public Engine::Window {
public:
    // Scroll states.
    enum ScrollState : int {
        kOpening = 0,
        kShown = 1,
        kIdle = 2,
        kHandingOver = 3,
        kClosing = 4,
        kInitial = 5
    };

    LevelStartScreen(int levelIndex, Game::LevelSettings settings, const Deku2D::Vector2& rayPosition,
                     std::string avatar, std::function<void()> onClose);
    ~LevelStartScreen() override;

    void OnKeyPressed(int key) override;
    void OnRender() override;
    void OnUpdate(float dt) override;

    // The dialogue key prefix of a level index: "START_1_01_" for 0, "START_5_01_" for 40.
    static std::string DialoguePrefix(int levelIndex);
    // Where the rich text's inline actors (the task bullets) stand, in its parent's coordinates.
    static std::vector<Deku2D::Vector2> GetInlineActorPositions(const Engine::RichText& text);

private:
    struct Scroll {
        Game::GridObject* object = nullptr;
        Engine::SpriteActor* base = nullptr;
        Engine::SpriteActor* end = nullptr;
        Engine::SpriteActor* shadow = nullptr;
        Engine::RichText* text = nullptr;
        Engine::Color color = Engine::Color::FromArgb(0xFFFFFFFF);
        Deku2D::Vector2 baseSize, basePosition, endPosition;
        float width = 0.0f;
        int state = kInitial;
        float limit = 0.0f;
    };

    void PlaceSpotlight(Game::GridObject& spotlight, const Deku2D::Vector2& rayPosition);
    void TakeScroll(Scroll& scroll, const std::string& name);
    // The named text actor of owner, written on page, replaced by a rich text.
    Engine::RichText* ReplaceText(Engine::Actor& owner, const std::string& name, Engine::Color& color,
                                  const std::string& font, bool takeOut, Engine::SpriteActor& page);
    void ReadDialogue();
    void SkipWhenKnown();
    void LayOutScrolls();
    void RunScroll(Scroll& scroll, float dt);
    void EnterTaskPanel();
    void FadeInTaskTexts();
    void RemoveSkipButton();
    void SkipToTasks();
    void Finish();
    bool DialogueKnown() const;

    std::function<void()> onClose_;
    std::vector<DialogueLine> lines_;
    int lineIndex_ = 0;
    Scroll master_, slave_;
    Game::GridObject* taskPanel_ = nullptr;
    Engine::SpriteActor* taskPanelBase_ = nullptr;
    Engine::RichText* panelText_ = nullptr;
    Engine::RichText* taskListText_ = nullptr;
    Engine::RichText* taskLabelText_ = nullptr;
    Engine::Color taskListColor_, panelTextColor_, taskLabelColor_;
    Engine::Button* skipButton_ = nullptr;
    float scrollSpeed_ = 1200.0f;
    bool firstUpdateDone_ = false;
    int levelIndex_;
    Game::GridObject* spotlight_ = nullptr;

    // The tests read the dialogue and scroll states.
    friend struct LevelStartScreenProbe;
};

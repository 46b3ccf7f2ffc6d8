#pragma once
// A level played headless as the program plays it: the level file opened in one call in a
// root window, exact 16 ms steps through UIWnd::Update, each followed by a drawing pass on the
// recording device, and input as the messages the application object hands to the window
// tree. Both random sources start from fixed values, so a run repeats exactly. Needs the
// working folder of test::ManifestGameFolder.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/delayed_release.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/random.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/level_start_screen.h"
#include "src/shell/tutorial_manager.h"
#include "tests/render/recording_device.h"
#include "tests/support/window_harness.h"

namespace test {

class LevelHarness {
public:
    static constexpr uint32_t kKeyDown = 256, kKeyUp = 257, kMouseMove = 512;
    static constexpr int kLeftButton = 1, kRightButton = 2;

    // Opens the level; a refused level leaves Screen() null. The tutorial is off, so the sample
    // tutorial's boxes never pause a level under test; its own tests switch it on. The drawing
    // passes go to a recording device of the harness's own, or, with `startedRenderer`, to the
    // renderer the test has started (a GL context for pixel tests; Device() is then not there).
    explicit LevelHarness(const std::string& levelPath, bool startedRenderer = false) {
        tutorialEnabled = false;
        Engine::Utils::SetRandomState(0x09158B8Bu);
        uint32_t standard = 1;
        Engine::Utils::SetStandardRandomSource([standard]() mutable {
            standard = standard * 214013u + 2531011u;
            return static_cast<int>((standard >> 16) & 0x7FFFu);
        });
        if (!startedRenderer) device_ = AttachRecordingDevice();
        AppActive = true;
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
        CommandLineLevelPath = levelPath;
        auto* screen = new GameScreen(GameScreen::LevelNumberOf(levelPath));
        if (!screen->LoadLevel()) {
            delete screen;
            return;
        }
        Engine::Window::SetScreen(screen, false);
        screen_ = screen;
    }
    ~LevelHarness() {
        tutorialEnabled = true;
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        CommandLineLevelPath.clear();
        Engine::Utils::SetStandardRandomSource({});
        Engine::Utils::StopSoundEffects();
        // The sounds of the level's deleted sound actors ring on for their remaining time in play;
        // here their time is up at once, so no sound is left due for the next test.
        UpdateDelayedSoundReleases(3600.0f);
        UpdateDelayedSoundReleases(0.0f);
        // As the program's exit does: the cached prototypes hold texture handles, which must go
        // while their sprites still exist.
        Engine::Utils::ClearActorCache();
        grDone(false);
    }
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    GameScreen* Screen() const { return screen_; }
    Game::Grid& Grid() const { return *screen_->grid_; }
    RecordingDevice& Device() const { return *device_; }
    int Steps() const { return steps_; }

    // One 16 ms step and its drawing pass, with the frame's count-down of released sounds.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            RootWindow->Update(16);
            UpdateDelayedSoundReleases(1.0f / 60.0f);
            if (grBeginFrame()) {
                RootWindow->Render();
                grEndFrame();
            }
            ++steps_;
        }
    }
    // Steps until the condition holds; after cap steps the test fails with the level's state.
    bool StepUntil(const std::function<bool()>& condition, int cap, const std::string& what) {
        for (int i = 0; i < cap; ++i) {
            if (condition()) return true;
            Step();
        }
        if (condition()) return true;
        ADD_FAILURE() << what << " did not happen within " << cap << " steps; " << Describe();
        return false;
    }
    std::string Describe() const {
        const Game::GameResources& stock = screen_->grid_->LevelSettings.Resources;
        std::ostringstream text;
        text << "state " << screen_->state_ << ", " << screen_->timeRemaining_ << " s left, stock "
             << stock.Food << " food, " << stock.Wood << " wood, " << stock.Stones << " stones, "
             << stock.Money << " money, " << stock.Bombs << " bombs";
        return text.str();
    }

    // Input as the application object forwards it, in logical screen points.
    void MoveTo(Deku2D::Vector2 point) { uiForwardMessage(kMouseMove, 0, Pack(point)); }
    void Click(Deku2D::Vector2 point, int button = kLeftButton) {
        MoveTo(point);
        uiForwardMessage(kKeyDown, static_cast<uintptr_t>(button), Pack(point));
        uiForwardMessage(kKeyUp, static_cast<uintptr_t>(button), Pack(point));
    }

    // The open briefing among the level screen's boxes, null when none.
    LevelStartScreen* Briefing() const {
        for (int i = 0; i < screen_->GetChildWindowCount(); ++i)
            if (auto* briefing = dynamic_cast<LevelStartScreen*>(screen_->GetChildWindow(i))) return briefing;
        return nullptr;
    }
    // Presses the briefing away as a player does: "SkipBtn" while the dialogue runs, then one
    // press on the border for the task panel, and the steps that run its close. The level then
    // plays.
    void CloseBriefing() {
        Step();
        LevelStartScreen* briefing = Briefing();
        ASSERT_NE(briefing, nullptr) << "no briefing is open";
        Engine::Button* skip = briefing->GetButton("SkipBtn");
        if (skip->IsVisible()) {
            Click(HitPoint(*skip));
            Step();
        }
        // 8 pixels into the level area, which the briefing's box covers on every screen width.
        Click({8.0f + static_cast<float>((VirtualScreenWidth - 1024) / 2), 760.0f});
        StepUntil([this] { return Briefing() == nullptr; }, 3, "the briefing's close");
    }

    // The level object of that UniqueName, null when none.
    Game::GridObject* Find(const std::string& uniqueName) const {
        return static_cast<Game::GridObject*>(screen_->grid_->FindChildIf(
            [&](Engine::Actor* actor) {
                auto* object = static_cast<Game::GridObject*>(
                    mflect::object_cast(actor, Game::GridObject::StaticTypeInfo()));
                return object != nullptr && object->UniqueName == uniqueName;
            },
            false));
    }
    // The middle of a grid object's hit box where the last drawing pass put it.
    static Deku2D::Vector2 HitPoint(Game::GridObject& object) { return WindowHarness::HitPoint(object); }
    // The middle of an actor's box as the last drawing pass placed it.
    static Deku2D::Vector2 ScreenPoint(Engine::Actor& actor) {
        const Engine::RenderState& state = actor.GetRenderState();
        return {state.Position.x + actor.GetSize().x / 2.0f, state.Position.y + actor.GetSize().y / 2.0f};
    }

private:
    static intptr_t Pack(Deku2D::Vector2 point) {
        return (static_cast<intptr_t>(static_cast<int>(point.y)) << 16) |
               (static_cast<int>(point.x) & 0xFFFF);
    }

    RecordingDevice* device_ = nullptr;
    GameScreen* screen_ = nullptr;
    int steps_ = 0;
};

}  // namespace test

#pragma once
// Front-end screens run headless as the program runs them: a root window whose current screen
// gets exact 16 ms steps through UIWnd::Update, each followed by a drawing pass on the recording
// device (which places the actors for hit tests), and pointer input as the messages the
// application object hands to the window tree. Every run starts from a fresh profile and from
// the program's start-up state of the loading and the map; the map's tree and the cache are
// released again at the end. Needs the working folder of test::ManifestGameFolder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/delayed_release.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/transform_actor.h"
#include "src/engine/window.h"
#include "src/grid/grid_object.h"
#include "src/shell/game_context.h"
#include "src/shell/game_loading_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "tests/render/recording_device.h"

namespace test {

class ScreenHarness {
public:
    static constexpr uint32_t kKeyDown = 256, kKeyUp = 257, kMouseMove = 512;
    static constexpr int kLeftButton = 1;

    ScreenHarness() {
        ResetFrontEnd();
        AttachRecordingDevice();
        AppActive = true;
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
    }
    ~ScreenHarness() {
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        ResetFrontEnd();
        Engine::Utils::ClearActorCache();
        grDone(false);
    }
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    // Installs the screen as the current one.
    template <class T>
    T* Open(T* screen) {
        Engine::Window::SetScreen(screen, false);
        return screen;
    }
    Engine::Window* Screen() const {
        return RootWindow != nullptr && RootWindow->GetChildCount() > 0
                   ? static_cast<Engine::Window*>(RootWindow->GetChild(0))
                   : nullptr;
    }
    template <class T>
    T* ScreenAs() const {
        return dynamic_cast<T*>(Screen());
    }

    // Steps end with the program: a quit deletes the root window.
    void Step(int count = 1) {
        for (int i = 0; i < count && RootWindow != nullptr; ++i) {
            RootWindow->Update(16);
            if (RootWindow == nullptr) return;
            UpdateDelayedSoundReleases(1.0f / 60.0f);
            Draw();
        }
    }
    void Draw() {
        if (RootWindow == nullptr || !grBeginFrame()) return;
        RootWindow->Render();
        grEndFrame();
    }
    // Steps until the condition holds; the number of steps taken, or -1 after cap steps.
    template <class Condition>
    int StepUntil(Condition condition, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (condition()) return i;
            Step();
        }
        return condition() ? cap : -1;
    }

    void MoveTo(Deku2D::Vector2 point) { uiForwardMessage(kMouseMove, 0, Pack(point)); }
    void Press(int key = kLeftButton) {
        uiForwardMessage(kKeyDown, static_cast<uintptr_t>(key), Pack(last_));
    }
    void Release(int key = kLeftButton) {
        uiForwardMessage(kKeyUp, static_cast<uintptr_t>(key), Pack(last_));
    }
    void Click(Deku2D::Vector2 point) {
        MoveTo(point);
        Press();
        Release();
    }
    // The middle of a grid object's hit box where the last drawing pass put it.
    static Deku2D::Vector2 HitPoint(Game::GridObject& object) {
        const Engine::Box box = object.GetHitBox();
        const Deku2D::Vector2 at = object.GetRenderState().Position;
        return {at.x + (box.Min.x + box.Max.x) / 2.0f, at.y + (box.Min.y + box.Max.y) / 2.0f};
    }

    // The program's state before its start-up loading, and a fresh profile.
    static void ResetFrontEnd() {
        *GetCurrentProfile() = Profile{};
        if (MapRoot != nullptr && MapRoot->GetParent() != nullptr) MapRoot->RemoveFromParent();
        delete MapRoot;
        MapRoot = nullptr;
        MapBuilt = false;
        MapObjectCount = 0;
        std::fill(std::begin(MapColumns), std::end(MapColumns), nullptr);
        MapObjectsByName.clear();
        MapSavedButtons.clear();
        MapAllLevelsOpen = false;
        CheatsEnabled = false;
        for (auto& table : LevelRestrictionsCache) table.clear();
        LevelRestrictionsCursor = 0;
        MapPrepareCursor = 0;
        LoadingModeCursor = 0;
        LoadingProgressCount = 0;
        LoadingProgressTotal = 0;
    }

private:
    intptr_t Pack(Deku2D::Vector2 point) {
        last_ = point;
        return (static_cast<intptr_t>(static_cast<int>(point.y)) << 16) |
               (static_cast<int>(point.x) & 0xFFFF);
    }

    Deku2D::Vector2 last_{0.0f, 0.0f};
};

}  // namespace test

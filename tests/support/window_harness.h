#pragma once
// A screen driven headless as the application object drives it: installed in a new root
// window, 16 ms updates each followed by a drawing pass on the recording device (which places
// the buttons for hit tests), and input as the messages the window tree receives. Needs the
// working folder of test::ManifestGameFolder.
#include <cstdint>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/media/render/renderer.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/window.h"
#include "src/grid/grid_object.h"
#include "tests/render/recording_device.h"

namespace test {

class WindowHarness {
public:
    static constexpr uint32_t kKeyDown = 256, kKeyUp = 257, kMouseMove = 512;
    static constexpr int kLeftButton = 1, kRightButton = 2, kEsc = 27;

    explicit WindowHarness(Engine::Window* screen) {
        AttachRecordingDevice();
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
        Engine::Window::SetScreen(screen, false);
        Step();
    }
    ~WindowHarness() {
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        Engine::Utils::ClearActorCache();
        grDone(false);
    }
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // The current screen; null once the program was told to end.
    static UIWnd* Current() {
        return RootWindow != nullptr && RootWindow->GetChildCount() > 0 ? RootWindow->GetChild(0) : nullptr;
    }

    void Step(int count = 1) {
        for (int i = 0; i < count && RootWindow != nullptr; ++i) {
            RootWindow->Update(16);
            if (RootWindow != nullptr && grBeginFrame()) {
                RootWindow->Render();
                grEndFrame();
            }
        }
    }
    void MoveTo(Deku2D::Vector2 point) { uiForwardMessage(kMouseMove, 0, Pack(point)); }
    void Click(Deku2D::Vector2 point, int button = kLeftButton) {
        MoveTo(point);
        uiForwardMessage(kKeyDown, static_cast<uintptr_t>(button), Pack(point));
        if (RootWindow != nullptr) uiForwardMessage(kKeyUp, static_cast<uintptr_t>(button), Pack(point));
    }
    // A click in the middle of the named button of the window, where the last drawing pass put it.
    void ClickButton(const Engine::Window& window, const std::string& name) {
        Engine::Button* button = window.GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        Click(HitPoint(*button));
    }
    static void Key(uintptr_t key) {
        uiForwardMessage(kKeyDown, key, 0);
        if (RootWindow != nullptr) uiForwardMessage(kKeyUp, key, 0);
    }
    static Deku2D::Vector2 HitPoint(Game::GridObject& object) {
        const Engine::Box box = object.GetHitBox();
        const Deku2D::Vector2 at = object.GetRenderState().Position;
        return {at.x + (box.Min.x + box.Max.x) / 2.0f, at.y + (box.Min.y + box.Max.y) / 2.0f};
    }

private:
    static intptr_t Pack(Deku2D::Vector2 point) {
        return (static_cast<intptr_t>(static_cast<int>(point.y)) << 16) |
               (static_cast<int>(point.x) & 0xFFFF);
    }
};

}  // namespace test

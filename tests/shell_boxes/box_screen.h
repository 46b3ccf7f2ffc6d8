#pragma once
// The boxes of the shell opened over a plain screen in a root window, as the program opens
// them: a drawing pass on the recording device gives every piece its place, and input arrives
// as the messages the application object hands to the window tree. Each test starts without
// profiles, as test::ProfileTest does. Needs the working folder of test::ManifestGameFolder.
#include <gtest/gtest.h>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/media/render/renderer.h"
#include "src/engine/button.h"
#include "src/engine/window.h"
#include "src/shell/game_context.h"
#include "tests/render/recording_device.h"
#include "tests/shell/profile_fixture.h"

namespace test {

class ShellBoxTest : public ProfileTest {
protected:
    static constexpr uint32_t kKeyDown = 256, kKeyUp = 257, kMouseMove = 512;
    static constexpr int kLeftButton = 1;
    static constexpr int kHalfSecondSteps = 32;

    void SetUp() override {
        ProfileTest::SetUp();
        VirtualScreenWidth = 1024;
        AttachRecordingDevice();
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
        opener = new Engine::Window;
        Engine::Window::SetScreen(opener, false);
    }
    void TearDown() override {
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        grDone(false);
        ProfileTest::TearDown();
    }

    // Opens the box over the opener and gives its pieces their places.
    template <class Box>
    Box* Open(Box* box) {
        opener->AddChildWindow(box);
        Step();
        return box;
    }
    // One 16 ms step of the window tree and its drawing pass.
    void Step() {
        RootWindow->Update(16);
        if (grBeginFrame()) {
            RootWindow->Render();
            grEndFrame();
        }
    }
    static intptr_t Pack(float x, float y) {
        return (static_cast<intptr_t>(y) << 16) | (static_cast<intptr_t>(x) & 0xFFFF);
    }
    void MoveTo(float x, float y) { uiForwardMessage(kMouseMove, 0, Pack(x, y)); }
    void Press(float x, float y) { uiForwardMessage(kKeyDown, kLeftButton, Pack(x, y)); }
    void Release(float x, float y) { uiForwardMessage(kKeyUp, kLeftButton, Pack(x, y)); }
    void Key(int key) {
        uiForwardMessage(kKeyDown, static_cast<uintptr_t>(key), 0);
        uiForwardMessage(kKeyUp, static_cast<uintptr_t>(key), 0);
    }
    // A click in the middle of the window's button, then the steps of half a second, so that
    // its effects show and the next click is not a double click.
    void Click(Engine::Window* window, const std::string& name) {
        Engine::Button* button = window->GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsVisible()) << name << " is hidden";
        const Deku2D::Vector2& at = button->GetRenderState().Position;
        const float x = at.x + button->GetHitBox().Max.x / 2.0f, y = at.y + button->GetHitBox().Max.y / 2.0f;
        MoveTo(x, y);
        Press(x, y);
        Release(x, y);
        for (int step = 0; step < kHalfSecondSteps; ++step) Step();
    }

    Engine::Window* opener = nullptr;
};

}  // namespace test

// The renderer's start on the main window with a recording device in place of OpenGL: the
// engine-version check, the capability check with and without the window's focus, and the
// sync setting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/config/settings.h"
#include "engine/core/ini/ini.h"
#include "engine/core/log/log.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/sdl_window.h"
#include "tests/log/log_support.h"
#include "tests/render/recording_device.h"
#include "tests/support/headless.h"

namespace {

// The factory is a plain function with no access to the fixture, so tests hand it the capabilities
// here. They are copied when a device is made, so a change counts from the next Start.
platform::gpu::Capabilities gCapabilities;

std::unique_ptr<platform::gpu::Device> MakeRecordingDevice(const platform::gpu::PresentParameters&,
                                                           std::string*) {
    auto device = std::make_unique<test::RecordingDevice>();
    device->capabilities = gCapabilities;
    return device;
}

class DeviceStart : public testing::Test {
protected:
    // The state is reset first because the window handle is then stored in it. The error log is
    // switched on since tests count its lines, and the factory must be in place before the first
    // Start.
    void SetUp() override {
        appResetState();
        gerrSetEnabled(1);
        gCapabilities = {4096, 4096, true, true, true};
        grSetDeviceFactory(MakeRecordingDevice);
        ASSERT_TRUE(platform::VideoInit()) << platform::LastError();
        appState().window.handle = platform::CreateMainWindow("device start", false, nullptr);
        ASSERT_NE(appState().window.handle, nullptr);
    }
    // The renderer goes before the window it draws to, and the state is reset last because the
    // window's handle is read from it.
    void TearDown() override {
        grDone(false);
        grSetDeviceFactory(nullptr);
        platform::DestroyWindow(appState().window.handle);
        platform::VideoQuit();
        gerrSetEnabled(0);
        appResetState();
    }

    // Returns grInit's code: 0 for success, 2 or 3 when a capability is missing.
    static int Start(int sync = 1) { return grInit(1024, 768, 32, 0, sync, nullptr); }
    // The focus event is pushed by hand, so the test does not depend on a desktop giving the
    // window focus. It takes effect only when the message queue is read, hence the loop until no
    // message is left.
    static void GiveTheWindowTheFocus() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        event.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(appState().window.handle));
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        platform::WindowMessage message;
        while (platform::PeekMessage(message)) {
        }
    }
};

TEST_F(DeviceStart, AGameThatNeverRegisteredGetsTheVersionBoxOnce) {
    const std::string box =
        "Message box \"QZEngine version error\": "
        "Please call appQZEngineInit(QZENGINE_VERSION); from GameInit()";
    // The log may hold boxes from earlier starts, so the test compares counts and not mere
    // presence.
    const size_t before = test::CountOf(test::JoinedTextLog(), box);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(test::CountOf(test::JoinedTextLog(), box), before + 1);
    // The renderer is shut down so that the second Start goes through the version check again.
    grDone(false);
    appCheckEngineVersion(QZENGINE_VERSION);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(test::CountOf(test::JoinedTextLog(), box), before + 1) << "a checked version shows no box";
}

TEST_F(DeviceStart, MissingCapabilitiesTellTheUserOnlyWhileTheWindowHasTheFocus) {
    appCheckEngineVersion(QZENGINE_VERSION);
    // One missing capability is enough to fail the start.
    gCapabilities.addOperation = false;
    const std::string box =
        "Message box \"Error\": Video card compatible with DirectX 9.0 or higher version not found";
    const size_t boxes = test::CountOf(test::JoinedTextLog(), box);
    const size_t unfocused = test::CountOf(test::ReadFile(test::ErrorLogPath()), "gb_hWnd!=GetFocus()");

    // Without the focus the start returns 2 and writes a line to the error log. With it the code
    // is 3, the user gets a box, and the log line is not repeated.
    EXPECT_EQ(Start(), 2);
    EXPECT_FALSE(grIsInited()) << "the graphics system is released";
    EXPECT_EQ(test::CountOf(test::ReadFile(test::ErrorLogPath()), "gb_hWnd!=GetFocus()"), unfocused + 1);
    EXPECT_EQ(test::CountOf(test::JoinedTextLog(), box), boxes) << "nobody is told without the focus";

    GiveTheWindowTheFocus();
    EXPECT_EQ(Start(), 3);
    EXPECT_EQ(test::CountOf(test::JoinedTextLog(), box), boxes + 1);
    EXPECT_EQ(test::CountOf(test::ReadFile(test::ErrorLogPath()), "gb_hWnd!=GetFocus()"), unfocused + 1);
}

TEST_F(DeviceStart, ANegativeSyncIsReadFromGameIni) {
    appCheckEngineVersion(QZENGINE_VERSION);
    const char* gameIni = cfgGetUserFilePaths().game.c_str();
    // A sync of 1 wins over the 5 in the file. With -1 the file's 2 is used, and 0 when the key is
    // missing. The last case deletes the key, so no setting is left behind.
    const struct {
        int sync;
        const char* setting;  // [main] sync, or none
        const char* logged;
    } cases[] = {
        {1, "5", "Sync 1:"},
        {-1, "2", "Sync 2:"},
        {-1, nullptr, "Sync 0:"},
    };
    for (const auto& c : cases) {
        if (c.setting)
            iniSetString(gameIni, "main", "sync", c.setting, false);
        else
            iniDeleteKey(gameIni, "main", "sync", false);
        const size_t before = test::CountOf(test::ReadFile(test::ErrorLogPath()), c.logged);
        ASSERT_EQ(Start(c.sync), 0);
        EXPECT_EQ(test::CountOf(test::ReadFile(test::ErrorLogPath()), c.logged), before + 1)
            << c.sync << " " << c.logged;
        // Each case needs a start of its own, because the sync line is counted once per start.
        grDone(false);
    }
}

TEST_F(DeviceStart, TheDesktopSizeIsTheApplicationsAnswer) {
    // The starting values differ between the two pairs, so two calls that filled in nothing would
    // not pass as equal.
    int width = -1, height = -1, appWidth = -2, appHeight = -2;
    grGetDesktopSize(width, height);
    appGetDesktopSize(appWidth, appHeight);
    EXPECT_GT(width, 0);
    EXPECT_EQ(width, appWidth);
    EXPECT_EQ(height, appHeight);
}

}  // namespace

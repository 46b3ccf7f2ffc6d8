// The window is centred when no position is stored, kept where it was otherwise, and brought
// back onto the desktop when no display shows the stored position.
#include "engine/core/app/window_placement.h"

#include <gtest/gtest.h>

#include "engine/app/window_proc.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/platform/window/message_queue.h"

namespace {

TEST(WindowPlacement, TargetRectangles) {
    struct Case {
        int left, top;
        bool fullscreen;
        sWindowRect rect;
        int storedLeft, storedTop;
    };
    // Centring gives (1366 - 1024) / 2 = 171 across and (768 - 768) / 2 = 0 down, and the result
    // is stored as the new position. A coordinate of -10000 or below counts as unset, while -9999
    // is a real place: -9999 + 768 = -9231. Fullscreen takes the whole display and leaves the
    // stored position for the return to a window.
    const Case cases[] = {
        {-10000, 50, false, {171, 0, 1195, 768}, 171, 0},  // either coordinate unset: both centred
        {-20000, -20000, false, {171, 0, 1195, 768}, 171, 0},
        {40, -9999, false, {40, -9999, 1064, -9231}, 40, -9999},
        {40, 60, false, {40, 60, 1064, 828}, 40, 60},
        {40, 60, true, {0, 0, 1366, 768}, 40, 60},
    };
    for (const Case& c : cases) {
        // Centring writes to the shared state, so each case starts from a fresh one.
        appResetState();
        appState().windowLeft = c.left;
        appState().windowTop = c.top;
        const sWindowRect rect = appComputeWindowRect(1024, 768, 1366, 768, c.fullscreen);
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
        EXPECT_EQ(appState().windowLeft, c.storedLeft);
        EXPECT_EQ(appState().windowTop, c.storedTop);
    }
}

TEST(WindowPlacement, StoredPositionOffTheDesktopComesBack) {
    appResetState();
    ASSERT_TRUE(platform::VideoInit());
    // The call under test receives only a size; it finds the window and the stored position in the
    // application state.
    appState().window.handle = platform::CreateMainWindow("placement", false, appWndProc);
    ASSERT_NE(appState().window.handle, nullptr);
    const platform::DesktopRect desktop = platform::DesktopBounds();
    ASSERT_LT(desktop.left, desktop.right);
    appState().windowLeft = desktop.right + 3000;  // a monitor that is no longer there
    appState().windowTop = desktop.top - 5000;
    appSetWindowPositionAdj(200, 100);
    // Each axis is clamped by itself, by just enough to bring the 200 by 100 window fully onto the
    // desktop.
    EXPECT_EQ(appState().windowLeft, desktop.right - 200);
    EXPECT_EQ(appState().windowTop, desktop.top);
    int x = 0, y = 0;
    platform::GetWindowPosition(appState().window.handle, x, y);
    EXPECT_EQ(x, desktop.right - 200);
    EXPECT_EQ(y, desktop.top);
    platform::DestroyWindow(appState().window.handle);
    platform::WindowMessage message;
    // Empties the queue of what the destroyed window left behind, so that no later test reads it.
    while (platform::PeekMessage(message)) {
    }
    platform::VideoQuit();
    appResetState();
}

}  // namespace

// A window read from its ini section: place, size, text, sounds and the effect that blocks
// input once an even type has run out; a reload keeps the text when the name is empty.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/ui/ui_wnd.h"
#include "engine/core/ini/ini.h"
#include "tests/support/headless.h"

namespace {

TEST(UIWndIni, AWindowTakesItsSectionAndItsEffect) {
    iniUnloadAll();
    test::TempFolder folder;
    const std::string file =
        folder
            .Write("menu.ini",
                   "[MainMenuWindowWithALongName]\nx=10\ny=20\nxs=30\nys=-40\nname=Hello\n"
                   "select=2\neffect=Fade\n[Fade]\ntype=2\nperiod=500\nscale=-1\n")
            .string();
    UIWnd window;
    window.Load(file, "MainMenuWindowWithALongName");
    EXPECT_STREQ(window.WndName(), "MainMenuWindowWithALong");
    EXPECT_EQ(window.GetPosition(), (std::pair<int, int>{10, 20}));
    EXPECT_TRUE(window.Contains(39, 59));
    EXPECT_FALSE(window.Contains(40, 20));
    EXPECT_EQ(window.GetText(), u"Hello");
    EXPECT_EQ(window.OnKeyDown(1, 0), 0);  // the effect is still running
    window.Update(600);
    EXPECT_EQ(window.OnKeyDown(1, 0), 1);  // an even effect that ran out refuses input
    window.Reload(0);
    EXPECT_EQ(window.GetText(), u"Hello");
    iniUnloadAll();
}

}  // namespace

// The window tree's outlines: with the bounds switch on, each window's rectangle is drawn in
// magenta, or in white when its highlight flag is set.
#include <gtest/gtest.h>

#include "engine/app/ui/ui_flags.h"
#include "engine/app/ui/ui_wnd.h"
#include "tests/widgets/widget_folder.h"

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;

class WindowBounds : public testing::Test {
protected:
    void TearDown() override { uiShowBounds = false; }
    test::OffscreenFrames frames_;
};

TEST_F(WindowBounds, TheSwitchOutlinesEveryWindowInItsColour) {
    struct Case {
        bool show, highlighted;
        bool magenta, white;
    };
    for (Case c :
         {Case{false, false, false, false}, Case{true, false, true, false}, Case{true, true, false, true}}) {
        uiShowBounds = c.show;
        UIWnd root;
        UIWnd* child = root.AddActiveChild(new UIWnd);
        child->SetPosition({100, 100});
        child->SetSize(50, 40);
        child->SetHighlightedBounds(c.highlighted);
        frames_.Frame([&] { root.Render(); });
        // Lines on whole coordinates may light either pixel beside them, so the edges are counted.
        EXPECT_EQ(frames_.Count(95, 95, 156, 146, kMagenta) > 0, c.magenta) << c.show << c.highlighted;
        EXPECT_EQ(frames_.Count(95, 95, 156, 146, test::kWhite) > 0, c.white) << c.show << c.highlighted;
        EXPECT_EQ(frames_.Pixel(125, 120), test::kBlack);  // only the outline
    }
}

}  // namespace

// The application object's fixed steps over the root window.
#include "src/shell/fixed_steps.h"

#include <gtest/gtest.h>

#include "src/engine/window.h"

namespace {

class CountingRoot : public UIWnd {
public:
    int Update(int ms) override {
        steppedMs += ms;
        ++steps;
        return 0;
    }
    int steps = 0, steppedMs = 0;
};

TEST(FixedSteps, AFiftyMillisecondFrameRunsThreeOrFourStepsAndAStallAtMostThreeHundredMilliseconds) {
    auto* root = new CountingRoot;
    RootWindow = root;
    StepRootWindow(0.0f);  // starts the accumulator at a known remainder in [-16, 0)
    for (int frame = 0; frame < 20; ++frame) {
        root->steps = 0;
        StepRootWindow(50.0f);
        EXPECT_TRUE(root->steps == 3 || root->steps == 4) << root->steps;
        EXPECT_GE(FrameTimeAccumulator, -16.0f);
        EXPECT_LT(FrameTimeAccumulator, 0.0f);
    }
    root->steppedMs = 0;
    StepRootWindow(5000.0f);
    EXPECT_LE(root->steppedMs, 300 + 16);
    EXPECT_GE(root->steppedMs, 300 - 16);
    EXPECT_GE(FrameTimeAccumulator, -16.0f);
    EXPECT_LT(FrameTimeAccumulator, 0.0f);
    RootWindow = nullptr;
    StepRootWindow(50.0f);  // without a root window the time is still spent
    delete root;
}

}  // namespace

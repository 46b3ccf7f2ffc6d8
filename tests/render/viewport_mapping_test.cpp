/*
 * Checks how a window is fitted around a logical screen, and how window points are turned back
 * into logical ones. Each test gives the window size first and the logical size second, then reads
 * the one shared mapping. That mapping outlives a test, so each test sets the sizes it depends on
 * and takes nothing from the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/render/renderer.h"

namespace {

// The first five fields are the input and the rest the expected mapping, with offsets in
// back-buffer pixels.
struct MappingCase {
    int windowWidth, windowHeight;
    float contentScale;
    int logicalWidth, logicalHeight;
    float scale;
    int xOffset, yOffset;
};

TEST(ViewportMapping, FitsTheLogicalScreenCentredWithOneScale) {
    // The back buffer is the window times the content scale, the scale is the smaller of the two
    // size ratios, and the space left over is halved. For 800 x 768 the ratios are 0.78125 and 1;
    // the picture is 768 x 0.78125 = 600 high, which leaves (768 - 600) / 2 = 84 above it.
    const MappingCase cases[] = {
        {1366, 768, 1.0f, 1024, 768, 1.0f, 171, 0},  // letterbox bars of 171 pixels
        {1366, 768, 1.0f, 1366, 768, 1.0f, 0, 0},
        {1024, 1024, 1.0f, 1024, 768, 1.0f, 0, 128},  // bars above and below
        {1280, 960, 1.0f, 1024, 768, 1.25f, 0, 0},    // a 120-DPI back buffer
        {1708, 960, 1.0f, 1366, 768, 1.25f, 0, 0},    // 1708 - 1707.5 rounds to the even 0
        {1708, 960, 1.0f, 1024, 768, 1.25f, 214, 0},
        {683, 384, 2.0f, 1024, 768, 1.0f, 171, 0},  // SimulateScaleFactor 2 halves the window
        {800, 768, 1.0f, 1024, 768, 0.78125f, 0, 84},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " @" << c.contentScale
                                        << " over " << c.logicalWidth);
        grSetWindowSize(c.windowWidth, c.windowHeight, c.contentScale);
        ApplyViewportMapping(c.logicalWidth, c.logicalHeight);
        const sViewportMapping& m = *grGetViewportMapping();
        EXPECT_FLOAT_EQ(m.xScale, c.scale);
        EXPECT_FLOAT_EQ(m.yScale, c.scale);
        EXPECT_EQ(m.xOffset, c.xOffset);
        EXPECT_EQ(m.yOffset, c.yOffset);
        EXPECT_EQ(m.logicalWidth, c.logicalWidth);
    }
}

// One unknown side is enough. The mapping falls back to scale 1 without offsets, so nothing of an
// earlier test's mapping remains.
TEST(ViewportMapping, UnknownSizesGiveNoMapping) {
    grSetWindowSize(0, 768, 1.0f);
    ApplyViewportMapping(1024, 768);
    const sViewportMapping& m = *grGetViewportMapping();
    EXPECT_EQ(m.logicalWidth, 0);
    EXPECT_EQ(m.xOffset, 0);
    EXPECT_EQ(m.yOffset, 0);
    EXPECT_FLOAT_EQ(m.xScale, 1.0f);
}

TEST(ViewportMapping, SetWindowSizeAnswersWhetherAnythingChanged) {
    // The answer to this first call is ignored, as it depends on the size an earlier test left
    // behind.
    grSetWindowSize(640, 480, 1.0f);
    EXPECT_FALSE(grSetWindowSize(640, 480, 1.0f));
    EXPECT_TRUE(grSetWindowSize(640, 480, 2.0f));
}

// A mode switch sets the window's size, then the logical screen's: each real change of the
// mapping is logged once, a repeat not at all.
TEST(ViewportMapping, EachRealChangeIsLoggedOnce) {
    // Set before any capture, so that its own log line is not counted. The cases then run in
    // order, each starting from the mapping the previous one left; moving a row changes the
    // expected counts.
    grSetWindowSize(1366, 768, 1.0f);
    ApplyViewportMapping(1366, 768);
    const struct {
        const char* what;
        int windowWidth, windowHeight, logicalWidth;
        int logged, xOffset;
    } cases[] = {{"full screen", 1920, 1080, 1366, 1, 0},
                 {"the same again", 1920, 1080, 1366, 0, 0},
                 {"back to the window", 1366, 768, 1366, 1, 0},
                 {"a narrower logical screen", 1366, 768, 1024, 1, 171}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        grSetWindowSize(c.windowWidth, c.windowHeight, 1.0f);
        // The last case keeps the window and changes only the logical width, so its one log line
        // comes from this call.
        ApplyViewportMapping(c.logicalWidth, 768);
        const std::string log = testing::internal::GetCapturedStderr();
        int logged = 0;
        // Each search resumes one character after the last hit, so every occurrence is counted
        // once.
        for (size_t at = log.find("WINDOW SIZE"); at != std::string::npos;
             at = log.find("WINDOW SIZE", at + 1))
            ++logged;
        EXPECT_EQ(logged, c.logged) << c.what << ":\n" << log;
        EXPECT_EQ(grGetViewportMapping()->logicalWidth, c.logicalWidth) << c.what;
        EXPECT_EQ(grGetViewportMapping()->xOffset, c.xOffset) << c.what;
    }
}

TEST(ViewportMapping, ScreenToLogicRoundsToEvenAndClampsOnRequest) {
    grSetWindowSize(1366, 768, 1.0f);
    ApplyViewportMapping(1024, 768);
    sPoint out;
    // 100 - 171 = -71: without clamping, a point over the bar keeps its negative coordinate.
    EXPECT_EQ(grScreenToLogic(out, {100, 10}, false).x, -71);  // left of the logical screen
    EXPECT_EQ(grScreenToLogic(out, {100, 10}, true).x, 0);
    // The upper limit is the size itself and not the last pixel: 1365 - 171 = 1194 becomes 1024,
    // and a y of 900 becomes 768.
    EXPECT_EQ(grScreenToLogic(out, {1365, 900}, true).x, 1024);
    EXPECT_EQ(out.y, 768);

    grSetWindowSize(2048, 1536, 1.0f);  // scale 2: window pixels land on halves
    ApplyViewportMapping(1024, 768);
    // 3 / 2 = 1.5 also lies halfway and goes to 2, so x rounds up here while y rounds down.
    EXPECT_EQ(grScreenToLogic(out, {3, 5}, false).x, 2);
    EXPECT_EQ(out.y, 2);  // 2.5 goes to the even neighbour

    grSetWindowSize(683, 384, 2.0f);  // content scale 2 over a 1366 x 768 back buffer
    ApplyViewportMapping(1024, 768);
    EXPECT_EQ(grScreenToLogic(out, {86, 100}, false).x, 1);  // 86 x 2 - 171
    EXPECT_EQ(out.y, 200);
}

}  // namespace

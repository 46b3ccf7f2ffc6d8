// appSetCursorFromFile installs a cursor file's image through the window layer; a file that
// cannot be loaded gives the arrow and a log line that says why.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/cursor.h"
#include "engine/core/app/app_state.h"
#include "engine/platform/window/cursor.h"
#include "engine/platform/window/window.h"
#include "tests/support/cursor_files.h"

namespace {

class CursorFromFile : public testing::Test {
protected:
    void SetUp() override {
        appResetState();
        good_ =
            test::MakeCursorFile(folder_.Path(), "pointer",
                                 "-size 32x32 xc:none -fill red -draw 'polygon 0,0 20,10 10,20'", "", 2, 3)
                .bytes;
        ASSERT_FALSE(good_.empty());
    }
    void TearDown() override { appSetCursor(nullptr); }
    // The text log, which also goes to standard error, of one call.
    std::string Install(const std::string& bytes) {
        const std::string path = folder_.Write("cursor.cur", bytes).string();
        testing::internal::CaptureStderr();
        appSetCursorFromFile(path.c_str());
        EXPECT_EQ(appState().cursorFileName, path);
        return testing::internal::GetCapturedStderr();
    }

    test::TempFolder folder_;
    std::string good_;
};

TEST_F(CursorFromFile, BrokenFilesGiveTheArrowAndSayWhy) {
    struct Case {
        const char* what;
        size_t keep;  // bytes of the good file kept (SIZE_MAX: all)
        size_t at;    // a patch of the field there (0: none)
        uint32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0, "it is missing or empty"},
        {"truncated", 100, 0, 0, "its image lies outside the file"},
        {"zero images", SIZE_MAX, test::kCurCount, 0, "it holds no images"},
        {"bad offset", SIZE_MAX, test::kCurImageAt, 0x7FFFFFFF, "its image lies outside the file"},
        {"huge size", SIZE_MAX, test::kCurFirstImage + 4, 100000, "its bitmap is empty or too large"},
    };
    for (const Case& c : cases) {
        std::string bytes = good_.substr(0, c.keep);
        if (c.at != 0) test::PutLittle(bytes, c.at, c.value, c.at == test::kCurCount ? 2 : 4);
        const std::string log = Install(bytes);
        EXPECT_EQ(platform::GetCursor(), platform::ArrowCursor()) << c.what;
        EXPECT_EQ(appState().window.cursor, platform::ArrowCursor()) << c.what;
        EXPECT_NE(log.find("Cannot load cursor file "), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find(std::string("cursor.cur: ") + c.reason), std::string::npos) << c.what << "\n"
                                                                                       << log;
    }
    testing::internal::CaptureStderr();
    appSetCursorFromFile(nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::GetCursor(), platform::ArrowCursor());
    EXPECT_EQ(appState().cursorFileName, "");
}

TEST_F(CursorFromFile, AGoodFileReachesTheWindowLayer) {
    // Where the video driver has no cursors (the offscreen one) the window layer refuses every
    // colour cursor, and the arrow stays.
    ASSERT_TRUE(platform::VideoInit());
    const uint32_t pixel = 0xFFFFFFFF;
    platform::CursorHandle probe = platform::CreateColorCursor(&pixel, 1, 1, 0, 0);
    const bool driverHasCursors = probe != nullptr;
    platform::DestroyCursor(probe);
    const std::string log = Install(good_);
    EXPECT_EQ(log.find("Cannot load cursor file"), std::string::npos) << log;
    if (driverHasCursors) {
        EXPECT_NE(platform::GetCursor(), platform::ArrowCursor());
        EXPECT_EQ(platform::GetCursor(), appState().window.cursor);
    } else {
        EXPECT_NE(log.find("The video driver shows no cursor from "), std::string::npos) << log;
        EXPECT_EQ(platform::GetCursor(), platform::ArrowCursor());
    }
    appSetCursor(nullptr);
    platform::VideoQuit();
}

}  // namespace

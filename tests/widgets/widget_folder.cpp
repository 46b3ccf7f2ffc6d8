/*
 * Prepares what the widget tests share: a global environment that fills the working folder before
 * the first test runs, and the frames that are drawn offscreen and read back. The environment
 * writes the fixed font and its texture, then rebuilds the file index, links the registry and
 * loads the manifest, in that order. A frame goes from Begin through the caller's drawing to End,
 * and Pixel and Count read the copy End took.
 */
#include "tests/widgets/widget_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/fs/fs_object.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/renderer_state.h"
#include "mflect/type_info.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/sample_game_folder.h"

namespace test {

namespace {

std::string FixedFont() {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<font name="fixed" number="1" biggest="126" states="0" lineSpacing="20" spacing="0">
  <textures><texture name="fixed_0.png" width="16" height="32"/></textures>
  <symbols>
)";
    for (int code = 32; code <= 126; ++code) {
        text += "    <symbol code=\"" + std::to_string(code) +
                "\" tex=\"0\" x=\"0\" y=\"0\" left=\"0\" width=\"10\" right=\"0\" height=\"20\" "
                "yOffset=\"0\"/>\n";
    }
    return text + "  </symbols>\n</font>\n";
}

class WidgetFolderEnvironment : public SampleGameFolder {
public:
    void SetUp() override {
        SampleGameFolder::SetUp();
        std::ofstream("res/fonts/fixed.fxml") << FixedFont();
        // Needs ImageMagick's convert on the path. The texture is larger than the 10 x 20 each
        // symbol takes from its corner.
        ASSERT_EQ(std::system("convert -size 16x32 xc:white PNG24:res/fonts/fixed_0.png >/dev/null 2>&1"), 0);
        // The font files were written after the base setup, so the index is built again to include
        // them.
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
    }
};

// Registered while static objects are initialised, before main runs. GoogleTest owns the
// environment and deletes it.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new WidgetFolderEnvironment);

}  // namespace

OffscreenFrames::OffscreenFrames() {
    EXPECT_NE(window_.Get(), nullptr);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
}

OffscreenFrames::~OffscreenFrames() {
    grDone(false);
}

void OffscreenFrames::Begin() {
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, 1024, 768, 0xFF000000);
}

void OffscreenFrames::End() {
    grEndScene();
    // Read before presenting, since the back buffer's content is not guaranteed afterwards.
    backBuffer_.Read();
    grPresent();
}

uint32_t OffscreenFrames::Pixel(int x, int y) const {
    return backBuffer_.Rgb(x, y);
}

int OffscreenFrames::Count(int x1, int y1, int x2, int y2, uint32_t colour) const {
    int count = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) count += Pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

}  // namespace test

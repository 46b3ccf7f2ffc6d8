// The first sample level on the offscreen OpenGL context at both logical widths: the screen
// shows the level's picture once from edge to edge (on a wide screen the bands beside the level
// show the picture's edges, neither a second copy of the ground nor black), the bands' own
// actor draws nothing under a picture as wide as the screen, and the weather's shade darkens the
// window from edge to edge.
#include "src/level/side_bands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/media/render/renderer.h"
#include "src/level/weather/custom_particle_system.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/image_magick.h"
#include "tests/support/level_harness.h"
#include "tests/support/offscreen_window.h"

namespace {

constexpr int kHeight = 768, kPictureWidth = 1366;
// Below the HUD strip, and below the clouds that drift along the first level's cliffs at the top.
constexpr int kFirstRow = 60, kBelowClouds = 130;
// The decoders of the game and of ImageMagick may round a JPEG's colours apart by a little.
constexpr int kTolerance = 4;

int Channel(uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

class SideBands : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        VirtualScreenWidth = GetParam();
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(VirtualScreenWidth, kHeight, 32, 0, 1, window_.Get()), 0);
        level_ = std::make_unique<test::LevelHarness>("res/json/levels/level1_01.json", true);
        ASSERT_NE(level_->Screen(), nullptr);
        level_->CloseBriefing();
        // The rain starts at once; in two seconds its shade has faded in.
        level_->Step(120);
        weather_ = level_->Screen()->weather_;
        ASSERT_NE(weather_, nullptr);
        ASSERT_GT(weather_->GetShade()->Color.a, 200);
        bands_ = dynamic_cast<Game::SideBands*>(
            level_->Screen()->GetRoot()->GetChild(level_->Screen()->GetRoot()->GetChildCount() - 1));
        ASSERT_NE(bands_, nullptr) << "the bands are the root layer's last child";
    }
    void TearDown() override {
        level_.reset();
        VirtualScreenWidth = 1024;
    }

    // The scene as it stands, drawn without an update; the primitives it took.
    int Draw() {
        EXPECT_TRUE(grBeginFrame());
        RootWindow->Render();
        grEndScene();
        const int primitives = grGetStats().primitives;
        pixels_.Read();
        grPresent();
        return primitives;
    }
    // The level's picture as ImageMagick decodes it, 0xRRGGBB by (x, y).
    std::vector<uint32_t> Picture() const {
        EXPECT_TRUE(test::Convert("res/images/levels/level_01.jpg -depth 8 RGB:picture.rgb"));
        std::ifstream file("picture.rgb", std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(bytes.size(), static_cast<size_t>(kPictureWidth) * kHeight * 3);
        std::vector<uint32_t> picture(bytes.size() / 3);
        for (size_t i = 0; i < picture.size(); ++i)
            picture[i] =
                (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
        return picture;
    }
    // Screen columns beside the 1024-pixel level area on a wide screen, and its edge columns on
    // a narrow one, which show the field's border.
    std::vector<int> EdgeColumns() const {
        const int band = (VirtualScreenWidth - 1024) / 2;
        const int reach = band > 0 ? band : 12;
        std::vector<int> columns;
        for (int x = 0; x < reach; x += 5) {
            columns.push_back(x);
            columns.push_back(VirtualScreenWidth - 1 - x);
        }
        return columns;
    }

    test::OffscreenWindow window_{GetParam(), kHeight};
    test::BackBufferPixels pixels_;
    std::unique_ptr<test::LevelHarness> level_;
    Game::CustomParticleSystem* weather_ = nullptr;
    Game::SideBands* bands_ = nullptr;
};

TEST_P(SideBands, TheScreenShowsTheLevelsPictureOnceFromEdgeToEdge) {
    weather_->SetVisible(false);
    Draw();
    const std::vector<uint32_t> picture = Picture();
    ASSERT_FALSE(picture.empty());
    // The picture stands centred on the screen: its column x is screen column x - (1366 - width) / 2.
    const int shift = (kPictureWidth - VirtualScreenWidth) / 2;
    for (int y = kBelowClouds; y < kHeight; y += 23) {
        for (const int x : EdgeColumns()) {
            const uint32_t expected = picture[static_cast<size_t>(y) * kPictureWidth + x + shift];
            const uint32_t shown = pixels_.Rgb(x, y);
            for (const int shiftBits : {16, 8, 0})
                ASSERT_NEAR(Channel(shown, shiftBits), Channel(expected, shiftBits), kTolerance)
                    << "at " << x << "," << y << " the screen shows " << std::hex << shown
                    << " where the picture has " << expected;
        }
    }
}

TEST_P(SideBands, TheBandsDrawNothingUnderAPictureAsWideAsTheScreen) {
    weather_->SetVisible(false);
    const int withBands = Draw();
    bands_->SetVisible(false);
    EXPECT_EQ(Draw(), withBands);
}

TEST_P(SideBands, TheWeathersShadeDarkensTheWindowFromEdgeToEdge) {
    weather_->SetVisible(false);
    Draw();
    const test::BackBufferPixels plain = pixels_;
    // The shade alone: the drops in flight are hidden, and nothing is updated in between.
    weather_->SetVisible(true);
    for (int i = 0; i < weather_->GetChildCount(); ++i)
        if (weather_->GetChild(i) != weather_->GetShade()) weather_->GetChild(i)->SetVisible(false);
    Draw();
    const std::vector<int> columns{0,
                                   1,
                                   2,
                                   VirtualScreenWidth / 2,
                                   VirtualScreenWidth - 3,
                                   VirtualScreenWidth - 2,
                                   VirtualScreenWidth - 1};
    // The rain's shade (tools/make_fx_bitmaps.py) is rgb(30, 45, 80) at alpha 89 of 255, the
    // shade actor's own alpha on top.
    const float weight = 89.0f / 255.0f * static_cast<float>(weather_->GetShade()->Color.a) / 255.0f;
    const int tint[] = {30, 45, 80};
    for (int y = kFirstRow; y < kHeight; y += 101) {
        for (const int x : columns) {
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const float expected = static_cast<float>(Channel(plain.Rgb(x, y), shift)) * (1.0f - weight) +
                                       static_cast<float>(tint[c]) * weight;
                EXPECT_NEAR(Channel(pixels_.Rgb(x, y), shift), expected, kTolerance)
                    << "the shade at " << x << "," << y << ", channel " << c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SideBands, testing::Values(1366, 1024));

}  // namespace

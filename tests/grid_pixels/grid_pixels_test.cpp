// The level grid drawn on the offscreen OpenGL context: its picture, the water layer through its
// mask, the debug view of the ground codes, the layer again after the renderer restarts, and the
// level screen's copy of the picture behind it in the side bands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/fs/fs_object.h"
#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/transform_actor.h"
#include "src/grid/grid.h"
#include "src/level/side_bands.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/draw_tree.h"
#include "tests/support/headless.h"
#include "tests/support/image_magick.h"
#include "tests/support/offscreen_window.h"

namespace {

using test::Convert;

constexpr uint32_t kRed = 0xFF0000, kLime = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;

// res/t/picture.png: 512 x 256 red, drawn at (256, 512). res/t/mask.png: its size, opaque white
// over the left half. res/t/caustic.png: 16 x 16, lime left of x 8, blue right of it, which the
// water repeats every 154 pixels.
// Images: T_PIC with the mask T_PIC_ALPHA, T_PLAIN (the picture without masks), CAUSTIC_0..31.
std::string Manifest() {
    std::string elements = R"({"@type": "SetDefaults", "Path": "res/t"},
        {"@type": "Image", "Id": "T_PIC", "Path": "picture"},
        {"@type": "Image", "Id": "T_PIC_ALPHA", "Path": "mask"},
        {"@type": "Image", "Id": "T_PLAIN", "Path": "picture"})";
    for (int i = 0; i < 32; ++i)
        elements +=
            R"(, {"@type": "Image", "Id": "CAUSTIC_)" + std::to_string(i) + R"(", "Path": "caustic"})";
    return R"({"ResourceSections": [{"Id": "Tests", "Elements": [)" + elements + "]}]}";
}

class GridFolderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<test::TempFolder>();
        std::filesystem::current_path(folder_->Path());
        std::filesystem::create_directories("res/t");
        std::filesystem::create_directories("res/internal");
        std::filesystem::copy(WAYFORGE_SOURCE_DIR "/assets/res/internal/no-texture.png", "res/internal");
        ASSERT_TRUE(Convert("-size 512x256 xc:red PNG24:res/t/picture.png"));
        ASSERT_TRUE(
            Convert("-size 512x256 xc:none -fill white -draw 'rectangle 0,0 255,255' PNG32:res/t/mask.png"));
        ASSERT_TRUE(
            Convert("-size 16x16 xc:blue -fill lime -draw 'rectangle 0,0 7,15' PNG24:res/t/caustic.png"));
        folder_->Write("res/json/resources.json", Manifest());
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
    }
    void TearDown() override {
        std::filesystem::current_path(test::TestRoot());
        folder_.reset();
    }

private:
    std::unique_ptr<test::TempFolder> folder_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GridFolderEnvironment);

class GridPixels : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override { grDone(false); }

    // A grid showing the picture, loaded as a level file's grid is.
    std::unique_ptr<Game::Grid> MakeGrid(const std::string& picture) {
        auto grid = std::make_unique<Game::Grid>();
        if (!picture.empty()) grid->SetSpriteId(picture);
        grid->NotifyLoaded();
        grid->GetTerrainLayers().causticAlpha_ = 255;
        return grid;
    }
    void Frame(Engine::Actor& tree) {
        test::DrawFrameOverBlack(backBuffer_, [&tree] { test::DrawTree(tree); });
    }
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    void ExpectPixels(std::initializer_list<Probe> probes) const {
        for (const Probe& p : probes) EXPECT_EQ(backBuffer_.Rgb(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // The water shows the caustic over the mask's opaque half, repeated every 154 pixels from
    // the picture's left edge, and the picture elsewhere.
    void ExpectWaterOverLeftHalf() const {
        ExpectPixels({{256 + 38, 640, kLime},
                      {256 + 115, 640, kBlue},
                      {256 + 154 + 38, 640, kLime},
                      {256 + 154 + 95, 600, kBlue},
                      {600, 640, kRed},
                      {760, 700, kRed}});
    }

    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
};

TEST_F(GridPixels, ThePictureIsCentredAndBottomAlignedWithoutLayersWhenItHasNoMasks) {
    const std::unique_ptr<Game::Grid> grid = MakeGrid("T_PLAIN");
    EXPECT_FALSE(grid->GetTerrainLayers().WaterShown());
    Frame(*grid);
    ExpectPixels({{255, 600, kBlack},
                  {257, 600, kRed},
                  {294, 640, kRed},
                  {766, 600, kRed},
                  {768, 600, kBlack},
                  {500, 510, kBlack},
                  {500, 514, kRed},
                  {500, 767, kRed}});
}

TEST_F(GridPixels, TheWaterShowsOnlyWhereItsMaskIsOpaqueAlsoAfterTheRendererRestarts) {
    const std::unique_ptr<Game::Grid> grid = MakeGrid("T_PIC");
    ASSERT_TRUE(grid->GetTerrainLayers().WaterShown());
    Frame(*grid);
    ExpectWaterOverLeftHalf();
    // Alt+Enter starts the renderer again with a new context: every texture is made again.
    for (const int fullscreen : {1, 0}) {
        ASSERT_EQ(grInit(1024, 768, 32, fullscreen, 1, window_.Get()), 0);
        Frame(*grid);
        ExpectWaterOverLeftHalf();
    }
}

TEST_F(GridPixels, TheDebugViewFillsEachCellInTheColourOfItsCodeAndDrawsTheCellLines) {
    const std::unique_ptr<Game::Grid> grid = MakeGrid("");
    std::string codes(static_cast<size_t>(Game::GridLayer::kCells), '0');
    const char codesOnRow3[] = "12345";
    for (int i = 0; i < 5; ++i) codes[static_cast<size_t>(3 * 66 + 3 + 2 * i)] = codesOnRow3[i];
    grid->SetCellsData(codes);
    grid->GridVisible = true;
    Frame(*grid);
    // Cell (c, r) covers x 16c - 16 .. 16c and y 16r - 16 .. 16r; each colour over black.
    struct Cell {
        int column;
        uint32_t colour;
    };
    for (const Cell c : {Cell{1, 0x780000}, Cell{3, 0x007800}, Cell{5, 0x0000DC}, Cell{7, 0x0000DC},
                         Cell{9, 0xDC00DC}, Cell{11, 0x1D9841}}) {
        const uint32_t pixel = backBuffer_.Rgb(16 * c.column - 8, 16 * 3 - 8);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>(pixel >> shift & 0xFF), static_cast<int>(c.colour >> shift & 0xFF),
                        2)
                << "column " << c.column << " shift " << shift;
    }
    // A vertical line at x 48 and a horizontal one at y 48 brighten the red of code 0 cells.
    const auto green = [this](int x, int y) { return static_cast<int>(backBuffer_.Rgb(x, y) >> 8 & 0xFF); };
    EXPECT_EQ(green(44, 200), 0);
    EXPECT_GT(std::max(green(47, 200), green(48, 200)), 30);
    EXPECT_GT(std::max(green(200, 47), green(200, 48)), 30);
}

// The picture's copy behind the grid draws only the parts of itself that lie on the screen and
// outside the grid's picture, which covers (256, 512) to (768, 768).
TEST_F(GridPixels, TheBandsDrawOnlyWhatTheGridsPictureLeavesOfTheScreen) {
    struct Case {
        Deku2D::Vector2 at;
        int quads;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {{256, 512}, 0, {{255, 600, kBlack}, {300, 600, kRed}}},
        {{0, 512}, 1, {{2, 600, kRed}, {254, 766, kRed}, {100, 510, kBlack}}},
        // Cut at the screen's left edge; the grid's picture lies further right.
        {{-300, 300}, 1, {{2, 400, kRed}, {210, 554, kRed}, {214, 400, kBlack}, {100, 298, kBlack}}},
        // Above the grid's picture and left of it.
        {{100, 400},
         2,
         {{102, 402, kRed}, {610, 510, kRed}, {150, 650, kRed}, {98, 450, kBlack}, {700, 450, kBlack}}},
    };
    for (const Case& c : cases) {
        Engine::TransformActor layer;
        Game::Grid* grid = MakeGrid("T_PLAIN").release();
        layer.AddChild(grid);
        Frame(layer);
        const int gridOnly = grGetStats().primitives;
        auto* bands = new Game::SideBands(*grid);
        bands->SetPosition(c.at);
        layer.AddChild(bands);
        Frame(layer);
        SCOPED_TRACE(testing::Message() << "the bands at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(grGetStats().primitives - gridOnly, c.quads) << "sprite quads";
        for (const Probe& p : c.probes) EXPECT_EQ(backBuffer_.Rgb(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

}  // namespace

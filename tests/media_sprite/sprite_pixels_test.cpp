// Sprites drawn on the offscreen OpenGL context: what reaches the back buffer's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/base_texture.h"
#include "engine/media/texture/texture_transfer.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/headless.h"
#include "tests/support/offscreen_window.h"

using namespace platform::gpu;
namespace TextureOp = platform::gpu::TextureOp;

namespace {

// Colours are 0xAARRGGBB with full alpha, to match what Pixel returns.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// Draws real sprites in a 1024 x 768 offscreen window and compares what arrives in the back
// buffer. SetUp makes the pictures first, then rebuilds the file index, then starts the renderer.
// Tests load their sprites after that, and a test that makes another picture has to rebuild the
// index again before loading it.
class SpritePixels : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories("res/t");
        // Red in columns 0 to 31 and blue from 32 on, so a mirrored or shifted drawing shows up in
        // a single pixel.
        ASSERT_TRUE(
            Convert("-size 64x64 xc:red -fill blue -draw 'rectangle 32,0 63,63' PNG24:res/t/plain.png"));
        ASSERT_TRUE(Convert("-size 32x32 xc:lime PNG24:res/t/masked.png"));
        // The leading underscore makes this the mask of masked.png: white on the left half, black
        // on the right.
        ASSERT_TRUE(
            Convert("-size 32x32 xc:black -fill white -draw 'rectangle 0,0 15,31' -type Grayscale "
                    "res/t/_masked.tga"));
        ASSERT_TRUE(
            Convert("-size 32x16 xc:red -fill blue -draw 'rectangle 16,0 31,15' PNG32:res/t/atlas.png"));
        ASSERT_TRUE(
            Convert("-size 16x64 xc:red -fill lime -draw 'rectangle 0,16 15,31' -fill blue -draw "
                    "'rectangle 0,32 15,47' -fill white -draw 'rectangle 0,48 15,63' PNG24:res/t/strip.png"));
        // The colours change at 510, where the loader cuts the picture, so the first piece is red,
        // the second green and the lower two blue.
        ASSERT_TRUE(
            Convert("-size 1000x600 xc:red -fill lime -draw 'rectangle 510,0 999,599' -fill blue -draw "
                    "'rectangle 0,510 999,599' PNG24:res/t/large.png"));
        ASSERT_TRUE(Convert("-size 64x64 xc:white PNG24:res/t/white.png"));
        ASSERT_TRUE(Convert("-size 64x64 xc:'#808080' PNG24:res/t/grey.png"));
        // The second frame starts at Left 32 with Width -32, so it covers the same 32 columns as
        // the first but mirrored.
        folder_.Write(
            "res/t/atlas.xml",
            "<Animations><Animation Name=\"atlas\" Delay=\"100\">"
            "<Frame><Rect X=\"0\" Y=\"0\" Left=\"0\" Top=\"0\" Width=\"32\" Height=\"16\" Image=\"0\" "
            "RealWidth=\"32\" RealHeight=\"16\"/></Frame>"
            "<Frame><Rect X=\"0\" Y=\"0\" Left=\"32\" Top=\"0\" Width=\"-32\" Height=\"16\" Image=\"0\"/>"
            "</Frame></Animation></Animations>");
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override {
        // The renderer is shut down while the window and the picture folder still exist; both are
        // members, destroyed after TearDown.
        grDone(false);
        std::filesystem::current_path(previous_);
    }
    // Returns a result instead of asserting, so that ASSERT_TRUE at the call stops the caller
    // itself.
    bool Convert(const std::string& arguments) {
        return std::system(("convert " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Draws one frame and reads the back buffer.
    template <class Draw>
    void Frame(Draw draw) {
        test::DrawFrameOverBlack(backBuffer_, draw);
    }
    // The buffer's alpha is replaced by full alpha, so comparisons are about colour alone.
    uint32_t Pixel(int x, int y) const { return backBuffer_.Rgb(x, y) | 0xFF000000; }
    // Draws one frame with the batcher's reordering on or off: its draw calls, and its colours
    // into pixels.
    template <class Draw>
    int DrawCallsOf(bool reordering, Draw draw, std::vector<uint32_t>& pixels) {
        // The setting stays on the batcher after the call, so a test that compares both ways sets
        // it for each frame.
        grGetBatcher()->SetReordering(reordering);
        Frame(draw);
        pixels = FramePixels();
        // Read right after the frame, as the statistics are those of the frame just drawn.
        return grGetStats().drawCalls;
    }
    // The last frame's colours, row by row.
    std::vector<uint32_t> FramePixels() const {
        // Pixel (x, y) ends up at index y * 1024 + x.
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) pixels.push_back(backBuffer_.Rgb(x, y));
        return pixels;
    }
    static void Draw(CSprite* sprite, int x, int y, int w, int h, int64_t time = 0) {
        const auto* base = dynamic_cast<CBaseSprite*>(sprite);
        ASSERT_NE(base, nullptr);
        // Uses the whole frame as the source, stretched to w by h. The size of an unloaded
        // sprite's frame is read before the drawing call.
        grDrawSpriteRectDefault(x, y, w, h, sprite, 0, 0, base->frameWidth, base->frameHeight, time);
    }

    test::TempFolder folder_;
    std::filesystem::path previous_;
    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
};

TEST_F(SpritePixels, PlainSpriteAndItsNegativeWidthMirror) {
    CSprite* plain = grLoadSprite("Res/T/Plain.png");
    ASSERT_NE(plain, nullptr);
    // Case, slash direction and the extension do not matter to the table, so this is a second
    // reference to the same sprite and it takes two releases below to delete it.
    EXPECT_EQ(grLoadSprite("res\\t\\plain"), plain);
    Frame([&] {
        Draw(plain, 100, 100, 64, 64);
        // A negative width mirrors in place: the sprite still covers x 300 to 364, with blue now
        // on the left.
        Draw(plain, 300, 100, -64, 64);
    });
    EXPECT_EQ(Pixel(110, 130), kRed);
    EXPECT_EQ(Pixel(150, 130), kBlue);
    EXPECT_EQ(Pixel(310, 130), kBlue);
    EXPECT_EQ(Pixel(350, 130), kRed);
    EXPECT_EQ(Pixel(200, 130), kBlack);
    grReleaseSprite(plain);
    EXPECT_EQ(grFindSprite("res\\t\\plain", ""), plain);
    grReleaseSprite(plain);
    EXPECT_EQ(grFindSprite("res\\t\\plain", ""), nullptr);
}

TEST_F(SpritePixels, FreeQuadMapsItsTexturePointsOnTheCorners) {
    CSprite* plain = grLoadSprite("res/t/plain");
    ASSERT_NE(plain, nullptr);
    // With no blending and both stages taking their first argument, the texture's colours arrive
    // unchanged.
    const sDrawState state(sTextureOps{TextureOp::SelectArg1, TextureOp::SelectArg1, TextureOp::Disable}, 0);
    const uint32_t colours[4] = {~0u, ~0u, ~0u, ~0u}, speculars[4] = {};
    const sFloatPoint whole[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    // Texture points are in texels and pair up with the corners by index, clockwise from the top
    // left. Texels 32 to 64 are the blue half, so the quad that uses them is blue from edge to
    // edge although it is 128 pixels wide.
    const sFloatPoint rightHalf[4] = {{32, 0}, {64, 0}, {64, 64}, {32, 64}};
    const sFloatPoint at[4] = {{100, 300}, {164, 300}, {164, 364}, {100, 364}};
    const sFloatPoint wider[4] = {{300, 300}, {428, 300}, {428, 364}, {300, 364}};
    Frame([&] {
        grDrawSpriteQuad(state, at, plain, whole, colours, speculars, 0);
        grDrawSpriteQuad(state, wider, plain, rightHalf, colours, speculars, 0);
    });
    EXPECT_EQ(Pixel(110, 330), kRed);
    EXPECT_EQ(Pixel(155, 330), kBlue);
    EXPECT_EQ(Pixel(305, 330), kBlue);
    EXPECT_EQ(Pixel(420, 330), kBlue);
}

TEST_F(SpritePixels, ImplicitMaskMakesTheRightHalfTransparent) {
    CSprite* masked = grLoadSprite("res/t/masked");
    ASSERT_NE(masked, nullptr);
    Frame([&] {
        // A blue ground lets a transparent pixel be told from a black one.
        grFillRect(90, 90, 200, 200, kBlue);
        Draw(masked, 100, 100, 32, 32);
    });
    EXPECT_EQ(Pixel(105, 110), kGreen);
    // Column 25 of the picture lies in the black half of the mask, so the ground shows through.
    EXPECT_EQ(Pixel(125, 110), kBlue);
}

TEST_F(SpritePixels, AtlasSpriteShowsItsMirroredRectangleInTheSecondFrame) {
    CSprite* atlas = grLoadSprite("res/t/atlas");
    ASSERT_NE(atlas, nullptr);
    auto* base = dynamic_cast<CBaseSprite*>(atlas);
    ASSERT_EQ(base->frames.size(), 2u);
    EXPECT_EQ(base->frameWidth, 32);
    Frame([&] {
        Draw(atlas, 100, 100, 32, 16, 0);    // frame 0 of a 200 ms cycle
        // Two frames of 100 ms make a 200 ms cycle, and 150 * 2 / 200 is 1.
        Draw(atlas, 200, 100, 32, 16, 150);  // frame 1
    });
    EXPECT_EQ(Pixel(104, 108), kRed);
    EXPECT_EQ(Pixel(126, 108), kBlue);
    EXPECT_EQ(Pixel(204, 108), kBlue);
    EXPECT_EQ(Pixel(226, 108), kRed);
}

TEST_F(SpritePixels, StripAnimatesOverTimeAndKeepsItsAnimationAcrossAnUnload) {
    auto* strip = dynamic_cast<CBaseSprite*>(grLoadSprite("res/t/strip"));
    ASSERT_NE(strip, nullptr);
    // Cuts the 64-pixel picture into 4 frames of 16 pixels, each shown for 100 ms.
    strip->SetAnimation("Forward", 400, 4);
    ASSERT_EQ(strip->frames.size(), 4u);
    EXPECT_EQ(strip->frameHeight, 16);
    const uint32_t expected[4] = {kRed, kGreen, kBlue, 0xFFFFFFFF};
    for (int frame = 0; frame < 4; ++frame) {
        // Times lie in the middle of each frame (50, 150, 250, 350), away from the changes.
        Frame([&] { Draw(strip, 100, 100, 16, 16, frame * 100 + 50); });
        EXPECT_EQ(Pixel(108, 108), expected[frame]) << "frame " << frame;
    }
    strip->Unload();
    // Drawing brings the unloaded sprite back by itself. The four frames set by hand must survive
    // this: 250 * 4 / 400 is frame 2, the blue one.
    Frame([&] { Draw(strip, 100, 100, 16, 16, 250); });
    EXPECT_EQ(strip->frames.size(), 4u);
    EXPECT_EQ(Pixel(108, 108), kBlue);
}

TEST_F(SpritePixels, LargeImageIsSplitIntoAtlasPieces) {
    auto* large = dynamic_cast<CBaseSprite*>(grLoadSprite("res/t/large"));
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(grGetAtlasSize(), 512);
    ASSERT_EQ(large->frames.size(), 1u);
    const sSpriteFrame& tiles = large->frames[0];
    ASSERT_EQ(tiles.size(), 4u);
    // A 512-pixel page holds pieces of up to 510, which leaves one pixel of border on either side.
    // Across that is 510 and 1000 - 510 = 490, down 510 and 600 - 510 = 90, listed row by row.
    const int widths[4] = {510, 490, 510, 490}, heights[4] = {510, 510, 90, 90};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tiles[i].right - tiles[i].left, widths[i]);
        EXPECT_EQ(tiles[i].bottom - tiles[i].top, heights[i]);
    }
    EXPECT_NE(tiles[0].GetTexture(), tiles[1].GetTexture());
    Frame([&] { Draw(large, 0, 0, 1000, 600); });
    EXPECT_EQ(Pixel(100, 100), kRed);
    // This pixel and the next one checked lie on either side of the seam at 510, where a misplaced
    // piece or border would show.
    EXPECT_EQ(Pixel(505, 100), kRed);
    EXPECT_EQ(Pixel(515, 100), kGreen);
    EXPECT_EQ(Pixel(900, 400), kGreen);
    EXPECT_EQ(Pixel(100, 550), kBlue);
    EXPECT_EQ(Pixel(900, 595), kBlue);
}

// A piece of a large image copied into an atlas page that holds another sprite's pieces: the
// page shows it, border included, and every other pixel of the page is as it was.
TEST_F(SpritePixels, ATileCopiedIntoASharedPageShowsAndLeavesTheRestOfThePage) {
    ASSERT_TRUE(Convert("-size 600x100 xc:yellow PNG24:res/t/wide.png"));
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    // Copies out a page's first level. The copy is made while the surface is locked, as the
    // pointer is valid only until the unlock.
    const auto pageBytes = [](CBaseTexture* page) {
        int pitch = 0;
        auto* bits = static_cast<const uint8_t*>(page->GetSurface()->LockLevel(0, &pitch, Lock::ReadOnly));
        std::vector<uint8_t> bytes(bits, bits + static_cast<size_t>(pitch) * page->GetHeight());
        page->GetSurface()->UnlockLevel(0);
        return bytes;
    };
    auto* large = dynamic_cast<CBaseSprite*>(grLoadSprite("res/t/large"));
    ASSERT_NE(large, nullptr);
    std::map<CBaseTexture*, std::vector<uint8_t>> before;
    // The pages have to be copied before the second picture is loaded, since loading it changes
    // them.
    for (const sSpriteTile& tile : large->frames[0]) before[tile.GetTexture()] = pageBytes(tile.GetTexture());

    auto* wide = dynamic_cast<CBaseSprite*>(grLoadSprite("res/t/wide"));
    ASSERT_NE(wide, nullptr);
    // Collects the second picture's pieces by page, keeping just the pages that also hold a piece
    // of the first. Without such a page the loop below would pass without checking anything, hence
    // the assertion.
    std::map<CBaseTexture*, std::vector<const sSpriteTile*>> shared;
    for (const sSpriteTile& tile : wide->frames[0])
        if (before.count(tile.GetTexture())) shared[tile.GetTexture()].push_back(&tile);
    ASSERT_FALSE(shared.empty()) << "no piece of the second image went onto a page of the first";
    const uint8_t yellow[4] = {255, 255, 0, 255};
    for (const auto& [page, tiles] : shared) {
        const sTextureFormat& format = page->GetFormat();
        const int bytesPerPixel = format.bytesPerPixel, width = page->GetWidth();
        // Masks the bits that hold colour, so the page's alpha or unused bits do not matter in the
        // comparison. With 8 red bits at shift 16, for example, the red part is 255 << 16 =
        // 0xFF0000.
        const uint32_t colourBits = ((1u << format.redBits) - 1) << format.redShift |
                                    ((1u << format.greenBits) - 1) << format.greenShift |
                                    ((1u << format.blueBits) - 1) << format.blueShift;
        const std::vector<uint8_t> after = pageBytes(page);
        const std::vector<uint8_t>& old = before[page];
        int wrongInTiles = 0, changedElsewhere = 0, tilePixels = 0;
        for (int y = 0; y < page->GetHeight(); ++y) {
            for (int x = 0; x < width; ++x) {
                // Takes the rows to follow each other without padding.
                const size_t at = (static_cast<size_t>(y) * width + x) * bytesPerPixel;
                // A piece owns its border too: with a border of 1, a piece from 10 to 20 covers x
                // 9 to 20. The border has to carry the piece's colour, because filtering at an
                // edge reads it.
                const bool inTile = std::any_of(tiles.begin(), tiles.end(), [&](const sSpriteTile* tile) {
                    return x >= tile->left - tile->borderX && x < tile->right + tile->borderX &&
                           y >= tile->top - tile->borderY && y < tile->bottom + tile->borderY;
                });
                if (!inTile) {
                    // Outside the new pieces the whole texel is compared, alpha included.
                    changedElsewhere += std::memcmp(&after[at], &old[at], bytesPerPixel) != 0;
                    continue;
                }
                // Starts from zero because a format of fewer than 4 bytes fills just part of it.
                uint32_t texel = 0;
                std::memcpy(&texel, &after[at], bytesPerPixel);
                ++tilePixels;
                wrongInTiles += (texel & colourBits) != (grPackColour(format, yellow) & colourBits);
            }
        }
        EXPECT_GT(tilePixels, 0);
        EXPECT_EQ(wrongInTiles, 0);
        EXPECT_EQ(changedElsewhere, 0);
    }
}

TEST_F(SpritePixels, DualTextureRectangleModulatesBySecondTexture) {
    CSprite* white = grLoadSprite("res/t/white");
    CSprite* grey = grLoadSprite("res/t/grey");
    ASSERT_NE(white, nullptr);
    ASSERT_NE(grey, nullptr);
    // The third operation combines the second texture with the first: white times 0x80 leaves
    // about 0x80 in each channel.
    const sDrawState state(sTextureOps{TextureOp::SelectArg1, TextureOp::SelectArg1, TextureOp::Modulate}, 0);
    const uint32_t colours[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, speculars[4] = {};
    Frame([&] {
        // The first texture's rectangle is given in texels, 0 to 64, and the second's as a
        // fraction of the texture, 0 to 1.
        grDrawDualTextureRect(state, 100, 100, 64, 64, white, 0, 0, 64, 64, grey, 0, 0, 1, 1, colours,
                              speculars, 0);
    });
    const uint32_t pixel = Pixel(130, 130);
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), 0x80, 2);
}

TEST_F(SpritePixels, ReorderedBatchesDrawEveryPixelAsDrawingInTurnDoesInFewerDraws) {
    CSprite* sprites[] = {grLoadSprite("res/t/plain"), grLoadSprite("res/t/white"),
                          grLoadSprite("res/t/grey")};
    for (CSprite* sprite : sprites) ASSERT_NE(sprite, nullptr);
    const sDrawState translucent(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable},
                                 kBlendAlpha);
    // The three textures in turn: a row of sprites apart, and a row where each covers half of the
    // one before, half transparent.
    const auto scene = [&] {
        // A step of 80 with 64-pixel sprites leaves gaps of 16, so these can be drawn in any
        // order. In the second row the step is 32, so neighbours overlap and their order shows.
        for (int i = 0; i < 9; ++i)
            grDrawSpriteRect(translucent, 20 + 80 * i, 100, 64, 64, sprites[i % 3], 0, 0, 64, 64, 0xFFFFFFFF,
                             0);
        for (int i = 0; i < 9; ++i)
            grDrawSpriteRect(translucent, 20 + 32 * i, 300 + 8 * i, 64, 64, sprites[i % 3], 0, 0, 64, 64,
                             0x80FFFFFF, 0);
    };
    std::vector<uint32_t> inTurn, reordered;
    const int drawsInTurn = DrawCallsOf(false, scene, inTurn);
    const int drawsReordered = DrawCallsOf(true, scene, reordered);
    EXPECT_EQ(Pixel(30, 130), kRed);
    EXPECT_EQ(inTurn.size(), reordered.size());
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would try to print vectors of 786432 pixels on
    // failure.
    EXPECT_TRUE(inTurn == reordered) << "the reordered frame's pixels differ";
    EXPECT_LT(drawsReordered, drawsInTurn);
    // Neighbouring sprites differ in texture, so in turn none of the 18 can share a draw; the
    // extra one is the background.
    EXPECT_EQ(drawsInTurn, 1 + 18);
    // The background; a draw per texture for the row and the chain's first three, which join
    // them; then the rest of the chain, each over the one before, in turn.
    EXPECT_EQ(drawsReordered, 1 + 3 + 6);
    for (CSprite* sprite : sprites) grReleaseSprite(sprite);
}

TEST_F(SpritePixels, ReorderingKeepsEveryPixelOfScenesWhereOrderMatters) {
    CSprite* sprites[] = {grLoadSprite("res/t/plain"), grLoadSprite("res/t/white"),
                          grLoadSprite("res/t/grey")};
    for (CSprite* sprite : sprites) ASSERT_NE(sprite, nullptr);
    const sDrawState translucent(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable},
                                 kBlendAlpha);
    // 64-pixel squares of sprite 0, 1 or 2 at half opacity, in drawing order; the draws that
    // drawing them takes in turn and reordered (after the background's).
    struct Square {
        int x, y, sprite;
    };
    struct Scene {
        const char* what;
        std::vector<Square> squares;
        int inTurn, reordered;
    };
    // In the first scene the square at 100 touches no other, so it can wait for the last square of
    // its sprite, which has to follow the one at 340 it overlaps. In the second, the square at 130
    // overlaps the first one and holds it back, so nothing can be joined. In the third, the
    // squares ending at x 0 or starting at x 1024 or y 768 show no pixel, which leaves three of
    // six.
    const Scene scenes[] = {
        {"a square under pieces that its sprite's later square covers moves on to it",
         {{100, 100, 0}, {300, 100, 1}, {340, 120, 2}, {380, 140, 0}},
         4,
         3},
        {"a square that lies under a later piece stays before it",
         {{100, 100, 0}, {130, 120, 1}, {300, 100, 2}, {330, 120, 0}},
         4,
         4},
        {"squares across the screen's edges are kept, those wholly off it left out",
         {{-32, 300, 0}, {-64, 400, 1}, {1000, 300, 2}, {1024, 400, 0}, {500, 740, 1}, {500, 768, 2}},
         6,
         3},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        const auto draw = [&] {
            for (const Square& square : scene.squares)
                grDrawSpriteRect(translucent, static_cast<float>(square.x), static_cast<float>(square.y), 64,
                                 64, sprites[square.sprite], 0, 0, 64, 64, 0x80FFFFFF, 0);
        };
        std::vector<uint32_t> inTurn, reordered;
        // Drawing in turn is the reference: it counts the squares that are off the screen as well.
        EXPECT_EQ(DrawCallsOf(false, draw, inTurn), 1 + scene.inTurn);
        EXPECT_EQ(DrawCallsOf(true, draw, reordered), 1 + scene.reordered);
        EXPECT_TRUE(inTurn == reordered) << "the reordered frame's pixels differ";
    }
    for (CSprite* sprite : sprites) grReleaseSprite(sprite);
}

TEST_F(SpritePixels, APictureAndItsGlowDrawnPartAfterPartShareADrawAndKeepEveryPixel) {
    // Every alpha from opaque to clear down the picture, over a background of two colours.
    ASSERT_TRUE(
        Convert("-size 64x256 gradient:'rgba(255,200,100,1)-rgba(40,255,160,0)' PNG32:res/t/fir.png"));
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    CSprite* fir = grLoadSprite("res/t/fir");
    CSprite* other = grLoadSprite("res/t/large");  // pages of its own
    ASSERT_NE(fir, nullptr);
    ASSERT_NE(other, nullptr);
    const sTextureOps modulate{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable};
    // This state and the next differ in blending alone, which is what lets a part and its glow be
    // joined into one draw.
    const sDrawState translucent(modulate, kBlendAlpha, sAddressing{0, 0, 0, 0}, 0x01010505);
    const sDrawState glowing(modulate, kBlendAlphaAdditive, sAddressing{0, 0, 0, 0}, 0x01010505);
    // Parts in drawing order, each drawn at its opacity and, when it glows, once more additively
    // at the glow's opacity right after itself, as a hovered object's parts are: a later part
    // covers the glow of the one before.
    struct Part {
        // Position, opacities and picture of one part; the glow is drawn at the same place as the
        // part.
        int x, y;
        uint8_t alpha, glow;  // glow 0: none
        CSprite* sprite;
    };
    struct Scene {
        const char* what;
        std::vector<Part> parts;
        int inTurn, reordered;  // draws after the background's
    };
    // In turn, a part with a glow takes two draws, so three such parts take 6 and five take 10. In
    // the third scene the plain part and the one after it share texture and state, so the five
    // requests make 4 draws. In the last scene the other picture lies over the first glow and
    // under the last part, so the order across it must hold: one draw before it, itself, and one
    // after.
    const Scene scenes[] = {
        {"layers over each other, each glowing at half its opacity",
         {{100, 100, 255, 128, fir}, {120, 140, 255, 128, fir}, {140, 180, 255, 128, fir}},
         6,
         1},
        {"layers at every opacity with a pulsing glow",
         {{300, 100, 255, 17, fir},
          {310, 120, 192, 96, fir},
          {320, 140, 128, 1, fir},
          {330, 160, 64, 32, fir},
          {340, 180, 1, 255, fir}},
         10,
         1},
        {"a glow and a plain part of the same picture",
         {{500, 100, 255, 128, fir}, {520, 150, 200, 0, fir}, {540, 200, 255, 128, fir}},
         4,
         1},
        {"a piece of another picture over the glow keeps the rest after it",
         {{700, 100, 255, 128, fir}, {720, 150, 160, 0, other}, {740, 200, 255, 128, fir}},
         5,
         3},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        const auto draw = [&] {
            // Two fills that count as one background draw. Two different colours make a wrong
            // blend show, since a glow adds to the ground while a plain part covers it by its
            // alpha.
            grFillRect(0, 0, 512, 768, 0xFF3060A0);
            grFillRect(512, 0, 1024, 768, 0xFFA06030);
            for (const Part& part : scene.parts) {
                const auto x = static_cast<float>(part.x), y = static_cast<float>(part.y);
                // The opacity goes into the top byte over white: alpha 128 gives 0x80FFFFFF, which
                // changes transparency but not colour.
                grDrawSpriteRect(translucent, x, y, 64, 256, part.sprite, 0, 0, 64, 256,
                                 static_cast<uint32_t>(part.alpha) << 24 | 0xFFFFFF, 0);
                if (part.glow)
                    grDrawSpriteRect(glowing, x, y, 64, 256, part.sprite, 0, 0, 64, 256,
                                     static_cast<uint32_t>(part.glow) << 24 | 0xFFFFFF, 0);
            }
        };
        std::vector<uint32_t> inTurn, reordered;
        EXPECT_EQ(DrawCallsOf(false, draw, inTurn), 1 + scene.inTurn);
        EXPECT_EQ(DrawCallsOf(true, draw, reordered), 1 + scene.reordered);
        ASSERT_EQ(inTurn.size(), reordered.size());
        // Counts the differences, so a failure tells how many pixels are wrong; the size check
        // above keeps the indexing in range.
        size_t differing = 0;
        for (size_t i = 0; i < inTurn.size(); ++i) differing += inTurn[i] != reordered[i];
        EXPECT_EQ(differing, 0u) << "pixels differ from the parts and glows drawn in turn";
    }
    grReleaseSprite(fir);
    grReleaseSprite(other);
}

TEST_F(SpritePixels, RequestsThatChangeNoPixelAreLeftOutAndStatesThatDrawAlikeShareADraw) {
    ASSERT_TRUE(Convert("-size 30x20 xc:red -fill lime -draw 'rectangle 15,0 29,19' PNG24:res/t/icon.png"));
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    CSprite* plain = grLoadSprite("res/t/plain");  // a texture of its own, drawn to its edges
    CSprite* icon = grLoadSprite("res/t/icon");    // a piece of an atlas page
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(icon, nullptr);
    using Ops = sTextureOps;
    const Ops modulate{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable};
    // The source factor sits in the low bits and the destination factor four bits higher. With One
    // as the destination factor, the ground is kept in full and the sprite added to it.
    const uint16_t additive = static_cast<uint16_t>(Blend::SrcAlpha | Blend::One << 4);
    // The sprites' state (wrapped, with a mip filter) and the nine-grids' and texts' (clamped).
    const sDrawState sprite(modulate, kBlendAlpha, sAddressing{0, 0, 0, 0}, 0x01010505);
    const sDrawState clamped(modulate, kBlendAlpha);
    // Four corners as a triangle strip, x and y in turn, for the mesh call without indices.
    const float strip[8] = {500, 500, 564, 500, 500, 564, 564, 564};
    const float stripTexels[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    const uint32_t clear[4] = {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
    struct Case {
        const char* what;
        std::function<void()> scene;
        int inTurn, reordered;  // draws after the background's
    };
    const Case cases[] = {
        {"transparent quads, fills and strips under alpha and additive blending are left out",
         [&] {
             // At alpha 0 the source adds nothing, and both blends keep the ground in full: 1 - 0
             // = 1 for alpha blending, and 1 for additive. Leaving these four out therefore
             // changes no pixel.
             grDrawSpriteRect(sprite, 100, 100, 64, 64, plain, 0, 0, 64, 64, 0x00FFFFFF, 0);
             grDrawSpriteRect(sDrawState(modulate, additive), 200, 100, 64, 64, plain, 0, 0, 64, 64,
                              0x00FFFFFF, 0);
             grFillRect(300, 100, 400, 200, 0x00FF00FF);
             grDrawSpriteMesh(sprite, plain, 4, strip, clear, stripTexels, 2, nullptr);
         },
         4, 0},
        {"a quad at alpha 1 is drawn",
         [&] { grDrawSpriteRect(sprite, 100, 100, 64, 64, plain, 0, 0, 64, 64, 0x01FFFFFF, 0); }, 1, 1},
        {"a transparent quad drawn without blending is drawn",
         [&] {
             // Without blending the colour is written whatever its alpha is, so this quad covers
             // the ground.
             grDrawSpriteRect(sDrawState(modulate, kBlendNone), 100, 100, 64, 64, plain, 0, 0, 64, 64,
                              0x00FFFFFF, 0);
         },
         1, 1},
        {"a transparent quad whose alpha is its texture's alone is drawn",
         [&] {
             // SelectArg1 for alpha ignores the vertex colour's alpha, so the zero in 0x00FFFFFF
             // does not make the quad transparent.
             grDrawSpriteRect(
                 sDrawState(Ops{TextureOp::Modulate, TextureOp::SelectArg1, TextureOp::Disable}, kBlendAlpha),
                 100, 100, 64, 64, plain, 0, 0, 64, 64, 0x00FFFFFF, 0);
         },
         1, 1},
        {"an atlas piece in both states, in turn, shares one draw",
         [&] {
             // The states alternate, which costs four draws in turn. They differ in addressing and
             // filter, and a piece inside a page drawn at its own size does not reach the page's
             // edges, so they look the same and can be joined.
             for (int i = 0; i < 4; ++i)
                 grDrawSpriteRect(i % 2 ? clamped : sprite, 100 + 40 * i, 300, 30, 20, icon, 0, 0, 30, 20,
                                  0xFFFFFFFF, 0);
         },
         4, 1},
        {"a texture sampled to its edges keeps its addressing",
         [&] {
             // Stretched to twice its size, the texture is filtered at its edges, where wrapping
             // brings in the opposite side and clamping does not. The two states give different
             // pixels and must stay apart.
             grDrawSpriteRect(sprite, 100, 300, 128, 128, plain, 0, 0, 64, 64, 0xFFFFFFFF, 0);
             grDrawSpriteRect(clamped, 300, 300, 128, 128, plain, 0, 0, 64, 64, 0xFFFFFFFF, 0);
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> inTurn, reordered;
        EXPECT_EQ(DrawCallsOf(false, c.scene, inTurn), 1 + c.inTurn);
        EXPECT_EQ(DrawCallsOf(true, c.scene, reordered), 1 + c.reordered);
        EXPECT_TRUE(inTurn == reordered) << "the reordered frame's pixels differ";
    }
    grReleaseSprite(plain);
    grReleaseSprite(icon);
}

TEST_F(SpritePixels, WhollyTransparentTilesAreMarkedWhenLoadedAndLeftOutWhereTheyChangeNoPixel) {
    // A 1000 x 600 picture over four atlas pieces of up to 510 pixels, transparent but for a red
    // square in the first, an opaque column at its right edge (the second piece's border), and
    // one pixel of alpha 1/255 in the third. The fourth and its borders are wholly transparent.
    ASSERT_TRUE(
        Convert("-size 1000x600 xc:none -fill red -draw 'rectangle 100,100 200,200' -draw "
                "'rectangle 509,250 509,300' -fill '#00FF0001' -draw 'point 300,550' PNG32:res/t/clear.png"));
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    CSprite* clear = grLoadSprite("res/t/clear");
    auto* base = dynamic_cast<CBaseSprite*>(clear);
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->frames.size(), 1u);
    // Keyed by the piece's position in the picture, so the check does not depend on the order of
    // the pieces.
    std::map<std::pair<int, int>, bool> marked;
    for (const sSpriteTile& tile : base->frames[0])
        marked[{tile.x, tile.y}] = (tile.flags & sSpriteTile::kClear) != 0;
    const std::map<std::pair<int, int>, bool> expected = {
        {{0, 0}, false}, {{510, 0}, false}, {{0, 510}, false}, {{510, 510}, true}};
    EXPECT_EQ(marked, expected);

    // Drawn over a pattern, the picture leaves the same pixels with its clear piece left out as
    // with every piece drawn; additively too. Without blending the clear piece is drawn.
    const auto pattern = [] {
        // Stripes of 32 pixels with gaps of 32, so that both a coloured and a black ground lie
        // under the picture.
        for (int x = 0; x < 1024; x += 64) grFillRect(x, 0, x + 32, 768, 0xFF3070B0);
    };
    const sTextureOps modulate{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable};
    const sDrawState translucent(modulate, kBlendAlpha);
    const sDrawState additive(modulate, static_cast<uint16_t>(Blend::SrcAlpha | Blend::One << 4));
    const auto drawn = [&](const sDrawState& state, std::vector<uint32_t>& pixels) {
        Frame([&] {
            pattern();
            grDrawSpriteRect(state, 0, 0, 1000, 600, clear, 0, 0, 1000, 600, 0xFFFFFFFF, 0);
        });
        pixels = FramePixels();
        // Triangles rather than draw calls: a piece left out may not change the number of draws,
        // but it does lower this count.
        return grGetStats().primitives;
    };
    // Switches the mark of the lower right piece by hand, so the same sprite can be drawn with and
    // without the shortcut. It overwrites the piece's whole flag value.
    const auto setMarks = [&](bool on) {
        for (sSpriteTile& tile : base->frames[0])
            if (tile.x == 510 && tile.y == 510) tile.flags = on ? sSpriteTile::kClear : 0;
    };
    const sDrawState opaque(modulate, kBlendNone);
    for (const sDrawState& state : {translucent, additive}) {
        std::vector<uint32_t> whole, skipped;
        setMarks(false);
        const int trianglesWhole = drawn(state, whole);
        setMarks(true);
        const int trianglesSkipped = drawn(state, skipped);
        EXPECT_TRUE(whole == skipped) << "leaving out the clear piece changed pixels";
        // Equal pixels alone would also pass if nothing were left out; the lower count proves that
        // the piece was skipped.
        EXPECT_LT(trianglesSkipped, trianglesWhole);
    }
    std::vector<uint32_t> unblended;
    const int trianglesUnblended = drawn(opaque, unblended);
    EXPECT_EQ(unblended[static_cast<size_t>(550) * 1024 + 700] | 0xFF000000, kBlack)
        << "the clear piece drawn without blending shows its black";
    setMarks(false);
    std::vector<uint32_t> reference;
    // The mark was on in the first unblended frame and is off here. The same number of triangles
    // shows that the mark is not acted on without blending, where even clear pixels are written.
    EXPECT_EQ(drawn(opaque, reference), trianglesUnblended);
    grReleaseSprite(clear);
}

TEST_F(SpritePixels, PicturesOfOneFolderShareAtlasPagesAndOtherFoldersHaveTheirOwn) {
    // Sizes that are no powers of two go into atlas pages.
    std::filesystem::create_directories("res/hud");
    for (const char* path : {"res/t/tree.png", "res/t/rock.png", "res/hud/icon.png"})
        ASSERT_TRUE(Convert(std::string("-size 30x20 xc:red PNG24:") + path));
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    // Loads a sprite that must be one piece on an atlas page, and returns that page. The null
    // checks let the helper carry on after a failed expectation. The reference is kept, so the
    // sprites stay loaded while their pages are compared.
    const auto page = [](const char* name) {
        auto* sprite = dynamic_cast<CBaseSprite*>(grLoadSprite(name));
        EXPECT_NE(sprite, nullptr);
        EXPECT_EQ(sprite ? sprite->frames.size() : 0u, 1u);
        CBaseTexture* texture =
            sprite && !sprite->frames.empty() ? sprite->frames[0][0].GetTexture() : nullptr;
        EXPECT_TRUE(texture && texture->IsAtlas());
        return texture;
    };
    CBaseTexture* tree = page("res/t/tree");
    // Loaded between the two pictures of the other folder, so a page shared merely by load order
    // would be caught.
    CBaseTexture* icon = page("res/hud/icon");
    CBaseTexture* rock = page("res/t/rock");
    EXPECT_EQ(tree, rock);
    EXPECT_NE(tree, icon);
    // Each picture still shows its own pixels.
    Frame([&] {
        Draw(grLoadSprite("res/t/tree"), 100, 100, 30, 20);
        Draw(grLoadSprite("res/hud/icon"), 200, 100, 30, 20);
    });
    EXPECT_EQ(Pixel(115, 110), kRed);
    EXPECT_EQ(Pixel(215, 110), kRed);
}

TEST_F(SpritePixels, MeshBoundsAndIndices) {
    CSprite* white = grLoadSprite("res/t/white");
    const sDrawState state(sTextureOps{TextureOp::SelectArg1, TextureOp::SelectArg1, TextureOp::Disable}, 0);
    const float positions[] = {100, 100, 200, 100, 100, 200, 200, 200};
    const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
    const uint32_t colours[] = {~0u, ~0u, ~0u, ~0u};
    // Four vertices allow indices 0 to 3, so the last index of the second list is out of range.
    // The first list makes two triangles that share the diagonal from corner 1 to corner 2.
    const uint16_t good[] = {0, 1, 2, 1, 3, 2}, bad[] = {0, 1, 2, 1, 3, 4};
    Frame([&] {
        grDrawSpriteMesh(state, white, 4, positions, colours, uvs, 2, good);
        const float shifted[] = {300, 100, 400, 100, 300, 200, 400, 200};
        grDrawSpriteMesh(state, white, 4, shifted, colours, uvs, 2, bad);
        const float strip[] = {500, 100, 600, 100};
        // Asks for no primitives from two vertices, fewer than a triangle needs; the call just has
        // to return.
        grDrawSpriteMesh(state, white, 2, strip, colours, uvs, 0, nullptr);
    });
    EXPECT_EQ(Pixel(150, 150), 0xFFFFFFFFu);
    // The middle of the quad with the bad index stays black, so that mesh did not reach it.
    EXPECT_EQ(Pixel(350, 150), kBlack);
}

}  // namespace

// Every sample level on the offscreen OpenGL context at 1366 x 768, the object of its solution's
// first order hovered with its glow and tooltip: the frame the renderer draws economically (wholly
// transparent atlas pieces and requests left out, quads reordered and joined across states that draw alike)
// has every pixel of the same frame drawn request by request with every piece, and takes no more draws than
// its textures and three more, the glow's own draws aside: the HUD's font page under and over its clock bar,
// the interface page of the tooltip and of the HUD, and a picture that an object of another texture lies on;
// the glow's draws joined to those of the parts they follow, the whole frame takes its textures and two.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite.h"
#include "src/engine/sprite_actor.h"
#include "tests/level/solutions.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/level_harness.h"
#include "tests/support/offscreen_window.h"

namespace {

constexpr int kWidth = 1366, kHeight = 768;

struct Drawn {
    std::vector<uint32_t> pixels;
    int draws = 0;
    int textures = 0;
};

// The visible sprite actors under an actor that the glow draws again.
int GlowingParts(Engine::Actor& actor) {
    int parts = 0;
    for (int i = 0; i < actor.GetChildCount(); ++i) {
        Engine::Actor* child = actor.GetChild(i);
        if (!child->IsVisible()) continue;
        if (dynamic_cast<Engine::SpriteActor*>(child) &&
            child->GetRenderState().BlendMode != Engine::kBlendNoHighlight)
            ++parts;
        parts += GlowingParts(*child);
    }
    return parts;
}

class FrameEconomy : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        VirtualScreenWidth = kWidth;
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(kWidth, kHeight, 32, 0, 1, window_.Get()), 0);
        level_ = std::make_unique<test::LevelHarness>(GetParam(), true);
        ASSERT_NE(level_->Screen(), nullptr);
        level_->CloseBriefing();
        level_->Step(30);
    }
    void TearDown() override {
        grGetBatcher()->SetReordering(true);
        SetClearMarks(true);
        level_.reset();
        VirtualScreenWidth = 1024;
    }

    // Rests the pointer on the object of the first order of the level's solution that glows
    // under it and lets its tooltip fade in; null when none does.
    Game::GridObject* HoverAnObject() {
        const std::filesystem::path level(GetParam());
        const test::Solution solution =
            test::ReadSolution(std::string(WAYFORGE_FIXTURES_DIR "/play/") +
                               level.parent_path().filename().string() + "_" + level.filename().string());
        for (const test::Order& order : solution.orders) {
            if (!order.kind.empty()) continue;
            Game::GridObject* object = level_->Find(order.object);
            if (!object) continue;
            level_->MoveTo(test::LevelHarness::HitPoint(*object));
            if (level_->Screen()->hovered_ != object || !object->IsHighlighted()) continue;
            level_->Step(40);
            return object;
        }
        return nullptr;
    }
    // The scene as it stands, drawn without an update.
    Drawn Draw() {
        Drawn drawn;
        EXPECT_TRUE(grBeginFrame());
        RootWindow->Render();
        grEndScene();
        drawn.draws = grGetStats().drawCalls;
        drawn.textures = grGetStats().textures;
        pixels_.Read();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) drawn.pixels.push_back(pixels_.Rgb(x, y));
        grPresent();
        return drawn;
    }
    // Marks every loaded tile that its picture found wholly transparent as such, or none.
    void SetClearMarks(bool on) {
        for (CSprite* sprite : grGetSprites()) {
            auto* base = dynamic_cast<CBaseSprite*>(sprite);
            if (!base) continue;
            for (sSpriteFrame& frame : base->frames)
                for (sSpriteTile& tile : frame) {
                    if (on && (tile.flags & kSetAside))
                        tile.flags = (tile.flags & ~kSetAside) | sSpriteTile::kClear;
                    if (!on && (tile.flags & sSpriteTile::kClear))
                        tile.flags = (tile.flags & ~sSpriteTile::kClear) | kSetAside;
                }
        }
    }

    // A flag no tile uses, that keeps the mark while it is taken off.
    static constexpr uint8_t kSetAside = 0x80;
    test::OffscreenWindow window_{kWidth, kHeight};
    test::BackBufferPixels pixels_;
    std::unique_ptr<test::LevelHarness> level_;
};

TEST_P(FrameEconomy, TheEconomicalFrameHasEveryPixelOfTheFrameDrawnRequestByRequest) {
    ASSERT_NE(HoverAnObject(), nullptr) << "no object of the level takes the hover";
    const Drawn economical = Draw();
    grGetBatcher()->SetReordering(false);
    SetClearMarks(false);
    const Drawn inTurn = Draw();
    ASSERT_EQ(economical.pixels.size(), inTurn.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < inTurn.pixels.size(); ++i) differing += economical.pixels[i] != inTurn.pixels[i];
    EXPECT_EQ(differing, 0u) << "pixels differ from the frame drawn request by request";
    EXPECT_LT(economical.draws, inTurn.draws);
}

TEST_P(FrameEconomy, AFrameTakesItsTexturesAndThreeDrawsMoreBesideTheGlowsOwn) {
    Game::GridObject* hovered = HoverAnObject();
    ASSERT_NE(hovered, nullptr) << "no object of the level takes the hover";
    const int parts = GlowingParts(*hovered);
    const Drawn glowing = Draw();
    hovered->StopPulse();  // the glow off, the tooltip and the selection frame still shown
    const Drawn plain = Draw();
    EXPECT_LE(plain.draws, plain.textures + 3) << "of the frame without the glow";
    // The glow draws each part of the object once more, additively, right after the part.
    EXPECT_LE(glowing.draws - plain.draws, 2 * parts) << "of the glow of " << parts << " parts";
    EXPECT_EQ(glowing.textures, plain.textures);
}

// The glow's draws join those of the parts they follow: the hovered frame takes no more draws than
// the frame's textures and two.
TEST_P(FrameEconomy, AHoveredFrameTakesItsTexturesAndTwoDrawsMore) {
    ASSERT_NE(HoverAnObject(), nullptr) << "no object of the level takes the hover";
    const Drawn glowing = Draw();
    EXPECT_LE(glowing.draws, glowing.textures + 2);
}

// A picture with a texture of its own is drawn apart from the page its neighbours share, so the
// level's objects, which wrap no texture, keep to the atlas pages of their folder.
TEST_P(FrameEconomy, TheObjectsPicturesShareTheAtlasPagesOfTheirFolder) {
    Draw();
    int pictures = 0;
    for (CSprite* sprite : grGetSprites()) {
        const std::string name = grGetSpriteName(sprite);
        // The sprite table spells folders with backslashes.
        if (name.rfind("res\\images\\objects\\", 0) != 0) continue;
        ++pictures;
        EXPECT_FALSE(grSpriteHasOwnTexture(sprite)) << name << " has a texture of its own";
    }
    EXPECT_GT(pictures, 0);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, FrameEconomy,
                         testing::Values("res/json/levels/level1_01.json", "res/json/levels/level1_02.json",
                                         "res/json/levels/level1_03.json", "res/json/levels/level1_04.json",
                                         "res/json/levels/level1_05.json", "res/json/levels/level2_01.json",
                                         "res/json/levels_easy/level1_01.json",
                                         "res/json/levels_hard/level1_01.json",
                                         "res/json/levels_hard/level1_04.json",
                                         "res/json/levels_relax/level1_01.json"));

}  // namespace

// Sprite actors drawn on the offscreen OpenGL context: the nine-grid in both border modes, a
// distortion mesh after a frame change, and the wind sway; and a particle system in a tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/media/particles/pyro.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/renderer_state.h"
#include "src/engine/game_render_visitor.h"
#include "src/engine/nine_grid.h"
#include "src/engine/particle_system.h"
#include "src/engine/utils/sprite_actors.h"
#include "tests/sprites/sprite_folder.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/draw_tree.h"
#include "tests/support/offscreen_window.h"

namespace {

using namespace test;

// The window is a member, so it outlives the renderer of its test: grInit takes its handle in
// SetUp, and grDone runs in TearDown before the members are destroyed.
class SpriteActorPixels : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override { grDone(false); }
    // Draws the tree in one frame and reads the back buffer.
    void Frame(Engine::Actor* root) {
        test::DrawFrameOverBlack(backBuffer_, [root] { test::DrawTree(*root); });
    }
    // Sets the top byte, which Rgb masks off, so that the value can equal kRed and the other
    // opaque constants.
    uint32_t Pixel(int x, int y) const { return backBuffer_.Rgb(x, y) | 0xFF000000; }
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    void ExpectPixels(const std::vector<Probe>& probes) const {
        for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }

    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
};

// The panel's frame 0 is 40 x 20: red up to x 10, blue to 30, green to 40.
Engine::NineGrid* MakePanel(int borderMode) {
    // The caller owns the panel. Its scale of 3 asks for 120 x 20 from (100, 100), and the cuts at
    // 0.25 and 0.75 of the 40-pixel frame fall at x 10 and 30, where the colours change, so a
    // pixel's colour tells which part of the grid drew it.
    auto* panel = new Engine::NineGrid();
    panel->SetSpriteId("T_PANEL");
    panel->SetPosition({100, 100});
    panel->SetScale({3, 1});
    panel->SetCuts(0.25f, 0.25f, 0.75f, 0.75f);
    panel->SetBorderMode(borderMode);
    return panel;
}

TEST_F(SpriteActorPixels, ANineGridKeepsItsSidesAndStretchesTheMiddle) {
    std::unique_ptr<Engine::NineGrid> panel(MakePanel(Engine::NineGrid::kStretch));
    panel->BlendMode = Engine::kBlendAdditive;  // never drawn additively
    Frame(panel.get());
    // The sides keep their 10 pixels, red at 100..109 and lime at 210..219, while the blue middle
    // grows from 20 to 100. Scaling the picture as a whole would keep red up to x 129, so the blue
    // at 116 tells the two apart.
    ExpectPixels({{99, 110, kBlack},
                  {101, 110, kRed},
                  {108, 110, kRed},
                  {116, 110, kBlue},
                  {160, 102, kBlue},
                  {160, 118, kBlue},
                  {204, 110, kBlue},
                  {212, 110, kLime},
                  {219, 110, kLime},
                  {221, 110, kBlack},
                  {160, 121, kBlack},
                  {160, 98, kBlack}});
}

TEST_F(SpriteActorPixels, BorderModeOneDrawsTheFrameAtItsSizeWithSidesOutside) {
    std::unique_ptr<Engine::NineGrid> panel(MakePanel(Engine::NineGrid::kFrameOutside));
    Frame(panel.get());
    // The scale of 3 does not widen the frame in this mode: the blue middle fills 40 x 20 from
    // (100, 100), and the sides are narrow strips beyond it, red at x 98 but gone at 96, lime at
    // 141 but gone at 144.
    ExpectPixels({{96, 110, kBlack},
                  {98, 110, kRed},
                  {101, 110, kBlue},
                  {120, 110, kBlue},
                  {138, 110, kBlue},
                  {141, 110, kLime},
                  {144, 110, kBlack},
                  {120, 99, kBlue},
                  {120, 120, kBlue},
                  {120, 122, kBlack}});
}

TEST_F(SpriteActorPixels, AMeshIsBuiltAgainForANewFrame) {
    std::unique_ptr<Engine::SpriteActor> source(Engine::Utils::CreateSpriteActor("T_STRIP", 0));
    std::unique_ptr<Engine::DistortionMesh> mesh(Engine::Utils::MakeDistortionMesh(*source));
    mesh->SetPosition({100, 100});
    // Two edits mark the old mesh: the right edge moves from 32 to 96, and one corner turns red,
    // which does not show on the red frame.
    for (int row = 0; row < 2; ++row) mesh->GetVertex(1, row).position->x = 96;
    *mesh->GetVertex(0, 0).color = Engine::Color(255, 0, 0, 255);
    Frame(mesh.get());
    ExpectPixels({{102, 102, kRed}, {180, 130, kRed}, {197, 110, kBlack}});
    mesh->SetFrame(2);
    Frame(mesh.get());
    // Black at x 140 shows that the moved edge is back at 32, and pure blue near the corner that
    // the red vertex colour is gone.
    ExpectPixels({{102, 102, kBlue}, {128, 128, kBlue}, {140, 110, kBlack}});
}

TEST_F(SpriteActorPixels, TheWindSwaysTheTopEdgeByAtMostOneAndAHalfPixels) {
    Engine::TransformActor tree;
    tree.SetPosition({300, 100});
    auto* visual = new Engine::TransformActor();
    visual->SetName("Visual");
    tree.AddChild(visual);
    Engine::SpriteActor* base = Engine::Utils::CreateSpriteActor("T_TALL", 0);
    base->SetName("Base");
    visual->AddChild(base);
    Engine::Utils::MorphBaseIntoDistMeshAndAnimate_(&tree);
    // The base pointer must not be used from here on; the mesh that took over its name is fetched
    // from the tree instead.
    tree.Update(0.016f);  // deletes the base
    ASSERT_EQ(visual->GetChildCount(), 1);
    auto* mesh = static_cast<Engine::DistortionMesh*>(visual->GetChild(0));
    EXPECT_EQ(mesh->GetName(), "Base");
    float widest = 0.0f;
    for (int step = 0; step < 120; ++step) {
        tree.Update(0.016f);
        for (int column = 0; column < 2; ++column) {
            const float sway =
                mesh->GetVertex(column, 0).position->x - mesh->GetVertex(column, 1).position->x;
            EXPECT_LE(std::fabs(sway), 1.5f);
            widest = std::max(widest, std::fabs(sway));
        }
        EXPECT_EQ(mesh->GetVertex(0, 1).position->x, 0.0f);
        EXPECT_EQ(mesh->GetVertex(1, 1).position->x, 32.0f);
        if (step % 20 != 0) continue;
        Frame(&tree);
        // The bottom edge stays where it is; the top row's left edge is within the sway.
        EXPECT_EQ(Pixel(300, 162), kWhite);
        EXPECT_EQ(Pixel(298, 162), kBlack);
        // When no white is found the scan ends at 310, a distance of 10, and the check fails; 2 is
        // the 1.5-pixel limit rounded up to whole pixels.
        int left = 290;
        while (left < 310 && Pixel(left, 100) != kWhite) ++left;
        EXPECT_LE(std::abs(left - 300), 2) << step;
    }
    // Without this a mesh that never moves would pass the limits above.
    EXPECT_GT(widest, 1.0f);
}

TEST_F(SpriteActorPixels, AnEffectWarmedUpBeforeItsFirstDrawEmitsFromItsWorldPositionOnly) {
    grInitPyro();
    {
        // The inner block destroys the tree, and the effect with it, before grDonePyro runs.
        Engine::Actor root;
        auto* place = new Engine::TransformActor();
        root.AddChild(place);
        auto* effect = new Engine::ParticleSystem();
        place->AddChild(effect);
        place->SetPosition({600, 400});  // after the children came, as a document may place it
        effect->SetPyroPath("sparks");
        effect->Timeskip = 1;
        root.NotifyLoaded();  // loads and warms up before any drawing pass
        ASSERT_TRUE(effect->IsLoaded());
        effect->SetStopped(false);
        Frame(&root);
        root.Update(0.1f);
        Frame(&root);
        // Counts lit pixels in a half-open box, sampling every second column and row: the box
        // around the effect gives 60 x 70 = 4200 samples.
        const auto lit = [&](int x1, int y1, int x2, int y2) {
            int count = 0;
            for (int y = y1; y < y2; y += 2)
                for (int x = x1; x < x2; x += 2) count += Pixel(x, y) != kBlack;
            return count;
        };
        EXPECT_GT(lit(540, 280, 660, 420), 50);
        // Nothing at the origin, nor on the way from there to the effect.
        EXPECT_EQ(lit(0, 0, 500, 340), 0);
    }
    grDonePyro();
}

}  // namespace

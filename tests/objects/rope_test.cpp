// The rope's second hit box and selection frame, and the debug outlines of ropes and buildings
// drawn on a recording device.
#include "src/grid/objects/rope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/media/render/renderer.h"
#include "src/grid/objects/building.h"
#include "tests/objects/objects_folder.h"
#include "tests/render/recording_device.h"

namespace {

std::unique_ptr<Game::Rope> LoadRope() {
    return test::LoadKind<Game::Rope>("Rope.json>Rope");
}

TEST(Rope, ASecondBoxIsHitStrictlyInsideLikeTheFirst) {
    struct Case {
        Deku2D::Vector2 point;
        bool hit;
    };
    // At (100, 100): HitBox (0, 0)-(32, 16), HitBox2 (32, 0)-(64, 16).
    const Case cases[] = {{{116, 108}, true},  {{148, 108}, true},  {{132, 108}, false},
                          {{164, 108}, false}, {{148, 100}, false}, {{200, 108}, false}};
    const auto rope = LoadRope();
    ASSERT_NE(rope, nullptr);
    // HitTest works from the position in the render state, so it is set there directly, with no
    // update or draw needed.
    rope->GetRenderState().Position = {100, 100};
    // Seen from the rope's position the third point is (32, 8), on the edge that both boxes share,
    // and belongs to neither. (48, 0) on the top edge misses as well.
    for (const Case& c : cases) EXPECT_EQ(rope->HitTest(c.point), c.hit) << c.point.x << " " << c.point.y;
    // The same point was a hit above, so only the hiding can cause the miss.
    rope->SetVisible(false);
    EXPECT_FALSE(rope->HitTest({148, 108}));
}

TEST(Rope, TheSecondFrameFollowsTheHoverEvenWhenNotSelectable) {
    for (bool selectable : {true, false}) {
        SCOPED_TRACE(selectable);
        const auto rope = LoadRope();
        Engine::SpriteActor* second = rope->GetSelection2();
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->Visible);
        rope->SetSelectable(selectable);
        rope->OnHoverEnter();
        EXPECT_TRUE(second->Visible);
        // Only the first frame depends on being selectable. The second follows the hover alone, so
        // a rope that cannot be selected shows just that one.
        EXPECT_EQ(rope->GetSelection()->Visible, selectable);
        rope->OnHoverLeave();
        EXPECT_FALSE(second->Visible);
    }
}

TEST(Rope, BothFramesShowTheVerdictButKindThree) {
    const auto rope = LoadRope();
    auto* first = static_cast<Engine::SpriteActor*>(rope->GetSelection());
    // The 2 has to come last: kind 3 leaves the second frame as it was, and the check after the
    // loop expects to find that 2.
    for (int kind : {1, 0, 2}) {
        rope->SetSelectionFrame(kind);
        EXPECT_EQ(first->GetSpriteFrame(), kind);
        EXPECT_EQ(rope->GetSelection2()->GetSpriteFrame(), kind);
    }
    rope->SetSelectionFrame(3);
    EXPECT_EQ(rope->GetSelection2()->GetSpriteFrame(), 2);
}

// The renderer on a recording device; outlines come out as line strips of five vertices.
class DebugOutlines : public testing::Test {
protected:
    struct Outline {
        float left, top, right, bottom;
        uint32_t colour;
    };

    void SetUp() override {
        device_ = test::AttachRecordingDevice();
        ASSERT_TRUE(grBeginFrame());
        // Drops whatever beginning the frame may have recorded, so that the tests see only their
        // own draws.
        device_->ClearRecords();
    }
    void TearDown() override { grDone(false); }

    // Reads back the outlines recorded since SetUp. Other primitives are passed over, so drawn
    // sprites do not count, and the records are kept, so a second call returns the earlier
    // outlines again.
    std::vector<Outline> Drawn() const {
        std::vector<Outline> outlines;
        for (const test::DrawCall& draw : device_->draws) {
            if (draw.type != platform::gpu::Primitive::LineStrip) continue;
            const uint8_t* data =
                device_->vertexBuffers.back()->Data() + draw.firstVertex * platform::gpu::kVertexStride;
            float corner[2][2];
            uint32_t colour = 0;
            // Vertex 0 of the strip is the top left corner and vertex 2 the one opposite, so these
            // two give the whole box. x and y stand at the start of a vertex, the colour 12 bytes
            // in.
            std::memcpy(corner[0], data, sizeof corner[0]);
            std::memcpy(corner[1], data + 2 * platform::gpu::kVertexStride, sizeof corner[1]);
            std::memcpy(&colour, data + 12, sizeof colour);
            outlines.push_back({corner[0][0], corner[0][1], corner[1][0], corner[1][1], colour});
        }
        return outlines;
    }

    test::RecordingDevice* device_ = nullptr;
};

TEST_F(DebugOutlines, ABuildingOutlinesItsLimitBoxInBlueAfterItsHitBox) {
    Game::Building building;
    building.GetRenderState().Position = {100, 50};
    building.LimitBox = {{-10, -20}, {70, 40}};
    building.PostDraw();
    EXPECT_TRUE(Drawn().empty());
    building.DrawHitBoxes = true;
    building.PostDraw();
    const std::vector<Outline> outlines = Drawn();
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].colour, 0xFFFFFF00u);
    EXPECT_EQ(outlines[1].colour, 0xFF0000FFu);
    // From -10 to 70 is 80 wide, from -20 to 40 is 60 high. Positions are compared only between
    // the two outlines, so an offset common to both does not matter.
    EXPECT_EQ(outlines[1].right - outlines[1].left, 80.0f);
    EXPECT_EQ(outlines[1].bottom - outlines[1].top, 60.0f);
    EXPECT_EQ(outlines[1].left - outlines[0].left, -10.0f);  // the hit box starts at the position
}

TEST_F(DebugOutlines, ARopeOutlinesItsSecondBoxInYellowWhenAsked) {
    const auto rope = LoadRope();
    rope->GetRenderState().Position = {100, 50};
    rope->Draw();
    EXPECT_TRUE(Drawn().empty());
    rope->DrawHitBoxes = true;
    rope->Draw();
    const std::vector<Outline> outlines = Drawn();
    // Draw by itself gives a single outline, 64 - 32 = 32 wide and 16 high for HitBox2; the
    // building's outlines above come from PostDraw.
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].colour, 0xFFFFFF00u);
    EXPECT_EQ(outlines[0].right - outlines[0].left, 32.0f);
    EXPECT_EQ(outlines[0].bottom - outlines[0].top, 16.0f);
}

}  // namespace

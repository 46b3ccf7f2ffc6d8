/*
 * Sends quads, strips and lines through the vertex batcher and the gr functions, then compares
 * what the recording device noted: buffer locks, draws, render states and calls. Requests gather
 * in a batch until something forces it out, such as another texture or state, a full buffer or a
 * flush, so a test has to cause one of these before it reads the draws. The fixture gives each
 * test an attached device, an open frame and empty records. The later tests switch on reordering,
 * where quads wait in a list first and may join a batch of their texture out of turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/app/game_context.h"
#include "engine/media/render/device_state_cache.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/texture/base_texture.h"
#include "tests/render/recording_device.h"

using namespace platform::gpu;
using QZEngine::Graph::kPrimitiveQuads;

namespace {

// Bit 0 of i picks the left or right side and bit 1 the top or bottom, so Quad(20, 0, 10) has the
// corners (20,0), (30,0), (20,10), (30,10). In this order the four vertices also form a triangle
// strip, which the batcher uses for a lone quad.
sVertexArrayTemplate<sVertexXYZDST1> Quad(float x = 0, float y = 0, float side = 1) {
    sVertexArrayTemplate<sVertexXYZDST1> quad(4);
    for (int i = 0; i < 4; ++i)
        quad[i] = {x + side * float(i & 1), y + side * float(i >> 1), 0, 0xFFFFFFFF, 0, 0, 0};
    return quad;
}

// Counts the device reset notices that reach the game as input notifications. Each input is
// answered with true, whatever its kind.
class CountingGame final : public IQZEngineGameContext {
public:
    int resetNotifications = 0;
    bool OnInput(uint32_t message, uintptr_t subCode, intptr_t) override {
        if (message == kInputNotification && subCode == kNotifyDeviceReset) ++resetNotifications;
        return true;
    }
    bool IsWeakDevice() override { return false; }
};

// The renderer on a recording device, with its batcher and back buffer as grInit leaves them.
class Batcher : public testing::Test {
protected:
    // The frame has to be open because drawing between frames is dropped. The records are cleared
    // last, so that what attaching the device and starting the frame sent does not count in a
    // test.
    void SetUp() override {
        device_ = test::AttachRecordingDevice();
        vbo_ = grGetBatcher();
        ASSERT_TRUE(grBeginFrame());
        device_->ClearRecords();
    }
    void TearDown() override {
        // A test's game context is a local that is gone by now, so it is unregistered before
        // grDone runs.
        appSetGameContext(nullptr);
        grDone(false);
    }

    test::RecordingDevice* device_ = nullptr;
    QZEngine::Graph::sVBO* vbo_ = nullptr;
    // An opaque white fill, the shared state that tests copy and change when they need another
    // one.
    sDrawState state_ = grMakeFillState(0xFFFFFFFF);
};

TEST_F(Batcher, QuadsWithOneStateAndTextureBecomeOneIndexedDraw) {
    CBaseTexture other(2, 2, {});
    vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);
    vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);
    EXPECT_TRUE(device_->draws.empty());
    vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, &other, nullptr);  // another texture: a new batch
    // The third request cannot join because its texture differs, so the first two go out together:
    // 2 quads are 8 vertices and 4 triangles. The third quad itself is still waiting.
    ASSERT_EQ(device_->draws.size(), 1u);
    const test::DrawCall& merged = device_->draws[0];
    EXPECT_TRUE(merged.indexed);
    EXPECT_EQ(merged.type, Primitive::TriangleList);
    EXPECT_EQ(merged.firstVertex, 0);
    EXPECT_EQ(merged.vertexCount, 8);
    EXPECT_EQ(merged.primitiveCount, 4);

    vbo_->Flush();
    ASSERT_EQ(device_->draws.size(), 2u);
    const test::DrawCall& single = device_->draws[1];  // one quad: a strip without the index buffer
    EXPECT_FALSE(single.indexed);
    EXPECT_EQ(single.type, Primitive::TriangleStrip);
    // The lone quad was written behind the 8 vertices of the first batch, so its draw starts at
    // vertex 8. The flush did not rewind the buffer.
    EXPECT_EQ(single.firstVertex, 8);
    EXPECT_EQ(single.primitiveCount, 2);
    EXPECT_EQ(grGetStats().drawCalls, 2);
    // 8 vertices of the merged draw and 4 of the single one.
    EXPECT_EQ(grGetStats().vertices, 12);
}

TEST_F(Batcher, RequestReachingTheEndOfTheBufferFlushesAndRestartsAtVertexZero) {
    for (int i = 0; i < 511; ++i) vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);
    EXPECT_TRUE(device_->draws.empty());
    // 511 quads take 2044 vertices, so the last one was locked at 510 * 4 = 2040. NoOverwrite
    // promises the device that vertices it may still be reading are left alone.
    ASSERT_EQ(device_->vertexLocks.back().offset, 2040 * kVertexStride);
    EXPECT_EQ(device_->vertexLocks.back().flags, Lock::NoOverwrite);

    vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);  // 2044 + 4 reaches 2048
    ASSERT_EQ(device_->draws.size(), 1u);
    EXPECT_EQ(device_->draws[0].primitiveCount, 2 * 511);
    // The request would end exactly at 2048, and that already counts as reaching the end. The 511
    // waiting quads are drawn first, as their vertices would be lost once the Discard lock hands
    // out fresh memory.
    EXPECT_EQ(device_->vertexLocks.back().offset, 0);
    EXPECT_EQ(device_->vertexLocks.back().flags, Lock::Discard);
    vbo_->Flush();
    EXPECT_EQ(device_->draws[1].firstVertex, 0);
}

TEST_F(Batcher, EachFrameFillsTheVertexBufferFromItsStart) {
    // These quads move the write position to vertex 400, so a frame that carried on from there
    // would show a first lock away from offset 0.
    for (int i = 0; i < 100; ++i) vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);
    grEndFrame();
    ASSERT_TRUE(grBeginFrame());
    device_->ClearRecords();
    for (int i = 0; i < 5000; ++i) vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);
    vbo_->Flush();
    ASSERT_FALSE(device_->vertexLocks.empty());
    EXPECT_EQ(device_->vertexLocks.front().offset, 0);
    EXPECT_EQ(device_->vertexLocks.front().flags, Lock::Discard);
    // 5000 quads make nine full batches of 511, which is 4599 quads, and a tenth with the
    // remaining 401. The count covers this frame only.
    EXPECT_EQ(grGetStats().drawCalls, 10);  // one for each 511 quads the index buffer holds
}

TEST_F(Batcher, OversizedRequestIsRefusedWithoutWriting) {
    // One vertex more than the buffer's 2048. A strip of n vertices has n - 2 triangles, hence
    // 2047 here and 2046 for the strip that fits. The refusal must come before the lock, so not
    // even an empty lock is recorded.
    sVertexArrayTemplate<sVertexXYZDST1> strip(2049);
    vbo_->Render(strip, static_cast<int>(Primitive::TriangleStrip), 2047, state_, nullptr, nullptr);
    vbo_->Flush();
    EXPECT_TRUE(device_->vertexLocks.empty());
    EXPECT_TRUE(device_->draws.empty());

    sVertexArrayTemplate<sVertexXYZDST1> fits(2048);  // a full buffer still fits from vertex 0
    vbo_->Render(fits, static_cast<int>(Primitive::TriangleStrip), 2046, state_, nullptr, nullptr);
    vbo_->Flush();
    ASSERT_EQ(device_->draws.size(), 1u);
    EXPECT_EQ(device_->vertexLocks.back().offset, 0);
    // The whole buffer is locked in one piece. Nothing was waiting, so the restart at vertex zero
    // costs no extra draw.
    EXPECT_EQ(device_->vertexLocks.back().size, 2048 * kVertexStride);
}

TEST_F(Batcher, RenderWhileOutputIsDisabledIsDropped) {
    // The left and right edges are both 10, so the area has no width and output is switched off.
    grSetClipRect(10, 10, 10, 20);  // empty
    EXPECT_FALSE(vbo_->IsOutputEnabled());
    vbo_->Render(Quad(), kPrimitiveQuads, 1, state_, nullptr, nullptr);
    EXPECT_EQ(vbo_->PendingVertices(), 0);
    grFillRect(0, 0, 5, 5, 0xFFFFFFFF);
    EXPECT_EQ(vbo_->PendingVertices(), 0);
    grSetClipRect(0, 0, 1024, 768);
    grFillRect(0, 0, 5, 5, 0xFFFFFFFF);
    // Only the last fill counts: requests made while output was off are not kept for later.
    EXPECT_EQ(vbo_->PendingVertices(), 4);
}

TEST_F(Batcher, StateCacheSendsOnlyWhatChanged) {
    sDrawState blended = grMakeFillState(0x80FFFFFF);
    vbo_->Render(Quad(), kPrimitiveQuads, 1, blended, nullptr, nullptr);
    vbo_->Flush();
    // The first draw brought the device to this state. The count is noted here so that the next
    // draw can be shown to add nothing to it.
    const int applied = grGetStats().stateApplications;
    device_->renderStates.clear();

    vbo_->Render(Quad(), kPrimitiveQuads, 1, blended, nullptr, nullptr);  // the same state again
    vbo_->Flush();
    EXPECT_TRUE(device_->renderStates.empty());
    EXPECT_EQ(grGetStats().stateApplications, applied);

    sDrawState masked = blended;
    // The copy differs from the state before it in this one field, so exactly one render state may
    // reach the device.
    masked.writeMask = 7;
    vbo_->Render(Quad(), kPrimitiveQuads, 1, masked, nullptr, nullptr);
    vbo_->Flush();
    ASSERT_EQ(device_->renderStates.size(), 1u);
    EXPECT_EQ(device_->renderStates[0].first, RenderState::ColorWriteEnable);
    EXPECT_EQ(device_->renderStates[0].second, 7u);
}

TEST_F(Batcher, BlendCodesChooseSeparateAlphaFactorsOnlyWhenTheSourcesDiffer) {
    // Gives the last value sent for a state, since later entries overwrite earlier ones, or 0xDEAD
    // when the state was not sent at all. A state the cache held back therefore reads as 0xDEAD.
    const auto sent = [&](RenderState state) {
        uint32_t value = 0xDEAD;
        for (const auto& [s, v] : device_->renderStates)
            if (s == state) value = v;
        return value;
    };
    sDrawState separate = grMakeFillState(0x80FFFFFF);
    // The hex digits count from the lowest: 5 is the colour source, 2 the destination and 6 the
    // alpha source. As 6 differs from 5, separate alpha factors are switched on, and the alpha
    // destination takes the colour's 2.
    separate.blend = 0x0625;
    vbo_->Render(Quad(), kPrimitiveQuads, 1, separate, nullptr, nullptr);
    vbo_->Flush();
    EXPECT_EQ(sent(RenderState::SeparateAlphaBlendEnable), 1u);
    EXPECT_EQ(sent(RenderState::SrcBlend), 0xDEADu);  // source alpha was the frame's default already
    EXPECT_EQ(sent(RenderState::DestBlend), 2u);
    EXPECT_EQ(sent(RenderState::SrcBlendAlpha), 6u);
    EXPECT_EQ(sent(RenderState::DestBlendAlpha), 2u);

    device_->renderStates.clear();
    // The third digit is 0, so no separate alpha source is asked for. Separate factors are
    // switched off, the destination changes to 6, and the alpha factors are not sent.
    separate.blend = 0x0065;
    vbo_->Render(Quad(), kPrimitiveQuads, 1, separate, nullptr, nullptr);
    vbo_->Flush();
    EXPECT_EQ(sent(RenderState::SeparateAlphaBlendEnable), 0u);
    EXPECT_EQ(sent(RenderState::DestBlend), 6u);
    EXPECT_EQ(sent(RenderState::SrcBlendAlpha), 0xDEADu);
}

TEST_F(Batcher, ForcedDeviceLossSkipsFramesThenResetsOnceAndNotifiesOnce) {
    CountingGame game;
    appSetGameContext(&game);
    // The frame that SetUp opened has to end first, as the loss is noticed when a frame begins.
    grEndFrame();
    device_->ForceDeviceLoss();
    EXPECT_FALSE(grBeginFrame());  // lost: the frame is skipped
    EXPECT_FALSE(grBeginFrame());
    EXPECT_EQ(device_->resets, 0);

    // While the device is lost no reset is tried. DeviceNotReset is the answer that lets the next
    // frame begin with one.
    device_->cooperativeLevel = Result::DeviceNotReset;
    const size_t buffersBefore = device_->vertexBuffers.size();
    ASSERT_TRUE(grBeginFrame());
    EXPECT_EQ(device_->resets, 1);  // the buffers were released before the reset
    EXPECT_EQ(game.resetNotifications, 1);
    // The list grew although the old buffer had been released, so it tells how many buffers were
    // created and not how many are alive.
    EXPECT_EQ(device_->vertexBuffers.size(), buffersBefore + 1);  // and recreated after it
    grFillRect(0, 0, 10, 10, 0xFFFF0000);
    grEndFrame();
    // A second frame after the recovery shows that the reset and its notice are not repeated.
    ASSERT_TRUE(grBeginFrame());
    EXPECT_EQ(device_->resets, 1);
    EXPECT_EQ(game.resetNotifications, 1);
}

TEST_F(Batcher, BeginFrameTwiceBeginsOneScene) {
    // SetUp already began this frame, so clearing the calls leaves only what a second begin would
    // add. That second call still returns true, since a frame is open.
    device_->calls.clear();
    EXPECT_TRUE(grBeginFrame());
    EXPECT_EQ(std::count(device_->calls.begin(), device_->calls.end(), "BeginScene"), 0);
    grEndFrame();
    grFillRect(0, 0, 10, 10, 0xFFFFFFFF);  // between frames: nothing
    EXPECT_EQ(vbo_->PendingVertices(), 0);
    EXPECT_EQ(std::count(device_->calls.begin(), device_->calls.end(), "EndScene"), 1);
}

TEST_F(Batcher, PopOnAnEmptyMatrixStackKeepsTheMatrix) {
    Matrix scaled = sRendererState::Identity();
    scaled.m[0][0] = 3.0f;
    grSetMatrix(scaled);
    // No push came before this pop, so there is nothing to restore and the scaled matrix has to
    // survive.
    grPopMatrix();
    Matrix current;
    grGetMatrix(current);
    EXPECT_EQ(current.m[0][0], 3.0f);
    grPushMatrix();
    grSetIdentityMatrix();
    // With one matrix pushed, the pop undoes the identity and brings back the 3.0 scale.
    grPopMatrix();
    grGetMatrix(current);
    EXPECT_EQ(current.m[0][0], 3.0f);
}

TEST_F(Batcher, ReorderingJoinsQuadsOfATextureUnlessAQuadInBetweenOverlapsThem) {
    // Ten-pixel squares at (x, y) with texture 0, 1 or 2; the draws' quad counts in order.
    struct Square {
        float x, y;
        int texture;
    };
    struct Case {
        const char* what;
        std::vector<Square> squares;
        std::vector<int> draws;
    };
    // A quad may go back to an earlier batch of its texture if it overlaps nothing drawn in
    // between, and touching edges are no overlap. Otherwise that batch may move forward to the
    // quad, if nothing after it covers any quad it holds. In "moved on past pieces it does not
    // overlap" the quad at (24,10) overlaps texture 2's quad at (22,5) and cannot go back, but the
    // one at (0,0) is free to move, which gives {1, 1, 2}.
    const Case cases[] = {
        {"apart, in turn", {{0, 0, 0}, {20, 0, 1}, {40, 0, 0}, {60, 0, 1}}, {2, 2}},
        {"each over the one before", {{0, 0, 0}, {5, 5, 1}, {10, 10, 0}, {15, 15, 1}}, {1, 1, 1, 1}},
        {"over its own texture only", {{0, 0, 0}, {20, 0, 1}, {5, 5, 0}}, {2, 1}},
        {"edges that only touch", {{0, 0, 0}, {10, 0, 1}, {20, 0, 0}}, {2, 1}},
        {"past an overlap further back", {{0, 0, 0}, {0, 0, 1}, {30, 0, 2}, {60, 0, 0}}, {2, 1, 1}},
        {"the other texture's later quad overlaps", {{0, 0, 0}, {20, 0, 1}, {40, 0, 0}, {35, 5, 1}}, {2, 2}},
        {"a third texture in between",
         {{0, 0, 0}, {20, 0, 1}, {15, 5, 2}, {40, 0, 0}, {22, 0, 1}},
         {2, 1, 1, 1}},
        // A picture under other pieces that its texture's later quad covers moves on to that quad.
        {"moved on past pieces it does not overlap",
         {{0, 0, 0}, {20, 0, 1}, {22, 5, 2}, {24, 10, 0}},
         {1, 1, 2}},
        {"held back by what lies over it", {{0, 0, 0}, {5, 5, 1}, {20, 0, 2}, {22, 5, 0}}, {1, 1, 1, 1}},
        {"moved on with every quad it holds",
         {{0, 0, 0}, {20, 0, 1}, {0, 20, 0}, {22, 5, 2}, {24, 10, 0}},
         {1, 1, 3}},
    };
    CBaseTexture textures[3] = {{2, 2, {}}, {2, 2, {}}, {2, 2, {}}};
    vbo_->SetReordering(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flush at the end of a case leaves no quads waiting, so the next one starts with
        // empty records and an empty list.
        device_->ClearRecords();
        for (const Square& square : c.squares)
            vbo_->Render(Quad(square.x, square.y, 10), kPrimitiveQuads, 1, state_, &textures[square.texture],
                         nullptr);
        EXPECT_TRUE(device_->draws.empty());  // the quads wait for the flush
        vbo_->Flush();
        std::vector<int> quads;
        // Two triangles a quad holds for both kinds of draw, the indexed list and the strip used
        // for a lone quad.
        for (const test::DrawCall& draw : device_->draws) quads.push_back(draw.primitiveCount / 2);
        EXPECT_EQ(quads, c.draws);
    }
}

TEST_F(Batcher, ReorderingJoinsTranslucentAndAdditiveQuadsOfATextureBlendedByTheirVertices) {
    // Ten-pixel squares at (x, y) with texture 0, 1 or 2 and a kind of state: 'a' alpha-blended, '+'
    // additive, 'o' adding without weighing by alpha, 's' additive with stage 1 on. Each draw's
    // quads by their second u: '1' blended by alpha, '0' added, '.' as the request gave it (a
    // draw blended by its state).
    struct Square {
        float x, y;
        int texture;
        char kind;
    };
    struct Case {
        const char* what;
        std::vector<Square> squares;
        std::vector<std::string> draws;
    };
    // Both blends weigh the source by alpha and differ only in the destination, so one draw can
    // hold both once the vertices choose the destination's weight. In "a part and its glow in
    // turn" all four quads share a draw marked 1010. Two glows alone need no such choice, so they
    // keep the state's blend and their own second u. Kind 'o' breaks the rule for the source and
    // kind 's' already uses stage 1, so neither is joined.
    const Case cases[] = {
        {"a part and its glow in turn",
         {{0, 0, 0, 'a'}, {0, 0, 0, '+'}, {5, 5, 0, 'a'}, {5, 5, 0, '+'}},
         {"1010"}},
        {"glows alone", {{0, 0, 0, '+'}, {5, 5, 0, '+'}}, {".."}},
        {"a glow joins the parts before it", {{0, 0, 0, 'a'}, {20, 0, 0, 'a'}, {5, 5, 0, '+'}}, {"110"}},
        {"apart, moved on to the batch of the other blend",
         {{0, 0, 0, '+'}, {20, 0, 1, 'a'}, {40, 0, 0, 'a'}},
         {"01", "."}},
        {"another texture in between that overlaps",
         {{0, 0, 0, 'a'}, {5, 5, 1, 'a'}, {10, 10, 0, '+'}},
         {".", ".", "."}},
        {"a blend not weighed by alpha", {{0, 0, 0, 'a'}, {5, 5, 0, 'o'}, {10, 10, 0, 'a'}}, {".", ".", "."}},
        {"stage 1 on", {{0, 0, 0, 'a'}, {5, 5, 0, 's'}, {10, 10, 0, 'a'}}, {".", ".", "."}},
        {"moved on past pieces it does not overlap to its texture's later quad",
         {{0, 0, 0, '+'}, {20, 0, 1, 'a'}, {22, 5, 2, 'a'}, {24, 10, 0, 'a'}},
         {".", ".", "01"}},
    };
    CBaseTexture textures[3] = {{2, 2, {}}, {2, 2, {}}, {2, 2, {}}};
    const auto stateOf = [&](char kind) {
        sDrawState state = state_;
        // Kind 's' takes the additive blend of the last branch as well, and differs from '+' only
        // by the stage 1 operation set below.
        state.blend = kind == 'a'   ? kBlendAlpha
                      : kind == 'o' ? uint16_t(Blend::One | Blend::One << 4)
                                    : kBlendAlphaAdditive;
        if (kind == 's') state.colorOp1 = TextureOp::Modulate;
        return state;
    };
    vbo_->SetReordering(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh start the state cache could hold back a destination blend left over from
        // the case before, and the check for it at the end of the loop would miss it. The records
        // are cleared afterwards to drop what the start itself sent.
        ASSERT_TRUE(vbo_->BeginFrame());  // the device's states as a frame starts them
        device_->ClearRecords();
        for (const Square& square : c.squares) {
            // The second u is 0.5, neither 0 nor 1, so a vertex that the batcher left alone reads
            // back as '.'.
            sVertexArrayTemplate<sVertexXYZDST2> quad(4);
            for (int i = 0; i < 4; ++i)
                quad[i] = {square.x + 10.0f * float(i & 1),
                           square.y + 10.0f * float(i >> 1),
                           0,
                           0x80FFFFFF,
                           0,
                           0,
                           0,
                           0.5f,
                           0};
            vbo_->Render(quad, kPrimitiveQuads, 1, stateOf(square.kind), &textures[square.texture], nullptr);
        }
        vbo_->Flush();
        // The vertices are read back after the flush, when they have been written. Quad q of a
        // draw starts at firstVertex + 4 * q, and its first vertex stands for all four.
        const auto* buffer = static_cast<const test::RecordingBuffer*>(vbo_->GetVertexBuffer()->buffer.get());
        std::vector<std::string> draws;
        for (const test::DrawCall& draw : device_->draws) {
            std::string weights;
            for (int q = 0; q < draw.primitiveCount / 2; ++q) {
                sVertexXYZDST2 vertex;
                std::memcpy(&vertex, buffer->Data() + (draw.firstVertex + 4 * q) * sizeof vertex,
                            sizeof vertex);
                weights += vertex.u2 == 1.0f ? '1' : vertex.u2 == 0.0f ? '0' : '.';
            }
            draws.push_back(weights);
        }
        EXPECT_EQ(draws, c.draws);
        const bool byVertex = std::any_of(c.draws.begin(), c.draws.end(), [](const std::string& draw) {
            return draw.find_first_of("01") != std::string::npos;
        });
        // The factor InvSrcColor2 has to be sent when a draw mixes the blends, and must be absent
        // when none does.
        const bool sent =
            std::any_of(device_->renderStates.begin(), device_->renderStates.end(), [](const auto& state) {
                return state.first == RenderState::DestBlend && state.second == Blend::InvSrcColor2;
            });
        EXPECT_EQ(sent, byVertex) << "the destination weighed by the second colour";
    }
}

TEST_F(Batcher, ReorderingLeavesOutQuadsWhollyOutsideTheShownArea) {
    CBaseTexture texture{2, 2, {}};
    vbo_->SetReordering(true);
    grSetViewport(0, 0, 100, 100, false);
    // Ten-pixel squares: inside, across the right and bottom edges, and outside on every side
    // (touching the edges or farther off).
    const float inside[][2] = {{10, 10}, {95, 95}, {-5, 50}};
    // A quad that only touches an edge shows nothing: the one at (-10, 0) ends at x = 0 and the
    // one at (100, 0) starts where the area ends.
    const float outside[][2] = {{-10, 0}, {100, 0}, {0, -10}, {50, 100}, {-30, -30}, {300, 50}};
    // Sends all nine quads and returns how many reached the device, so 3 means the outside ones
    // were left out and 9 means none were.
    const auto drawn = [&] {
        device_->ClearRecords();
        for (const auto& at : inside)
            vbo_->Render(Quad(at[0], at[1], 10), kPrimitiveQuads, 1, state_, &texture, nullptr);
        for (const auto& at : outside)
            vbo_->Render(Quad(at[0], at[1], 10), kPrimitiveQuads, 1, state_, &texture, nullptr);
        vbo_->Flush();
        int quads = 0;
        for (const test::DrawCall& draw : device_->draws) quads += draw.primitiveCount / 2;
        return quads;
    };
    EXPECT_EQ(drawn(), 3);
    // Under another world transform the shown area is not known in the quads' coordinates.
    Matrix shifted{};
    // An identity matrix with a shift of 200 in x. The quads' own coordinates no longer tell where
    // they land, so all nine must be drawn.
    for (int i = 0; i < 4; ++i) shifted.m[i][i] = 1.0f;
    shifted.m[3][0] = 200.0f;
    grSetMatrix(shifted);
    EXPECT_EQ(drawn(), 9);
    // Leaving quads out resumes as soon as the transform is the identity again.
    grSetIdentityMatrix();
    EXPECT_EQ(drawn(), 3);
    // Drawing in turn leaves nothing out.
    vbo_->SetReordering(false);
    EXPECT_EQ(drawn(), 9);
}

TEST_F(Batcher, ReorderedQuadsWaitOnlyUntilAnotherPrimitiveOrAViewportChange) {
    CBaseTexture textures[2] = {{2, 2, {}}, {2, 2, {}}};
    vbo_->SetReordering(true);
    vbo_->Render(Quad(0, 0, 10), kPrimitiveQuads, 1, state_, &textures[0], nullptr);
    vbo_->Render(Quad(20, 0, 10), kPrimitiveQuads, 1, state_, &textures[1], nullptr);
    grDrawLine(0, 30, 100, 30, 0xFFFFFFFF);  // drawn in its turn, after both squares
    vbo_->Render(Quad(40, 0, 10), kPrimitiveQuads, 1, state_, &textures[0], nullptr);
    // The line pushed out both squares, one draw for each texture. The line itself is still in the
    // batch, because the third square waits in the reordering list and has not reached the
    // batcher.
    ASSERT_EQ(device_->draws.size(), 2u);
    EXPECT_EQ(device_->draws[1].type, Primitive::TriangleStrip);  // the second square, alone
    grSetViewport(0, 0, 512, 768, true);
    // The line was drawn under the old viewport; the last square waits as without reordering.
    ASSERT_EQ(device_->draws.size(), 3u);
    EXPECT_EQ(device_->draws[2].type, Primitive::LineList);
    // The viewport change moved the square from the list into the batch, which forced the line out
    // ahead of it.
    EXPECT_EQ(vbo_->PendingPrimitives(), 1);
    vbo_->Flush();
    EXPECT_EQ(device_->draws.size(), 4u);
}

}  // namespace

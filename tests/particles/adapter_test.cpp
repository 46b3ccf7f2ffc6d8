// The particle kit's graphics device on the renderer (offscreen OpenGL): blend codes, constant
// answers, particle atlases, refused sizes and ranges, and the quads handed to the renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/particles/pyro.h"
#include "engine/media/particles/pyro_bitmap_texture.h"
#include "engine/media/particles/pyro_device.h"
#include "engine/media/particles/pyro_quads.h"
#include "engine/media/particles/pyro_texture.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/vbo.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/base_texture.h"
#include "tests/particles/kit_support.h"
#include "tests/support/offscreen_window.h"

namespace {

using namespace PyroParticles;
using namespace PyroParticles::PyroGraphics;

// Gives each test a renderer started on an offscreen window, the kit's device on top of it and one
// vertex buffer of the kit's size. Texture and WriteQuad prepare what is drawn, and
// PendingQuadsAfter draws through the device and reports how many quads arrived in the renderer's
// batcher.
class PyroAdapters : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window_.Get(), nullptr);
        // The renderer needs the window, and the device's calls below need the renderer, so the
        // set-up keeps this order.
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
        ASSERT_EQ(device_.CreateVertexBuffer2(&buffer_, kBufferVertices, kVertexBytes, 0), kResultOk);
        ASSERT_NE(buffer_, nullptr);
    }
    // The reverse of the set-up: buffer and textures go while the renderer still runs, because the
    // textures lie in atlases that belong to it.
    void TearDown() override {
        buffer_->Release();
        textures_.clear();
        grDone(false);
    }

    // A texture of a bitmap of one colour (bytes red, green, blue, alpha).
    CPyroTexture* Texture(int width, int height, uint32_t rgba = 0xFF0000FF) {
        // The width is widened before the multiplication, so the pixel count is worked out in
        // size_t and not in int.
        const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, rgba);
        CBitmap* bitmap = nullptr;
        EXPECT_EQ(device_.CreateBitmap(&bitmap, pixels.data(), width, height, kBitmapRgba), kResultOk);
        ITexture* texture = nullptr;
        EXPECT_EQ(device_.CreateTexture(&texture, bitmap, 0), kResultOk);
        // The bitmap goes as soon as the texture is made, so a texture can't rely on the bitmap
        // after CreateTexture.
        delete bitmap;
        // The fixture owns the texture. The pointer returned to the test is borrowed and ends with
        // textures_.clear().
        textures_.emplace_back(texture);
        return dynamic_cast<CPyroTexture*>(texture);
    }

    // One quad of the kit's 0..1 over (x, y) - (x + size, y + size), in the buffer's first place.
    void WriteQuad(float x, float y, float size, int quad = 0) {
        // The corners go round the square: top left, top right, bottom right, bottom left. The
        // colour ~0u has all bits set, which is opaque white and leaves the bitmap's colours as
        // they are.
        const Vertex corners[4] = {{x, y, 0, ~0u, 0, 0},
                                   {x + size, y, 0, ~0u, 1, 0},
                                   {x + size, y + size, 0, ~0u, 1, 1},
                                   {x, y + size, 0, ~0u, 0, 1}};
        // The offset is in bytes: quad 2 starts at 2 * kQuadBytes.
        ASSERT_EQ(buffer_->Write(corners, quad * kQuadBytes, kQuadBytes, 0), kResultOk);
    }

    // The quads the renderer's batcher holds after drawing through the device in an open frame.
    int PendingQuadsAfter(int firstQuad, int quadCount, int* answer) {
        EXPECT_TRUE(grBeginFrame());
        *answer = device_.RenderQuads2(buffer_, firstQuad, quadCount, 0);
        // Read while the frame is still open, before grEndScene deals with what the batcher holds.
        const int pending = grGetBatcher()->PendingPrimitives();
        grEndScene();
        return pending;
    }

    // Declared first, so the window is made before the other members and destroyed after them.
    test::OffscreenWindow window_{1024, 768};
    CPyroGraphics device_;
    IVertexBuffer2* buffer_ = nullptr;
    std::vector<std::unique_ptr<ITexture>> textures_;
};

TEST_F(PyroAdapters, SetBlendMakesTheRenderersBlendCodeFromTheKitsFactors) {
    EXPECT_EQ(device_.GetDrawState().blend, 0x65);  // source alpha over its inverse until the kit says
    const struct {
        int source, destination;
        uint16_t blend;
    } cases[] = {{4, 5, 0x65}, {1, 0, 0x12}, {4, 1, 0x25}, {0, 1, 0x21}};
    // Each factor goes in plus one, the source in the low four bits and the destination in the
    // high four: source 4 and destination 1 give 5 and 2, so 0x25.
    for (const auto& c : cases) {
        EXPECT_EQ(device_.SetBlend(c.source, c.destination), kResultOk);
        EXPECT_EQ(device_.GetDrawState().blend, c.blend) << c.source << ", " << c.destination;
    }
}

TEST_F(PyroAdapters, ParticlesDrawTheBitmapTimesTheVertexColourFilteredLinearly) {
    const sDrawState& state = device_.GetDrawState();
    EXPECT_EQ(state.colorOp0, platform::gpu::TextureOp::Modulate);
    EXPECT_EQ(state.alphaOp0, platform::gpu::TextureOp::Modulate);
    EXPECT_EQ(state.colorOp1, platform::gpu::TextureOp::Disable);
    // 15 has the low four bits set, one for each colour channel and alpha, so a particle writes
    // them all.
    EXPECT_EQ(state.writeMask, 15);
    EXPECT_EQ(state.addressU0, kDefaultAddressing.u0);
    EXPECT_EQ(state.addressV1, kDefaultAddressing.v1);
    const uint8_t filters[4] = {state.magFilter0, state.minFilter0, state.magFilter1, state.minFilter1};
    // 1 is the linear filter, and it is set for both stages although the second one is disabled.
    for (const uint8_t filter : filters) EXPECT_EQ(filter, 1);
}

TEST_F(PyroAdapters, OperationsOfConstantAnswer) {
    IDeviceObject* index = nullptr;
    EXPECT_EQ(device_.CreateIndexBuffer(&index, 6, 2, 0), kResultNotSupported);
    // Pins the constant's value as well as the answer, so a changed constant can't pass unnoticed.
    EXPECT_EQ(kResultNotSupported, -1);
    EXPECT_EQ(device_.SetRenderState(7, 1), 0);
    EXPECT_EQ(device_.SetTextureFilter(1), 0);
    EXPECT_EQ(device_.Flush(), 0);
    CPyroTexture* texture = Texture(8, 8);
    IVertexBuffer* vertices = nullptr;
    EXPECT_EQ(device_.CreateVertexBuffer(&vertices, kBufferVertices, kVertexBytes, 0, 0, 0), 0);
    // This kind of buffer is deleted by its owner, unlike buffer_, which is given back with
    // Release.
    const std::unique_ptr<IVertexBuffer> owned(vertices);
    IDeviceObject* objects[] = {texture, vertices, buffer_};
    // The texture and both kinds of buffer share one base, and losing or restoring the device is a
    // success without effect for all three.
    for (IDeviceObject* object : objects) {
        EXPECT_EQ(object->OnDeviceLost(), 0);
        EXPECT_EQ(object->OnDeviceRestored(), 0);
    }
    EXPECT_EQ(vertices->Lock(), 0);
    EXPECT_EQ(vertices->Unlock(), 0);
    // A new buffer is filled with zeros, so vertices that haven't been written have colour 0.
    for (int i = 0; i < kBufferVertices; ++i) ASSERT_EQ(vertices->GetVertices()[i].colour, 0u) << i;
}

TEST_F(PyroAdapters, TwoSmallBitmapsShareOneParticleAtlas) {
    CPyroTexture* red = Texture(64, 64, 0xFF0000FF);
    CPyroTexture* green = Texture(64, 64, 0xFF00FF00);
    ASSERT_NE(red->GetTexture(), nullptr);
    EXPECT_EQ(red->GetTexture(), green->GetTexture());
    // The list holds one entry for each atlas, not for each bitmap.
    ASSERT_EQ(gPyroTextureList.size(), 1u);
    EXPECT_EQ(gPyroTextureList[0], red->GetTexture());
    EXPECT_EQ(red->GetTexture()->GetWidth(), grGetAtlasSize());
    const sSpriteTile& a = *red->GetTile();
    const sSpriteTile& b = *green->GetTile();
    EXPECT_EQ(a.right - a.left, 64);
    EXPECT_EQ(b.bottom - b.top, 64);
    // Two rectangles are apart when one lies wholly left of, right of, above or below the other.
    // The borders are counted in, because linear filtering reads neighbouring pixels and would
    // otherwise mix one bitmap's edge into the other.
    EXPECT_TRUE(a.right + a.borderX <= b.left - b.borderX || b.right + b.borderX <= a.left - a.borderX ||
                a.bottom + a.borderY <= b.top - b.borderY || b.bottom + b.borderY <= a.top - a.borderY);
}

TEST_F(PyroAdapters, BitmapTooLargeForAnAtlasIsLoggedAndDrawsNothing) {
    const int s = grGetAtlasSize();
    // Too large on both sides, then on one side only: a check on the area alone would let the last
    // two through.
    const struct { int width, height; } sizes[] = {{s + 1, s + 1}, {s + 1, 4}, {4, s + 1}};
    for (const auto& size : sizes) {
        testing::internal::CaptureStderr();
        // The call still succeeds and gives a texture object. It has neither tile nor atlas, and
        // code that uses it must expect null from both getters.
        CPyroTexture* texture = Texture(size.width, size.height);
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string expected = "Pyro texture size exceeds maximum size (" + std::to_string(size.width) +
                                     "x" + std::to_string(size.height) + ") vs (" + std::to_string(s) + "x" +
                                     std::to_string(s) + ")";
        EXPECT_NE(log.find(expected), std::string::npos) << log;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetTile(), nullptr);
        EXPECT_EQ(texture->GetTexture(), nullptr);
        // Drawing with such a texture is no error: the answer is success, and no quad reaches the
        // batcher.
        device_.SetTexture(0, texture);
        WriteQuad(10, 10, 32);
        int answer = -1;
        EXPECT_EQ(PendingQuadsAfter(0, 1, &answer), 0);
        EXPECT_EQ(answer, kResultOk);
    }
    // The refused bitmaps must not leave an empty atlas behind.
    EXPECT_TRUE(gPyroTextureList.empty());
}

TEST_F(PyroAdapters, QuadsOutsideTheBuffersRoomAreRefused) {
    device_.SetTexture(0, Texture(16, 16));
    // Fills places 500 to 511, the last twelve, which are the ones the first case draws.
    for (int quad = 500; quad < kBufferQuads; ++quad) WriteQuad(10, 10, 8, quad);
    // 500 + 12 = 512 just fits and one more doesn't. An empty range at 511 is fine. 1 + INT32_MAX
    // would wrap to a negative number in int and look small, so the bounds check can't simply add
    // the two.
    const struct {
        int first, count, pending, answer;
    } cases[] = {{500, 12, 12, kResultOk},        {500, 13, 0, kResultFailed},
                 {-1, 2, 0, kResultFailed},       {0, -4, 0, kResultFailed},
                 {511, 0, 0, kResultOk},          {kBufferQuads, 1, 0, kResultFailed},
                 {1, INT32_MAX, 0, kResultFailed}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        int answer = 0;
        EXPECT_EQ(PendingQuadsAfter(c.first, c.count, &answer), c.pending) << c.first << " + " << c.count;
        EXPECT_EQ(answer, c.answer) << c.first << " + " << c.count;
        const bool logged = testing::internal::GetCapturedStderr().find(
                                "lie outside the vertex buffer of 512 quads") != std::string::npos;
        // The log line comes with refusals alone; drawing nothing on purpose stays silent.
        EXPECT_EQ(logged, c.answer != kResultOk) << c.first << " + " << c.count;
    }
}

TEST_F(PyroAdapters, WithoutATextureNothingIsDrawn) {
    // No texture has been set on the device yet, so the quad is dropped although the buffer holds
    // it.
    WriteQuad(10, 10, 8);
    int answer = -1;
    EXPECT_EQ(PendingQuadsAfter(0, 1, &answer), 0);
    EXPECT_EQ(answer, kResultOk);
    CPyroTexture* texture = Texture(16, 16);
    device_.SetTexture(0, texture);
    EXPECT_EQ(PendingQuadsAfter(0, 1, &answer), 1);
    // Without that, the device would keep a pointer to a deleted texture and use it in the next
    // draw.
    textures_.clear();  // the current texture is deleted: the device forgets it
    EXPECT_EQ(PendingQuadsAfter(0, 1, &answer), 0);
}

TEST_F(PyroAdapters, TextureMayOutliveItsDevice) {
    // A device of its own, on the heap, so that it can end before the texture does.
    auto device = std::make_unique<CPyroGraphics>();
    const std::vector<uint32_t> pixels(16 * 16, ~0u);
    const CBitmap bitmap(pixels.data(), 16, 16, kBitmapRgba);
    ITexture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(&texture, &bitmap, 0), kResultOk);
    // Making the texture current ties the two together, so the device's end has a link to undo. If
    // it stayed, deleting the texture later would reach for a device that is gone.
    device->SetTexture(0, texture);
    device.reset();
    ASSERT_NE(dynamic_cast<CPyroTexture*>(texture)->GetTexture(), nullptr);
    delete texture;
    // With the last texture in it deleted, the atlas leaves the list as well.
    EXPECT_TRUE(gPyroTextureList.empty());
}

TEST_F(PyroAdapters, KitCoordinatesSpanExactlyTheBitmapsRectangleWithCornersInTheRenderersOrder) {
    Texture(64, 64);  // the second bitmap lies away from the atlas's corner
    CPyroTexture* texture = Texture(40, 24);
    const sSpriteTile& tile = *texture->GetTile();
    const float w = static_cast<float>(texture->GetTexture()->GetWidth());
    const float h = static_cast<float>(texture->GetTexture()->GetHeight());
    // Makes sure the tile isn't at the atlas's origin, where a forgotten offset would give the
    // right answer by chance.
    ASSERT_GT(tile.left + tile.top, 0);
    // The x values 0 to 3 and the four colours mark the corners, so the output shows which input
    // vertex landed where.
    const Vertex kit[4] = {{0, 0, 0, 0xFF000001, 0, 0},
                           {1, 0, 0, 0xFF000002, 1, 0},
                           {2, 0, 0, 0xFF000003, 1, 1},
                           {3, 0, 0, 0xFF000004, 0, 1}};
    const sVertexArrayTemplate<sVertexXYZDST2> out =
        grMakePyroQuads(kit, 1, tile, static_cast<int>(w), static_cast<int>(h));
    ASSERT_EQ(out.Size(), 4);
    // The kit goes round the quad, while the renderer wants top left, top right, bottom left,
    // bottom right. The last two therefore change places.
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const Vertex& in = kit[order[i]];
        EXPECT_EQ(out.Data()[i].x, in.x) << i;
        EXPECT_EQ(out.Data()[i].diffuse, in.colour) << i;
        EXPECT_EQ(out.Data()[i].z, 0.0f);
        EXPECT_EQ(out.Data()[i].specular, 0u);
        // 0 maps to the tile's left edge and 1 to its right, each divided by the atlas's width,
        // with no half-pixel inset. A 40 pixel tile starting at 66 in an atlas 1024 wide would run
        // from 66 / 1024 to 106 / 1024.
        EXPECT_FLOAT_EQ(out.Data()[i].u, (in.u == 0 ? tile.left : tile.right) / w) << i;
        EXPECT_FLOAT_EQ(out.Data()[i].v, (in.v == 0 ? tile.top : tile.bottom) / h) << i;
    }
    EXPECT_EQ(tile.right - tile.left, 40);
    EXPECT_EQ(tile.bottom - tile.top, 24);
}

TEST_F(PyroAdapters, KitStartsAndStopsWithItsLibrary) {
    test::EffectFolder folder;
    // Starting the renderer alone doesn't start the kit; grInitPyro has to be called for it.
    EXPECT_EQ(grGetPyroLibrary(), nullptr);
    grInitPyro();
    ASSERT_NE(grGetPyroLibrary(), nullptr);
    {
        // Kept in a block of its own, so that the emitters and the file are destroyed before the
        // kit stops.
        test::RunningEffect sparks(*grGetPyroLibrary(), "res/fx/sparks.pyro");
        ASSERT_NE(sparks.file, nullptr);
        EXPECT_EQ(sparks.emitters.size(), 2u);
        EXPECT_EQ(gPyroTextureList.size(), 1u);  // both bitmaps in one particle atlas
    }
    grDonePyro();
    EXPECT_EQ(grGetPyroLibrary(), nullptr);
    grDonePyro();  // nothing left to stop
}

}  // namespace

/*
 * Drives the GL device through its own interface and judges it by the pixels, texels and result
 * codes that come back. Each device test gets a new window, device and vertex buffer from the
 * fixture, so no state passes from one test to the next. A drawing test sets states, sends a
 * rectangle through the shared vertex buffer and reads single pixels of the 64 x 48 back buffer.
 * The program cache is tested by itself but needs the fixture's GL context, while the frame pacer
 * runs on a simulated clock with no device at all.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/platform/gpu/device.h"
#include "engine/platform/gpu/frame_pacer.h"
#include "engine/platform/gpu/gl_program.h"
#include "tests/support/offscreen_window.h"

using namespace platform::gpu;

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Copied byte for byte into the vertex buffer, so the member order is the stream's layout: nine
// members of four bytes, 36 in all, which the assertion below holds equal to the device's stride.
struct Vertex {
    float x, y, z;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};
static_assert(sizeof(Vertex) == kVertexStride);

// Logical pixels to clip space, y downwards, as the renderer's projection.
Matrix PixelProjection(int width, int height) {
    // The shift sits in the last row, as for row vectors. With 64 x 48, x runs from 0 to 64 onto
    // -1 to 1 and y from 0 to 48 onto 1 to -1.
    Matrix m{};
    m.m[0][0] = 2.0f / width;
    m.m[1][1] = -2.0f / height;
    m.m[2][2] = 1.0f;
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    m.m[3][3] = 1.0f;
    return m;
}

class GpuDevice : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests use
        // the device and buffer without checking them again.
        ASSERT_NE(window_.Get(), nullptr);
        std::string error;
        device_ = CreateGLDevice({window_.Get(), kWidth, kHeight, true}, &error);
        ASSERT_NE(device_, nullptr) << error;
        vertices_ = device_->CreateVertexBuffer(64 * kVertexStride, true);
        ASSERT_NE(vertices_, nullptr);
        device_->SetTransform(TransformKind::Projection, PixelProjection(kWidth, kHeight));
        device_->SetViewport({0, 0, kWidth, kHeight});
        // Bound once for the whole test; DrawRect relies on it and never binds the buffer itself.
        // The device gets a bare pointer, so the buffer must be unbound before it is released
        // early.
        device_->SetStreamSource(vertices_.get(), kVertexStride);
    }

    // A rectangle as a two-triangle strip: top-left, top-right, bottom-left, bottom-right.
    void DrawRect(float x1, float y1, float x2, float y2, uint32_t colour) {
        // The first texture coordinates run from 0 to 1 across the rectangle, so a bound texture
        // covers it exactly once, whatever its size.
        const Vertex quad[4] = {{x1, y1, 0, colour, 0, 0, 0, 0, 0},
                                {x2, y1, 0, colour, 0, 1, 0, 0, 0},
                                {x1, y2, 0, colour, 0, 0, 1, 0, 0},
                                {x2, y2, 0, colour, 0, 1, 1, 0, 0}};
        // Every rectangle is written to the start of the same buffer. A draw already issued must
        // keep its own vertices, since some tests draw several rectangles before they read any
        // pixel.
        void* data = vertices_->Lock(0, sizeof quad, Lock::Discard);
        // An ASSERT here leaves only DrawRect; the calling test goes on and then fails on its
        // pixels.
        ASSERT_NE(data, nullptr);
        std::memcpy(data, quad, sizeof quad);
        vertices_->Unlock();
        ASSERT_EQ(device_->DrawPrimitive(Primitive::TriangleStrip, 0, 2), Result::Ok);
    }

    // Selects the vertex colour for both colour and alpha. Without it stage 0 multiplies by a
    // texture, and with none bound the rectangle would come out black.
    void UseDiffuseOnly() {
        device_->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
        device_->SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
        device_->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
        device_->SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
    }

    // The back buffer's pixel as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) {
        std::vector<uint8_t> pixels;
        int pitch = 0;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(device_->ReadBackBuffer(pixels, &pitch), Result::Ok);
        uint32_t value;
        // The bytes lie as B, G, R, A, so on a little-endian machine 00 00 FF FF reads as
        // 0xFFFF0000, opaque red. The whole back buffer is read for each call.
        std::memcpy(&value, pixels.data() + y * pitch + x * 4, 4);
        return value;
    }

    // The order matters: members are destroyed in reverse, so the buffer goes first, then the
    // device, then the window it draws to.
    test::OffscreenWindow window_{kWidth, kHeight};
    std::unique_ptr<Device> device_;
    std::unique_ptr<Buffer> vertices_;
};

TEST_F(GpuDevice, ClearFillsOnlyItsRectangleAndReadBackRowsRunTopToBottom) {
    ASSERT_EQ(device_->Clear({0, 0, kWidth, kHeight}, 0xFF0000FF), Result::Ok);
    ASSERT_EQ(device_->Clear({0, 0, kWidth, 10}, 0x80FF0000), Result::Ok);  // alpha is not stored
    std::vector<uint8_t> pixels;
    int pitch = 0;
    ASSERT_EQ(device_->ReadBackBuffer(pixels, &pitch), Result::Ok);
    // Asserted first because the offsets below are computed from the pitch.
    ASSERT_EQ(pitch, kWidth * 4);
    ASSERT_EQ(pixels.size(), size_t(kWidth * kHeight * 4));
    const uint8_t top[4] = {0x00, 0x00, 0xFF, 0xFF}, bottom[4] = {0xFF, 0x00, 0x00, 0xFF};  // B, G, R, A
    // Row 9 is the last of the second clear and row 10 the first below it, so a clear counted from
    // the bottom, or one row off, shows here.
    EXPECT_EQ(std::memcmp(&pixels[9 * pitch], top, 4), 0);
    EXPECT_EQ(std::memcmp(&pixels[10 * pitch + 5 * 4], bottom, 4), 0);
    EXPECT_EQ(device_->BackBufferFormat(), Format::X8R8G8B8);
}

// Left and top edges belong to the rectangle, right and bottom do not: x from 10 to 20 covers
// columns 10 to 19, since the centre of column 19 is at 19.5 and that of column 20 lies outside.
TEST_F(GpuDevice, DiffuseRectangleCoversExactlyItsPixels) {
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
    UseDiffuseOnly();
    DrawRect(10, 5, 20, 15, 0xFF00FF00);
    EXPECT_EQ(Pixel(10, 5), 0xFF00FF00u);
    EXPECT_EQ(Pixel(19, 14), 0xFF00FF00u);
    EXPECT_EQ(Pixel(9, 5), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 14), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 4), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 15), 0xFF000000u);
}

// The viewport covers columns 8 to 23 and rows 4 to 11 from the top. GL counts viewport rows from
// the bottom, where an unconverted y of 4 would land on rows 36 to 43 instead.
TEST_F(GpuDevice, ViewportUsesTheTopLeftOrigin) {
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
    UseDiffuseOnly();
    device_->SetViewport({8, 4, 16, 8});
    // The projection has to shrink with the viewport: with the one for 64 x 48, this rectangle
    // would fill only a quarter of the viewport's width.
    device_->SetTransform(TransformKind::Projection, PixelProjection(16, 8));
    DrawRect(0, 0, 16, 8, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(8, 4), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(23, 11), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(8, 12), 0xFF000000u);
    EXPECT_EQ(Pixel(7, 4), 0xFF000000u);
}

TEST_F(GpuDevice, BlendingMixesTheTranslucentColourWithTheBackBuffer) {
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
    UseDiffuseOnly();
    device_->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device_->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    DrawRect(0, 0, 8, 8, 0x80FF0000);
    const uint32_t mixed = Pixel(2, 2);
    EXPECT_EQ(mixed >> 24, 0xFFu);  // the back buffer has no alpha channel
    // Alpha 0x80 is 128 / 255, so full red over black gives 255 * 128 / 255 = 128; one step of
    // rounding is allowed.
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(mixed & 0xFFFF, 0u);
}

TEST_F(GpuDevice, ColourWriteMaskKeepsMaskedChannels) {
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
    UseDiffuseOnly();
    device_->SetRenderState(RenderState::ColorWriteEnable, 1 | 4);  // red and blue
    DrawRect(0, 0, 8, 8, 0xFFFFFFFF);
    // White over black leaves green at the cleared 0. Alpha is masked too but reads as 0xFF, as
    // the back buffer stores none.
    EXPECT_EQ(Pixel(1, 1), 0xFFFF00FFu);
}

// Two texels, red then blue, in each format's own layout.
struct FormatCase {
    Format format;
    int bytes;
    // Holds 2 * bytes bytes: the red texel, then the blue one.
    std::vector<uint8_t> texels;
};

// The two-byte entries are little-endian: red in R5G6B5 is 0xF800, stored as 00 F8, and blue in
// A4R4G4B4 is 0xF00F, stored as 0F F0. Each format has to survive the read back unchanged and also
// give pure red and blue when sampled.
TEST_F(GpuDevice, EveryTextureFormatUploadsReadsBackAndSamplesInItsRecordLayout) {
    const FormatCase cases[] = {
        {Format::A8R8G8B8, 4, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF}},
        // The unused bits of the X formats read back set.
        {Format::X8R8G8B8, 4, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF}},
        {Format::A8B8G8R8, 4, {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}},
        {Format::X8B8G8R8, 4, {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}},
        {Format::R8G8B8, 3, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
        {Format::R5G6B5, 2, {0x00, 0xF8, 0x1F, 0x00}},
        {Format::X1R5G5B5, 2, {0x00, 0xFC, 0x1F, 0x80}},
        {Format::A1R5G5B5, 2, {0x00, 0xFC, 0x1F, 0x80}},
        {Format::A4R4G4B4, 2, {0x00, 0xFF, 0x0F, 0xF0}},
    };
    // Takes the texture alone, so the pixels show the texels without the vertex colour.
    device_->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    device_->SetTextureStageState(0, StageState::ColorArg1, TextureArg::Texture);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        ASSERT_TRUE(device_->CheckFormat(c.format, FormatUsage::Texture));
        // Four texels wide so that the three-byte rows are not a multiple of four bytes.
        auto texture = device_->CreateTexture(4, 2, 1, c.format);
        ASSERT_NE(texture, nullptr);
        int pitch = 0;
        auto* bits = static_cast<uint8_t*>(texture->LockLevel(0, &pitch, Lock::Discard));
        ASSERT_NE(bits, nullptr);
        ASSERT_EQ(pitch, 4 * c.bytes);
        // x / 2 picks the texel: columns 0 and 1 are red, 2 and 3 blue, in both rows.
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < 4; ++x)
                std::memcpy(bits + row * pitch + x * c.bytes, &c.texels[(x / 2) * c.bytes], c.bytes);
        texture->UnlockLevel(0);

        bits = static_cast<uint8_t*>(texture->LockLevel(0, &pitch, Lock::ReadOnly));
        ASSERT_NE(bits, nullptr);
        // Compares the last texel of the second row, which is blue, so a wrong pitch or texel size
        // on the way back shows.
        EXPECT_EQ(std::memcmp(bits + pitch + 3 * c.bytes, &c.texels[c.bytes], c.bytes), 0);
        texture->UnlockLevel(0);

        device_->SetTexture(0, texture.get());
        DrawRect(0, 0, 8, 2, 0xFFFFFFFF);
        // Each texel is two pixels wide. Pixels 1 and 6 lie away from the change of colour at x =
        // 4, so even a linear filter would mix only equal texels there.
        EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
        EXPECT_EQ(Pixel(6, 1), 0xFF0000FFu);
        // The texture is released at the end of this pass, so it must not stay bound.
        device_->SetTexture(0, nullptr);
    }
}

// Draws that change only the texture, or whether there is one, each sample what is bound then.
TEST_F(GpuDevice, EachDrawSamplesTheTextureBoundForItOrNoneAfterTheLast) {
    const auto filled = [&](uint32_t colour) {
        auto texture = device_->CreateTexture(4, 4, 1, Format::A8R8G8B8);
        int pitch = 0;
        auto* bits = static_cast<uint32_t*>(texture->LockLevel(0, &pitch, Lock::Discard));
        // Writes the 16 texels in one run, which relies on rows without padding: a pitch of 16
        // bytes.
        for (int i = 0; i < 16; ++i) bits[i] = colour;
        texture->UnlockLevel(0);
        return texture;
    };
    const auto red = filled(0xFFFF0000), blue = filled(0xFF0000FF);
    // Grey, so that a draw that never happened differs from one that sampled black.
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF808080);
    // Stage 0 modulates the texture with the diffuse colour; a stage without a texture reads black.
    Texture* const sequence[] = {nullptr, red.get(), blue.get(), nullptr, red.get()};
    const uint32_t expected[] = {0xFF000000, 0xFFFF0000, 0xFF0000FF, 0xFF000000, 0xFFFF0000};
    for (int i = 0; i < 5; ++i) {
        device_->SetTexture(0, sequence[i]);
        DrawRect(4.0f * i, 0, 4.0f * i + 4, 4, 0xFFFFFFFF);
    }
    // Pixels are read only after all five draws, so no read back comes between two texture
    // changes. Column 4 * i + 1 lies inside the strip of draw i.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Pixel(4 * i + 1, 1), expected[i]) << "draw " << i;
}

// In GL a texture that lacks the levels its mip filter asks for is incomplete and samples as
// black. Here 16 texels shrink to 4 pixels, which would call for level 2 of a texture that has
// only level 0.
TEST_F(GpuDevice, SingleLevelTextureWithMipFilterDoesNotSampleBlack) {
    auto texture = device_->CreateTexture(16, 16, 1, Format::A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    int pitch = 0;
    auto* bits = static_cast<uint32_t*>(texture->LockLevel(0, &pitch, Lock::Discard));
    for (int i = 0; i < 16 * 16; ++i) bits[i] = 0xFFFFFFFF;
    texture->UnlockLevel(0);
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
    device_->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    device_->SetSamplerState(0, SamplerState::MinFilter, Filter::Linear);
    device_->SetSamplerState(0, SamplerState::MipFilter, Filter::Linear);
    device_->SetTexture(0, texture.get());
    DrawRect(0, 0, 4, 4, 0xFFFFFFFF);  // minified four times
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
}

// The colour of a stage 0 operation on the diffuse colour and the texture factor.
struct OperationCase {
    uint32_t op;
    uint8_t red, green, blue;
};

// The arguments are (96, 64, 32) and (32, 64, 128). Modulate gives red 96 * 32 / 255 = 12, and the
// 2x and 4x forms 24 and 48. AddSigned takes off about half the range, so blue is 32 + 128 - 128 =
// 32, and Subtract stops at 0 for blue, 32 - 128.
TEST_F(GpuDevice, EveryColourOperationCombinesItsArguments) {
    const uint32_t diffuse = 0xFF604020, factor = 0xFF204080;
    const OperationCase cases[] = {
        {TextureOp::SelectArg1, 0x60, 0x40, 0x20}, {TextureOp::SelectArg2, 0x20, 0x40, 0x80},
        {TextureOp::Modulate, 12, 16, 16},         {TextureOp::Modulate2x, 24, 32, 32},
        {TextureOp::Modulate4x, 48, 64, 64},       {TextureOp::Add, 0x80, 0x80, 0xA0},
        {TextureOp::AddSigned, 0, 0, 32},          {TextureOp::Subtract, 0x40, 0, 0},
    };
    UseDiffuseOnly();
    device_->SetTextureStageState(0, StageState::ColorArg1, TextureArg::Diffuse);
    // Must follow UseDiffuseOnly, which points the second argument at the diffuse colour.
    device_->SetTextureStageState(0, StageState::ColorArg2, TextureArg::TFactor);
    device_->SetRenderState(RenderState::TextureFactor, factor);
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.op);
        device_->SetTextureStageState(0, StageState::ColorOp, c.op);
        DrawRect(0, 0, 8, 8, diffuse);
        const uint32_t pixel = Pixel(2, 2);
        EXPECT_NEAR(int((pixel >> 16) & 0xFF), c.red, 1);
        EXPECT_NEAR(int((pixel >> 8) & 0xFF), c.green, 1);
        EXPECT_NEAR(int(pixel & 0xFF), c.blue, 1);
    }
}

// The drawn alpha equals the reference, 0x80, so just the comparisons that hold for equal values
// let the rectangle through.
TEST_F(GpuDevice, AlphaTestComparesWithTheReference) {
    const struct {
        uint32_t func;
        bool drawn;
    } cases[] = {{Compare::Never, false},       {Compare::Less, false},    {Compare::Equal, true},
                 {Compare::LessEqual, true},    {Compare::Greater, false}, {Compare::NotEqual, false},
                 {Compare::GreaterEqual, true}, {Compare::Always, true}};
    UseDiffuseOnly();
    device_->SetRenderState(RenderState::AlphaTestEnable, 1);
    device_->SetRenderState(RenderState::AlphaRef, 0x80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.func);
        // Cleared for each case, or the white left by LessEqual would make Greater look drawn.
        device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
        device_->SetRenderState(RenderState::AlphaFunc, c.func);
        DrawRect(0, 0, 8, 8, 0x80FFFFFF);
        EXPECT_EQ(Pixel(2, 2), c.drawn ? 0xFFFFFFFFu : 0xFF000000u);
    }
}

TEST_F(GpuDevice, EachStateCombinationGetsItsProgramOnceOnFirstUse) {
    GLProgramCache programs;
    std::string error;
    ASSERT_TRUE(programs.Initialise(&error)) << error;
    PipelineKey textured, plain;
    // An operation with its two arguments comes twice, then a flag that is true for the key that
    // reads a texture and false for the plain one.
    textured.stages[0] = {TextureOp::Modulate,
                          TextureArg::Texture,
                          TextureArg::Diffuse,
                          TextureOp::Modulate,
                          TextureArg::Texture,
                          TextureArg::Diffuse,
                          true};
    plain.stages[0] = {TextureOp::SelectArg1,
                       TextureArg::Diffuse,
                       TextureArg::Current,
                       TextureOp::SelectArg1,
                       TextureArg::Diffuse,
                       TextureArg::Current,
                       false};
    EXPECT_EQ(programs.Size(), 0u);
    GLProgram* first = programs.Find(textured, &error);
    ASSERT_NE(first, nullptr) << error;
    // The same key gives the same pointer and leaves the size at 1, so nothing was built a second
    // time.
    EXPECT_EQ(programs.Find(textured, &error), first);
    EXPECT_EQ(programs.Size(), 1u);
    GLProgram* second = programs.Find(plain, &error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_NE(second, first);
    EXPECT_EQ(programs.Size(), 2u);
    // A blend that reads the second colour has a program that writes it.
    PipelineKey weighed = textured;
    // The only difference from the textured key, so a cache that ignored this field would hand
    // back the first program.
    weighed.secondColour = true;
    GLProgram* third = programs.Find(weighed, &error);
    ASSERT_NE(third, nullptr) << error;
    EXPECT_NE(third, first);
    EXPECT_EQ(programs.Size(), 3u);
}

// Follows one level through three states: never written, it reads as zeros; filled with 0xFF, a
// plain lock shows those bytes; a discarding lock then gives zeros again instead of the old
// contents.
TEST_F(GpuDevice, DiscardingLockReadsNothingBack) {
    auto texture = device_->CreateTexture(4, 4, 1, Format::A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    int pitch = 0;
    auto* bits = static_cast<uint8_t*>(texture->LockLevel(0, &pitch, Lock::ReadOnly));
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + pitch * 4),
              std::vector<uint8_t>(pitch * 4, 0));  // never written
    texture->UnlockLevel(0);
    bits = static_cast<uint8_t*>(texture->LockLevel(0, &pitch, 0));
    std::memset(bits, 0xFF, static_cast<size_t>(pitch) * 4);
    texture->UnlockLevel(0);
    bits = static_cast<uint8_t*>(texture->LockLevel(0, &pitch, 0));
    EXPECT_EQ(bits[5], 0xFF);  // a lock without flags hands out the old contents
    texture->UnlockLevel(0);

    bits = static_cast<uint8_t*>(texture->LockLevel(0, &pitch, Lock::Discard));
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + pitch * 4), std::vector<uint8_t>(pitch * 4, 0));
    texture->UnlockLevel(0);
}

TEST_F(GpuDevice, ARectangleLockSendsOnlyItsRectangle) {
    constexpr int kTextureWidth = 8, kTextureHeight = 4;
    auto texture = device_->CreateTexture(kTextureWidth, kTextureHeight, 1, Format::A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    const auto wholeLevel = [&] {
        int pitch = 0;
        const auto* bits = static_cast<const uint32_t*>(texture->LockLevel(0, &pitch, Lock::ReadOnly));
        // Takes the level as one run of 8 * 4 texels, which needs rows without padding.
        std::vector<uint32_t> texels(bits, bits + kTextureWidth * kTextureHeight);
        texture->UnlockLevel(0);
        return texels;
    };
    const auto fill = [](uint32_t* bits, int pitch, int width, int height, uint32_t texel) {
        // The pitch is that of the locked rectangle, not of the level: 12 bytes for a width of 3,
        // where a whole row has 32.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bits[y * pitch / 4 + x] = texel;
    };
    // A model of the level kept beside the texture: each write is repeated here through expect,
    // and the whole level is compared after it.
    std::vector<uint32_t> expected(kTextureWidth * kTextureHeight, 0);
    const auto expect = [&](const Rect& rect, uint32_t texel) {
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) expected[y * kTextureWidth + x] = texel;
    };

    // The first rectangle written to a level: the rest of the level reads back as zeros.
    int pitch = 0;
    // Covers columns 2 to 4 of rows 1 and 2.
    auto* bits = static_cast<uint32_t*>(texture->LockRect(0, {2, 1, 3, 2}, &pitch, Lock::Discard));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(pitch, 3 * 4);
    fill(bits, pitch, 3, 2, 0xFF112233);
    texture->UnlockLevel(0);
    expect({2, 1, 3, 2}, 0xFF112233);
    EXPECT_EQ(wholeLevel(), expected);

    // An overlapping rectangle locks with the pixels it covers, and its unlock changes only it.
    bits = static_cast<uint32_t*>(texture->LockRect(0, {4, 0, 4, 2}, &pitch, 0));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[pitch / 4], 0xFF112233u);
    fill(bits, pitch, 4, 2, 0xFF445566);
    texture->UnlockLevel(0);
    expect({4, 0, 4, 2}, 0xFF445566);
    EXPECT_EQ(wholeLevel(), expected);

    // In turn: 6 + 3 passes the width of 8, x is negative, 3 + 2 passes the height of 4, and the
    // width is zero. A rectangle outside is refused with null, not clipped.
    for (const Rect& outside : {Rect{6, 0, 3, 1}, Rect{-1, 0, 1, 1}, Rect{0, 3, 1, 2}, Rect{0, 0, 0, 1}})
        EXPECT_EQ(texture->LockRect(0, outside, &pitch, 0), nullptr);
    // The texture has a single level, so level 1 does not exist.
    EXPECT_EQ(texture->LockRect(1, {0, 0, 1, 1}, &pitch, 0), nullptr);
}

TEST_F(GpuDevice, TextureRequestsOutsideTheLimitsAreRefused) {
    EXPECT_EQ(device_->CreateTexture(0, 16, 1, Format::A8R8G8B8), nullptr);
    EXPECT_EQ(device_->CreateTexture(16, 16, 0, Format::A8R8G8B8), nullptr);
    // Taken from the device's own limit, so the request is too wide on any driver.
    const int tooWide = device_->GetCapabilities().maxTextureWidth * 2;
    EXPECT_EQ(device_->CreateTexture(tooWide, 16, 1, Format::A8R8G8B8), nullptr);
    EXPECT_EQ(device_->CreateTexture(16, 16, 1, Format::Unknown), nullptr);
}

// The answers depend on the order of calls: the loss is reported first, and after the failed
// Present the device says it is ready for a reset. Only a successful Reset brings Ok back.
TEST_F(GpuDevice, ForcedLossIsReportedUntilAResetWithEveryBufferReleased) {
    device_->ForceDeviceLoss();
    EXPECT_EQ(device_->TestCooperativeLevel(), Result::DeviceLost);
    EXPECT_EQ(device_->Present(), Result::DeviceLost);
    EXPECT_EQ(device_->TestCooperativeLevel(), Result::DeviceNotReset);
    EXPECT_EQ(device_->Reset({window_.Get(), 32, 16, true}), Result::InvalidCall);  // a buffer still lives
    // Unbound before it is released, so the device keeps no pointer to a buffer that is gone.
    // DrawRect cannot be used after this, as the fixture's buffer is null.
    device_->SetStreamSource(nullptr, 0);
    vertices_.reset();
    ASSERT_EQ(device_->Reset({window_.Get(), 32, 16, true}), Result::Ok);
    EXPECT_EQ(device_->TestCooperativeLevel(), Result::Ok);
    EXPECT_EQ(device_->BackBufferWidth(), 32);
    EXPECT_EQ(device_->BackBufferHeight(), 16);
    device_->Clear({0, 0, 32, 16}, 0xFF123456);
    std::vector<uint8_t> pixels;
    // The pitch may be left out by passing null.
    ASSERT_EQ(device_->ReadBackBuffer(pixels, nullptr), Result::Ok);
    EXPECT_EQ(pixels.size(), size_t(32 * 16 * 4));
    EXPECT_EQ(device_->Present(), Result::Ok);
}

TEST_F(GpuDevice, IndexedDrawUsesTheBaseVertex) {
    device_->Clear({0, 0, kWidth, kHeight}, 0xFF000000);
    UseDiffuseOnly();
    auto indices = device_->CreateIndexBuffer(12, false);
    ASSERT_NE(indices, nullptr);
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    // Locked with a length of 0, which has to give the whole buffer, as all 12 bytes are copied
    // through the pointer.
    std::memcpy(indices->Lock(0, 0, 0), quad, sizeof quad);
    indices->Unlock();
    // The first four corners are all zero: if the base vertex were ignored, the triangles would
    // collapse to a point and draw nothing.
    const Vertex corners[8] = {{},
                               {},
                               {},
                               {},
                               {4, 4, 0, 0xFFFF0000, 0, 0, 0, 0, 0},
                               {12, 4, 0, 0xFFFF0000, 0, 0, 0, 0, 0},
                               {4, 12, 0, 0xFFFF0000, 0, 0, 0, 0, 0},
                               {12, 12, 0, 0xFFFF0000, 0, 0, 0, 0, 0}};
    std::memcpy(vertices_->Lock(0, sizeof corners, 0), corners, sizeof corners);
    vertices_->Unlock();
    device_->SetIndices(indices.get());
    // Base vertex 4 turns indices 0 to 3 into corners 4 to 7, the red square from (4, 4) to (12,
    // 12).
    ASSERT_EQ(device_->DrawIndexedPrimitive(Primitive::TriangleList, 4, 0, 4, 0, 2), Result::Ok);
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(Pixel(3, 5), 0xFF000000u);
    // Two triangles from index 4 on need indices 4 to 9, but the buffer holds six, so the draw is
    // refused.
    EXPECT_EQ(device_->DrawIndexedPrimitive(Primitive::TriangleList, 4, 0, 4, 4, 2), Result::InvalidCall);
    // The index buffer is a local of this test and goes before the device does.
    device_->SetIndices(nullptr);
}

TEST(FramePacer, SleepsToTheNextSixtiethOfASecond) {
    int64_t now = 1000000;
    std::vector<int64_t> sleeps;
    // Sleeping moves the simulated clock by exactly the time asked for, so the test takes no real
    // time and its results are exact.
    FramePacer pacer([&] { return now; }, [&](int64_t us) { sleeps.push_back(us), now += us; });
    pacer.WaitForNextFrame();  // the first frame starts the sequence
    now += 5000;
    pacer.WaitForNextFrame();
    now += 20000;  // a late frame does not sleep
    pacer.WaitForNextFrame();
    // A sixtieth of a second is just under 16,667 microseconds, so this frame already fills its
    // period and adds no sleep.
    now += 16667;
    pacer.WaitForNextFrame();
    // One sleep in four waits: the second frame used 5,000 microseconds and waits for the rest of
    // its period.
    EXPECT_EQ(sleeps, (std::vector<int64_t>{FramePacer::kFramePeriod - 5000}));
}

}  // namespace

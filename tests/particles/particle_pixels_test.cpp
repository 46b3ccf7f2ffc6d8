// Particles on the offscreen OpenGL context: the sample effect driven through our kit and its
// graphics device, read back from the back buffer, also after the renderer restarts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/media/particles/pyro_bitmap_texture.h"
#include "engine/media/particles/pyro_device.h"
#include "engine/media/particles/pyro_host.h"
#include "engine/media/particles/pyro_texture.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "tests/particles/kit_support.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

namespace {

using namespace PyroParticles;
using namespace PyroParticles::PyroGraphics;

struct Area {
    int x1, y1, x2, y2;  // logical pixels, x2 and y2 outside
};

class ParticlePixels : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
        library_.reset(CreateParticleLibrary(kPyroVersion, kOptionCopyingBuffers, grMakePyroHost()));
        ASSERT_EQ(library_->Init(&device_, 0), kResultOk);
    }
    void TearDown() override {
        library_.reset();
        grDone(false);
    }

    // Draws one frame over black and reads the back buffer.
    template <class Draw>
    void Frame(Draw draw) {
        test::DrawFrameOverBlack(backBuffer_, draw);
    }
    // The back buffer's pixel (0x00RRGGBB) under a logical point.
    uint32_t Pixel(int x, int y) const {
        const sViewportMapping& m = *grGetViewportMapping();
        const int px = m.xOffset + static_cast<int>(x * m.xScale),
                  py = m.yOffset + static_cast<int>(y * m.yScale);
        return backBuffer_.Rgb(px, py);
    }
    // Points of the area, every second one each way, whose colour passes the test.
    template <class Test>
    int Count(const Area& area, Test test) const {
        int count = 0;
        for (int y = area.y1; y < area.y2; y += 2)
            for (int x = area.x1; x < area.x2; x += 2) count += test(Pixel(x, y)) ? 1 : 0;
        return count;
    }
    static bool Lit(uint32_t colour) { return colour != 0; }
    static bool Spark(uint32_t colour) { return (colour >> 16 & 0xFF) > 160 && (colour >> 8 & 0xFF) > 60; }

    // The sample effect after one second at (512, 500): smoke and sparks rise from the point,
    // nothing reaches far from it.
    void ExpectSparksAroundTheirPoint(test::RunningEffect& sparks) {
        Frame([&] { sparks.Render(); });
        const Area around{362, 380, 662, 540};
        EXPECT_GT(Count(around, Lit), 200);
        EXPECT_GT(Count({412, 400, 612, 500}, Spark), 10);  // bright sparks above the point
        for (const Area& far : {Area{0, 0, 1024, 300}, Area{0, 600, 1024, 768}, Area{0, 300, 300, 600},
                                Area{724, 300, 1024, 600}})
            EXPECT_EQ(Count(far, Lit), 0) << far.x1 << "," << far.y1;
    }

    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
    test::EffectFolder folder_;
    CPyroGraphics device_;
    std::unique_ptr<IPyroParticleLibrary> library_;
};

TEST_F(ParticlePixels, KitQuadShowsExactlyItsBitmapBesideItsAtlasNeighbours) {
    // A 32 x 32 bitmap of four coloured quarters, placed beside a white one in the same atlas.
    std::vector<uint32_t> quarters(32 * 32), white(32 * 32, 0xFFFFFFFF);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            quarters[y * 32 + x] =
                y < 16 ? (x < 16 ? 0xFF0000FF : 0xFF00FF00) : (x < 16 ? 0xFFFF0000 : 0xFF00FFFF);
    std::unique_ptr<ITexture> textures[2];
    const std::vector<uint32_t>* sources[2] = {&white, &quarters};
    for (int i = 0; i < 2; ++i) {
        CBitmap* bitmap = nullptr;
        ITexture* texture = nullptr;
        device_.CreateBitmap(&bitmap, sources[i]->data(), 32, 32, kBitmapRgba);
        ASSERT_EQ(device_.CreateTexture(&texture, bitmap, 0), kResultOk);
        delete bitmap;
        textures[i].reset(texture);
    }
    IVertexBuffer2* buffer = nullptr;
    ASSERT_EQ(device_.CreateVertexBuffer2(&buffer, kBufferVertices, kVertexBytes, 0), kResultOk);
    const Vertex quad[4] = {{100, 100, 0, ~0u, 0, 0},
                            {228, 100, 0, ~0u, 1, 0},
                            {228, 228, 0, ~0u, 1, 1},
                            {100, 228, 0, ~0u, 0, 1}};
    ASSERT_EQ(buffer->Write(quad, 0, kQuadBytes, 0), kResultOk);
    Frame([&] {
        device_.SetTexture(0, textures[1].get());
        device_.RenderQuads2(buffer, 0, 1, 0);
    });
    buffer->Release();
    // Four times magnified: the quarters fill their corners up to the quad's very edges.
    const struct {
        int x, y;
        uint32_t colour;
    } expected[] = {{101, 101, 0xFF0000}, {226, 101, 0x00FF00}, {101, 226, 0x0000FF}, {226, 226, 0xFFFF00},
                    {140, 140, 0xFF0000}, {190, 190, 0xFFFF00}, {99, 150, 0},         {229, 150, 0}};
    for (const auto& e : expected) EXPECT_EQ(Pixel(e.x, e.y), e.colour) << e.x << "," << e.y;
}

TEST_F(ParticlePixels, SampleSparksLightTheirRegionAgainAfterTheRendererRestartsFullScreen) {
    test::RunningEffect sparks(*library_, "res/fx/sparks.pyro");
    ASSERT_EQ(sparks.emitters.size(), 2u);
    float clock = 0;
    sparks.Run(512, 500, 50, 0.02f, &clock);
    ExpectSparksAroundTheirPoint(sparks);
    ASSERT_EQ(gPyroTextureList.size(), 1u);
    gPyroTextureList[0]->ReleaseTexture();  // the cache cannot drop a particle atlas
    ExpectSparksAroundTheirPoint(sparks);

    // Into full screen and back: each restart drops every texture; the particle sprites place
    // their bitmaps again from their copies when they are next drawn.
    for (const int fullscreen : {1, 0}) {
        ASSERT_EQ(grInit(1024, 768, 32, fullscreen, 1, window_.Get()), 0);
        EXPECT_TRUE(gPyroTextureList.empty());
        ExpectSparksAroundTheirPoint(sparks);
        EXPECT_EQ(gPyroTextureList.size(), 1u);
    }
}

}  // namespace

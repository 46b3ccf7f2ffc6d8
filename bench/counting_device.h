#pragma once
// A graphics device that hands every call to the real one (the OpenGL device) and tallies what a
// frame asks of it: draw calls, the textures drawn with and how often the bound one changes, and
// the fragments, the back-buffer pixels its triangles cover inside the viewport. It can also keep
// the frame's scene, every draw's texture and triangles in back-buffer pixels, for a bare
// program to draw the same scene.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/gpu/device.h"

namespace bench {

// What one frame (from BeginScene to Present) asked for.
struct FrameTally {
    int drawCalls = 0;
    int textures = 0;        // distinct textures of stage 0 drawn with
    int textureChanges = 0;  // draws whose stage-0 texture differs from the previous draw's
    double fragments = 0;
};

// A texture's level 0 as bytes red, green, blue, alpha, rows top to bottom.
struct SceneTexture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

struct SceneVertex {
    float x, y;  // back-buffer pixels, top-left origin
    float u, v;
    uint32_t colour;  // 0xAARRGGBB
    float u2;         // the second coordinate set's u, which Blend::InvSrcColor2 reads
};

// One draw: its texture (an index into Scene::textures, -1 for none), its blend factors (the
// device's codes; 0 when blending is off) and its triangles, three vertices each.
struct SceneDraw {
    int texture = -1;
    uint32_t sourceBlend = 0, destinationBlend = 0;
    std::vector<SceneVertex> triangles;
};

struct Scene {
    int width = 0, height = 0;
    std::vector<SceneTexture> textures;
    std::vector<SceneDraw> draws;

    // A file of the scene, for a program of another process; false when it cannot be written.
    bool Write(const std::string& path) const;
    // False when the file is missing or not a whole scene.
    bool Read(const std::string& path);
};

// The scenes of consecutive frames, each texture kept once for as long as its pixels stay the
// same.
struct SceneSeries {
    int width = 0, height = 0;
    std::vector<SceneTexture> textures;
    std::vector<std::vector<SceneDraw>> frames;

    bool Write(const std::string& path) const;
    bool Read(const std::string& path);
};

class CountingDevice final : public platform::gpu::Device {
public:
    explicit CountingDevice(std::unique_ptr<platform::gpu::Device> inner);
    ~CountingDevice() override;

    // The last presented frame's tally, of a frame drawn while counting was on.
    const FrameTally& LastFrame() const { return last_; }
    // Counting costs the main thread time of its own: frames that are timed are drawn without.
    void SetCounting(bool on) { counting_ = on; }
    // Keeps the scene of the next presented frame.
    void KeepNextScene() { keepScene_ = true; }
    // The kept scene; empty until a kept frame was presented.
    const Scene& KeptScene() const { return kept_; }
    // Keeps the scenes of the next presented frames, up to `frames` of them, into the series.
    void KeepScenes(int frames) { seriesLeft_ = frames; }
    const SceneSeries& KeptSeries() const { return series_; }

    platform::gpu::Capabilities GetCapabilities() const override { return inner_->GetCapabilities(); }
    bool CheckFormat(platform::gpu::Format format, platform::gpu::FormatUsage usage) const override {
        return inner_->CheckFormat(format, usage);
    }
    platform::gpu::DisplayMode GetDisplayMode() const override { return inner_->GetDisplayMode(); }
    int BackBufferWidth() const override { return inner_->BackBufferWidth(); }
    int BackBufferHeight() const override { return inner_->BackBufferHeight(); }
    platform::gpu::Format BackBufferFormat() const override { return inner_->BackBufferFormat(); }
    platform::gpu::Result TestCooperativeLevel() override { return inner_->TestCooperativeLevel(); }
    platform::gpu::Result Reset(const platform::gpu::PresentParameters& parameters) override;
    platform::gpu::Result BeginScene() override;
    platform::gpu::Result EndScene() override { return inner_->EndScene(); }
    platform::gpu::Result Clear(const platform::gpu::Rect& rect, uint32_t colour) override {
        return inner_->Clear(rect, colour);
    }
    platform::gpu::Result SetViewport(const platform::gpu::Viewport& viewport) override;
    platform::gpu::Result SetTransform(platform::gpu::TransformKind kind,
                                       const platform::gpu::Matrix& matrix) override;
    platform::gpu::Result SetRenderState(platform::gpu::RenderState state, uint32_t value) override;
    platform::gpu::Result SetTextureStageState(int stage, platform::gpu::StageState state,
                                               uint32_t value) override {
        return inner_->SetTextureStageState(stage, state, value);
    }
    platform::gpu::Result SetSamplerState(int stage, platform::gpu::SamplerState state,
                                          uint32_t value) override {
        return inner_->SetSamplerState(stage, state, value);
    }
    platform::gpu::Result SetTexture(int stage, platform::gpu::Texture* texture) override;
    platform::gpu::Result SetVertexFormat(uint32_t format) override {
        return inner_->SetVertexFormat(format);
    }
    platform::gpu::Result SetStreamSource(platform::gpu::Buffer* vertices, int stride) override;
    platform::gpu::Result SetIndices(platform::gpu::Buffer* indices) override;
    platform::gpu::Result DrawPrimitive(platform::gpu::Primitive type, int startVertex,
                                        int primitiveCount) override;
    platform::gpu::Result DrawIndexedPrimitive(platform::gpu::Primitive type, int baseVertex, int minIndex,
                                               int vertexCount, int startIndex, int primitiveCount) override;
    std::unique_ptr<platform::gpu::Texture> CreateTexture(int width, int height, int levels,
                                                          platform::gpu::Format format) override;
    std::unique_ptr<platform::gpu::Buffer> CreateVertexBuffer(int bytes, bool dynamic) override;
    std::unique_ptr<platform::gpu::Buffer> CreateIndexBuffer(int bytes, bool dynamic) override;
    platform::gpu::Result Present() override;
    platform::gpu::Result ReadBackBuffer(std::vector<uint8_t>& pixels, int* pitch) override {
        return inner_->ReadBackBuffer(pixels, pitch);
    }
    void ForceDeviceLoss() override { inner_->ForceDeviceLoss(); }

private:
    class ShadowBuffer;
    class ShadowTexture;

    // Tallies a draw of the given vertex indices (into the bound vertex buffer), as triangles.
    void tally(const std::vector<int>& triangleVertices);
    // Back-buffer pixels of a vertex of the bound buffer.
    SceneVertex place(int vertex) const;

    std::unique_ptr<platform::gpu::Device> inner_;
    ShadowBuffer* vertices_ = nullptr;
    ShadowBuffer* indices_ = nullptr;
    ShadowTexture* texture_ = nullptr;
    const ShadowTexture* lastDrawn_ = nullptr;
    std::set<const ShadowTexture*> drawnWith_;
    platform::gpu::Matrix world_{}, projection_{};
    platform::gpu::Viewport viewport_;
    uint32_t blendEnabled_ = 0, sourceBlend_ = 0, destinationBlend_ = 0;
    FrameTally frame_, last_;
    bool counting_ = true;
    bool keepScene_ = false, keeping_ = false;
    Scene scene_, kept_;
    std::vector<const ShadowTexture*> sceneTextures_;
    int seriesLeft_ = 0;
    bool inSeries_ = false;  // the frame drawn goes into the series
    SceneSeries series_;
    // The series' textures by texture and the version of its pixels.
    std::vector<std::pair<std::pair<const ShadowTexture*, int>, int>> seriesTextures_;
};

// Makes the renderer's devices counting devices over OpenGL ones from now on; the current one
// is found through CurrentCountingDevice.
void UseCountingDevices();
// The renderer's device, when it is a counting device; else null.
CountingDevice* CurrentCountingDevice();

}  // namespace bench

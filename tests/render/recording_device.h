/*
 * Lets a test run the renderer without a GPU and then look at what it asked for. Draws, render
 * states and buffer locks are stored with their arguments, while most other commands leave just
 * their name in one list, so the order between the lists is not kept. Buffers are plain memory
 * that report their locks and their lifetime back to the device through borrowed pointers. That
 * lifetime count decides whether a reset is accepted. AttachRecordingDevice hands the device to
 * the renderer and returns a plain pointer through which the test reads the records.
 */
#pragma once
// A graphics device that draws nothing and records what the renderer asks of it.
#include <string>
#include <vector>

#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/render/vbo.h"
#include "engine/platform/gpu/device.h"

namespace test {

// Shared by both kinds of draw: a plain draw stores a vertexCount of 0, an indexed one puts its
// base vertex in firstVertex, and its two unnamed int arguments are not kept.
struct DrawCall {
    bool indexed;
    platform::gpu::Primitive type;
    int firstVertex;  // start vertex, or the base vertex of an indexed draw
    int vertexCount;  // of an indexed draw
    int primitiveCount;
    platform::gpu::Buffer* indices;
};

// Written for granted locks alone; offset and size are in bytes.
struct BufferLock {
    int offset, size;
    uint32_t flags;
};

class RecordingBuffer final : public platform::gpu::Buffer {
public:
    // The storage starts zero-filled. The list and the counter are borrowed, so whoever owns them
    // must outlive the buffer: the destructor still writes to the counter.
    RecordingBuffer(int bytes, std::vector<BufferLock>* locks, int* live)
        : data_(bytes), locks_(locks), live_(live) {
        ++*live_;
    }
    ~RecordingBuffer() override { --*live_; }
    int Size() const override { return static_cast<int>(data_.size()); }
    void* Lock(int offset, int size, uint32_t flags) override {
        // A second lock before Unlock, or a range past the end, gets null and leaves no record. In
        // a buffer of 64 bytes, offset 48 with size 16 ends exactly at 64 and is granted; size 17
        // is refused.
        if (locked_ || offset + size > Size()) return nullptr;
        locks_->push_back({offset, size, flags});
        locked_ = true;
        // The vector is not resized after construction, so this pointer stays good and Data()
        // shows what was written through it.
        return data_.data() + offset;
    }
    void Unlock() override { locked_ = false; }
    bool IsLocked() const override { return locked_; }
    const uint8_t* Data() const { return data_.data(); }

private:
    std::vector<uint8_t> data_;
    bool locked_ = false;
    std::vector<BufferLock>* locks_;
    int* live_;
};

class RecordingDevice final : public platform::gpu::Device {
public:
    std::vector<DrawCall> draws;
    std::vector<std::pair<platform::gpu::RenderState, uint32_t>> renderStates;
    // Filled by record() in call order. Resets, queries and the creation of resources do not
    // appear here.
    std::vector<std::string> calls;  // every other call by name
    std::vector<BufferLock> vertexLocks;
    // In creation order and not owned: the caller of CreateVertexBuffer holds each buffer, and an
    // entry stays here after its buffer is gone. Follow a pointer only while the renderer still
    // keeps that buffer.
    std::vector<RecordingBuffer*> vertexBuffers;
    // Counts vertex and index buffers together.
    int liveBuffers = 0;
    // A test may set this to choose what TestCooperativeLevel answers; ForceDeviceLoss and a
    // successful Reset change it too.
    platform::gpu::Result cooperativeLevel = platform::gpu::Result::Ok;
    int resets = 0;

    platform::gpu::Capabilities capabilities{4096, 4096, true, true, true};

    platform::gpu::Capabilities GetCapabilities() const override { return capabilities; }
    bool CheckFormat(platform::gpu::Format, platform::gpu::FormatUsage) const override { return true; }
    platform::gpu::DisplayMode GetDisplayMode() const override {
        return {1366, 768, 60, platform::gpu::Format::X8R8G8B8};
    }
    int BackBufferWidth() const override { return 1024; }
    int BackBufferHeight() const override { return 768; }
    platform::gpu::Format BackBufferFormat() const override { return platform::gpu::Format::X8R8G8B8; }
    platform::gpu::Result TestCooperativeLevel() override { return cooperativeLevel; }
    platform::gpu::Result Reset(const platform::gpu::PresentParameters&) override {
        // The renderer has to release its buffers before a reset. A refused reset changes neither
        // the counter nor the cooperative level, so a lost device stays lost.
        if (liveBuffers > 0) return platform::gpu::Result::InvalidCall;
        ++resets;
        cooperativeLevel = platform::gpu::Result::Ok;
        return platform::gpu::Result::Ok;
    }
    platform::gpu::Result BeginScene() override { return record("BeginScene"); }
    platform::gpu::Result EndScene() override { return record("EndScene"); }
    platform::gpu::Result Clear(const platform::gpu::Rect&, uint32_t) override { return record("Clear"); }
    platform::gpu::Result SetViewport(const platform::gpu::Viewport&) override {
        return record("SetViewport");
    }
    platform::gpu::Result SetTransform(platform::gpu::TransformKind, const platform::gpu::Matrix&) override {
        return record("SetTransform");
    }
    platform::gpu::Result SetRenderState(platform::gpu::RenderState state, uint32_t value) override {
        renderStates.emplace_back(state, value);
        return platform::gpu::Result::Ok;
    }
    platform::gpu::Result SetTextureStageState(int, platform::gpu::StageState, uint32_t) override {
        return record("SetTextureStageState");
    }
    platform::gpu::Result SetSamplerState(int, platform::gpu::SamplerState, uint32_t) override {
        return record("SetSamplerState");
    }
    platform::gpu::Result SetTexture(int, platform::gpu::Texture*) override { return record("SetTexture"); }
    platform::gpu::Result SetVertexFormat(uint32_t) override { return record("SetVertexFormat"); }
    platform::gpu::Result SetStreamSource(platform::gpu::Buffer*, int) override {
        return record("SetStreamSource");
    }
    platform::gpu::Result SetIndices(platform::gpu::Buffer*) override { return record("SetIndices"); }
    platform::gpu::Result DrawPrimitive(platform::gpu::Primitive type, int start, int count) override {
        draws.push_back({false, type, start, 0, count, nullptr});
        return platform::gpu::Result::Ok;
    }
    platform::gpu::Result DrawIndexedPrimitive(platform::gpu::Primitive type, int base, int, int vertices,
                                               int, int count) override {
        draws.push_back({true, type, base, vertices, count, nullptr});
        return platform::gpu::Result::Ok;
    }
    std::unique_ptr<platform::gpu::Texture> CreateTexture(int, int, int, platform::gpu::Format) override {
        return nullptr;
    }
    std::unique_ptr<platform::gpu::Buffer> CreateVertexBuffer(int bytes, bool) override {
        auto buffer = std::make_unique<RecordingBuffer>(bytes, &vertexLocks, &liveBuffers);
        vertexBuffers.push_back(buffer.get());
        return buffer;
    }
    std::unique_ptr<platform::gpu::Buffer> CreateIndexBuffer(int bytes, bool) override {
        // Index locks go to a list of their own, so that vertexLocks can be checked without them.
        return std::make_unique<RecordingBuffer>(bytes, &indexLocks_, &liveBuffers);
    }
    platform::gpu::Result Present() override { return record("Present"); }
    platform::gpu::Result ReadBackBuffer(std::vector<uint8_t>&, int*) override {
        return platform::gpu::Result::InvalidCall;
    }
    void ForceDeviceLoss() override { cooperativeLevel = platform::gpu::Result::DeviceLost; }

    // Starts a fresh stretch of recording. The buffers, their count, the resets and the
    // cooperative level stay, since they describe the device and not the calls of one stretch.
    void ClearRecords() {
        draws.clear();
        renderStates.clear();
        calls.clear();
        vertexLocks.clear();
    }

private:
    platform::gpu::Result record(const char* name) {
        calls.emplace_back(name);
        return platform::gpu::Result::Ok;
    }
    std::vector<BufferLock> indexLocks_;
};

// Makes a recording device the renderer's, with a batcher, over a 1024 x 768 window mapped one to
// one; the renderer owns it (grDone ends it). Then a frame may begin.
inline RecordingDevice* AttachRecordingDevice() {
    auto device = std::make_unique<RecordingDevice>();
    // Taken before the move empties the owner; it is valid for as long as the renderer keeps the
    // device.
    RecordingDevice* recording = device.get();
    grAttachDevice(std::move(device), {nullptr, 1024, 768, true});
    grState().batcher = std::make_unique<QZEngine::Graph::sVBO>();
    // The window size comes before the mapping because the mapping is worked out from it. Equal
    // sizes give scale 1 and no offsets, so logical coordinates are back-buffer pixels.
    grSetWindowSize(1024, 768, 1.0f);
    ApplyViewportMapping(1024, 768);
    grRestoreDeviceObjects(false);
    return recording;
}

}  // namespace test

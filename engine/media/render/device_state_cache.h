#pragma once
// Shadow copies of the device's states: a state reaches the device only when it differs from
// its copy, and each state sent is counted in the renderer's statistics.
#include "engine/media/render/draw_state.h"
#include "engine/platform/gpu/device.h"

class sDeviceStateCache {
public:
    static sDeviceStateCache& Instance();

    void SetRenderState(platform::gpu::RenderState state, uint32_t value);
    void SetStageState(int stage, platform::gpu::StageState state, uint32_t value);
    void SetSamplerState(int stage, platform::gpu::SamplerState state, uint32_t value);
    void SetTexture(int stage, platform::gpu::Texture* texture);
    void SetVertexFormat(uint32_t format);
    void SetStreamSource(platform::gpu::Buffer* buffer, int stride);
    void SetIndices(platform::gpu::Buffer* buffer);

    // A texture or buffer about to be destroyed stops being the cached one, so that another
    // object at the same address is still sent.
    void Forget(const void* resource);
    // Every copy becomes a value no state has, so the next value of each reaches the device.
    void Invalidate();

    sDrawState lastApplied;

private:
    static constexpr uint32_t kUnknown = 0xEFEFEFEF;
    uint32_t renderStates_[static_cast<int>(platform::gpu::RenderState::Count)];
    uint32_t stageStates_[platform::gpu::kStageCount][static_cast<int>(platform::gpu::StageState::Count)];
    uint32_t samplerStates_[platform::gpu::kStageCount][static_cast<int>(platform::gpu::SamplerState::Count)];
    platform::gpu::Texture* textures_[platform::gpu::kStageCount] = {};
    uint32_t vertexFormat_ = 0;
    platform::gpu::Buffer* stream_ = nullptr;
    platform::gpu::Buffer* indices_ = nullptr;

    sDeviceStateCache();
};

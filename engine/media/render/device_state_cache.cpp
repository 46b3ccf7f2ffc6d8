/*
 * Each setter compares the requested value with its shadow copy, returns at once when they agree,
 * and otherwise stores the value and passes it to the device. The copies and counters change even
 * while there is no device, so Invalidate has to run before drawing on a device that missed those
 * calls. Forget has to run before a cached texture or buffer is destroyed. The stream and index
 * buffers are filtered in the same way but not counted.
 */
#include "engine/media/render/device_state_cache.h"

#include "engine/media/render/backend.h"

using namespace platform::gpu;

sDeviceStateCache& sDeviceStateCache::Instance() {
    static sDeviceStateCache cache;
    return cache;
}

// The state arrays have no initial values in the class, so they must be filled here before a
// setter compares against them.
sDeviceStateCache::sDeviceStateCache() {
    Invalidate();
    // Before the first frame the last applied state is the default one with no blending.
    lastApplied.blend = kBlendNone;
}

void sDeviceStateCache::Invalidate() {
    for (uint32_t& value : renderStates_) value = kUnknown;
    for (auto& stage : stageStates_)
        for (uint32_t& value : stage) value = kUnknown;
    for (auto& stage : samplerStates_)
        for (uint32_t& value : stage) value = kUnknown;
    textures_[0] = textures_[1] = nullptr;
    vertexFormat_ = 0;
    stream_ = nullptr;
    indices_ = nullptr;
}

// Only addresses are compared and nothing is read through the pointer, so one function serves
// textures and buffers alike. A resource that is not cached changes nothing.
void sDeviceStateCache::Forget(const void* resource) {
    for (Texture*& texture : textures_)
        if (texture == resource) texture = nullptr;
    if (stream_ == resource) stream_ = nullptr;
    if (indices_ == resource) indices_ = nullptr;
}

// The enum value is the array index, so it must lie below RenderState::Count.
void sDeviceStateCache::SetRenderState(RenderState state, uint32_t value) {
    uint32_t& cached = renderStates_[static_cast<int>(state)];
    if (cached == value) return;
    cached = value;
    if (Device* device = grGetDevice()) grCheck(device->SetRenderState(state, value));
    ++grGetStats().renderStateChanges;
}

// Neither the stage nor the state is checked: the stage must be below kStageCount.
void sDeviceStateCache::SetStageState(int stage, StageState state, uint32_t value) {
    uint32_t& cached = stageStates_[stage][static_cast<int>(state)];
    if (cached == value) return;
    cached = value;
    if (Device* device = grGetDevice()) grCheck(device->SetTextureStageState(stage, state, value));
    ++grGetStats().stageStateChanges;
}

void sDeviceStateCache::SetSamplerState(int stage, SamplerState state, uint32_t value) {
    uint32_t& cached = samplerStates_[stage][static_cast<int>(state)];
    if (cached == value) return;
    cached = value;
    if (Device* device = grGetDevice()) grCheck(device->SetSamplerState(stage, state, value));
    // Sampler states share their counter with the texture stage states.
    ++grGetStats().stageStateChanges;
}

void sDeviceStateCache::SetTexture(int stage, Texture* texture) {
    if (textures_[stage] == texture) return;
    textures_[stage] = texture;
    if (Device* device = grGetDevice()) grCheck(device->SetTexture(stage, texture));
    ++grGetStats().textureChanges;
}

void sDeviceStateCache::SetVertexFormat(uint32_t format) {
    if (vertexFormat_ == format) return;
    vertexFormat_ = format;
    if (Device* device = grGetDevice()) grCheck(device->SetVertexFormat(format));
    ++grGetStats().vertexFormatChanges;
}

void sDeviceStateCache::SetStreamSource(Buffer* buffer, int stride) {
    if (stream_ == buffer) return;
    stream_ = buffer;
    if (Device* device = grGetDevice()) grCheck(device->SetStreamSource(buffer, stride));
}

void sDeviceStateCache::SetIndices(Buffer* buffer) {
    if (indices_ == buffer) return;
    indices_ = buffer;
    if (Device* device = grGetDevice()) grCheck(device->SetIndices(buffer));
}

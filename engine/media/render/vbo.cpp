/*
 * Gathers draw requests in one dynamic vertex buffer and sends them to the device in batches.
 * Render leads to append, which drops, queues or copies a request; queued quads come back through
 * SettleQueue. appendNow calls PrepareBatch, which flushes the pending batch when the new vertices
 * cannot join it. sVBO::Flush then sets the batch's state, binds its textures and draws from
 * batchStart, after which the base Flush moves batchStart up to the write position. RestoreBuffers
 * has to run before vertices can be stored, and BeginFrame before a frame's requests.
 */
#include "engine/media/render/vbo.h"

#include <algorithm>
#include <cstring>

#include "engine/core/app/app.h"
#include "engine/core/app/game_context.h"
#include "engine/core/log/log.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/device_state_cache.h"
#include "engine/media/render/draw_effect.h"
#include "engine/media/render/renderer.h"
#include "engine/media/texture/base_texture.h"

using namespace platform::gpu;

namespace QZEngine::Graph {
namespace {

constexpr int kQuadIndexBytes = 6144;

uint32_t addressMode(int32_t code) {
    return code == 0 ? Address::Wrap : Address::Clamp;
}
// One code can carry two choices: its lowest bit picks point or linear here, and mipFilter reads
// it in pairs. Code 1 is linear without mip levels, code 3 linear with point-picked levels, code 5
// linear in both.
uint32_t textureFilter(uint8_t code) {
    return code % 2 == 0 ? Filter::Point : Filter::Linear;
}
uint32_t mipFilter(uint8_t code) {
    return code < 2 ? Filter::None : code < 4 ? Filter::Point : Filter::Linear;
}

Texture* surfaceOf(CBaseTexture* texture) {
    return texture ? texture->GetSurface() : nullptr;
}

sVertexXYZDST2 widen(const sVertexXYZDST2& v) {
    return v;
}
// The buffer holds vertices with two texture coordinates, so a vertex with one gets (0, 0) as its
// second. The overload above returns its argument unchanged, which lets the templates call widen
// for either type.
sVertexXYZDST2 widen(const sVertexXYZDST1& v) {
    return {v.x, v.y, v.z, v.diffuse, v.specular, v.u, v.v, 0.0f, 0.0f};
}

// False while the device is lost; once it may be reset, releases the device objects, resets it and
// restores them.
bool recoverLostDevice(Device& device) {
    const Result level = device.TestCooperativeLevel();
    if (level == Result::DeviceLost) {
        gerrPrintf("D3DERR_DEVICELOST\n");
        return false;
    }
    if (level == Result::DeviceNotReset) {
        grKillFocus();
        gerrPrintf("D3DERR_DEVICENOTRESET\n");
        // Direct3D 9 refuses a reset while default-pool resources exist, so their holders must let
        // go before this call and can rebuild them only after it. If the reset fails, the frame is
        // skipped and the next BeginFrame asks the device again.
        if (!grCheck(device.Reset(grGetPresentParameters()))) return false;
        grRestoreDeviceObjects(false);
        appNotify(kInputNotification, kNotifyDeviceReset, 0);
    }
    return true;
}

// No texture, the given addressing, colour and alpha both `op` of the two arguments, linear
// filtering without mip levels.
void setDefaultStageStates(sDeviceStateCache& cache, int stage, uint32_t address, uint32_t op, uint32_t arg1,
                           uint32_t arg2) {
    cache.SetTexture(stage, nullptr);
    cache.SetSamplerState(stage, SamplerState::AddressU, address);
    cache.SetSamplerState(stage, SamplerState::AddressV, address);
    // applyState later changes the operations but not the arguments, so the arguments given here
    // also serve a stage that starts disabled and is switched on by a batch.
    cache.SetStageState(stage, StageState::ColorOp, op);
    cache.SetStageState(stage, StageState::ColorArg1, arg1);
    cache.SetStageState(stage, StageState::ColorArg2, arg2);
    cache.SetStageState(stage, StageState::AlphaOp, op);
    cache.SetStageState(stage, StageState::AlphaArg1, arg1);
    cache.SetStageState(stage, StageState::AlphaArg2, arg2);
    cache.SetSamplerState(stage, SamplerState::MinFilter, Filter::Linear);
    cache.SetSamplerState(stage, SamplerState::MagFilter, Filter::Linear);
    cache.SetSamplerState(stage, SamplerState::MipFilter, Filter::None);
}

void setDefaultRenderStates(sDeviceStateCache& cache) {
    // Of the render states, applyState sets only blending and the write mask, so a batch relies on
    // these values for the rest. Direct3D 9 takes fog density, start and end as the bit patterns
    // of floats; a zero pattern is 0.0f.
    const struct {
        RenderState state;
        uint32_t value;
    } defaults[] = {
        {RenderState::ZEnable, 0},
        {RenderState::ShadeMode, Shade::Gouraud},
        {RenderState::ZWriteEnable, 0},
        {RenderState::AlphaTestEnable, 0},
        {RenderState::LastPixel, 1},
        {RenderState::SrcBlend, Blend::SrcAlpha},
        {RenderState::DestBlend, Blend::InvSrcAlpha},
        {RenderState::CullMode, Cull::None},
        {RenderState::ZFunc, Compare::Always},
        {RenderState::AlphaRef, 1},
        {RenderState::AlphaFunc, Compare::Greater},
        {RenderState::DitherEnable, 1},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::SpecularEnable, 1},
        {RenderState::TextureFactor, 0xFFFFFFFF},
        {RenderState::SeparateAlphaBlendEnable, 0},
        {RenderState::Clipping, 1},
        {RenderState::Lighting, 0},
        {RenderState::Ambient, 0xFFFFFFFF},
        {RenderState::ColorVertex, 0},
        {RenderState::LocalViewer, 0},
        {RenderState::DiffuseMaterialSource, MaterialSource::Colour1},
        {RenderState::SpecularMaterialSource, MaterialSource::Colour2},
        {RenderState::AmbientMaterialSource, MaterialSource::Material},
        {RenderState::EmissiveMaterialSource, MaterialSource::Material},
        {RenderState::VertexBlend, 0},
        {RenderState::ClipPlaneEnable, 0},
        {RenderState::FogEnable, 0},
        {RenderState::RangeFogEnable, 0},
        {RenderState::FogDensity, 0},
        {RenderState::FogStart, 0},
        {RenderState::FogEnd, 0},
        {RenderState::FogTableMode, 0},
        {RenderState::FogVertexMode, 0},
    };
    for (const auto& entry : defaults) cache.SetRenderState(entry.state, entry.value);
}

}  // namespace

sDynamicVertex::~sDynamicVertex() {
    Release();
}

void* sDynamicVertex::Lock(int count) {
    if (!buffer) return nullptr;
    // NoOverwrite promises that vertices already handed to the device stay untouched, so the lock
    // need not wait for drawing to finish. That holds because writing starts at writePosition,
    // behind everything stored so far.
    uint32_t flags = Lock::NoOverwrite;
    // Restarting would lose vertices not yet drawn, so PrepareBatch flushes before a request that
    // lacks room. With capacity 2048 and position 2044, four more vertices fail the strict test
    // and go to position 0.
    if (!HasRoom(count)) {
        writePosition = batchStart = 0;
        flags = Lock::Discard;
    }
    locked = buffer->Lock(writePosition * stride, count * stride, flags);
    if (!locked) {
        grCheck(Result::InvalidCall);
        return nullptr;
    }
    // Advances only after a successful lock, so a failed one leaves no gap in the batch.
    writePosition += count;
    return locked;
}

void sDynamicVertex::Unlock() {
    if (!locked) return;
    buffer->Unlock();
    locked = nullptr;
}

void sDynamicVertex::Release() {
    Unlock();
    // Flush gave the cache this raw pointer, so the cache is told while the buffer still exists.
    if (buffer) sDeviceStateCache::Instance().Forget(buffer.get());
    buffer.reset();
    // With capacity 0, HasRoom fails for every count, so no request can join a batch whose buffer
    // is gone.
    capacity = batchStart = writePosition = 0;
}

sDynamicPolygon::~sDynamicPolygon() {
    Release();
}

void* sDynamicPolygon::Lock() {
    if (!buffer) return nullptr;
    locked = buffer->Lock(0, 0, Lock::Discard);
    // The pointer in locked doubles as a flag: while the index buffer of sVBO has one, append does
    // not queue quads and PrepareBatch marks the batch as indexed.
    if (!locked) grCheck(Result::InvalidCall);
    return locked;
}

void sDynamicPolygon::Unlock() {
    if (!locked) return;
    buffer->Unlock();
    locked = nullptr;
}

void sDynamicPolygon::Release() {
    Unlock();
    if (buffer) sDeviceStateCache::Instance().Forget(buffer.get());
    buffer.reset();
}

// ---- batch bookkeeping

void CVBOBase::Flush() {
    sGrStats& stats = grGetStats();
    ++stats.drawCalls;
    // Counted as the requests gave them: a quad adds one primitive, though it is drawn as two
    // triangles.
    stats.primitives += pendingPrimitives_;
    stats.vertices += pendingVertices_;
    Vertices().MarkBatchStart();
    pendingPrimitives_ = pendingVertices_ = 0;
}

void CVBOBase::Render(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primitive, int primitiveCount,
                      const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) {
    append(vertices, primitive, primitiveCount, state, texture, texture2);
}

void CVBOBase::Render(const sVertexArrayTemplate<sVertexXYZDST1>& vertices, int primitive, int primitiveCount,
                      const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) {
    append(vertices, primitive, primitiveCount, state, texture, texture2);
}

template <class Vertex>
void CVBOBase::append(const sVertexArrayTemplate<Vertex>& vertices, int primitive, int primitiveCount,
                      const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) {
    if (!outputEnabled_) {
        logPrintfLevel(4, "Detected sVBO::Render call while output is disabled!");
        return;
    }
    const int count = vertices.Size();
    // Exactly 2048 vertices are accepted: HasRoom fails for them, Lock restarts at vertex 0, and
    // they fill the buffer to its end.
    if (count > kVertexCapacity) {
        // Such a request would be written past the end of the vertex buffer.
        gerrPrintf("sVBO::Render: %d vertices do not fit the vertex buffer of %d; request dropped\n", count,
                   kVertexCapacity);
        return;
    }
    if (count == 0 || primitiveCount <= 0) return;
    // Only a lone quad of four vertices is queued. Several quads in one request, or any other
    // primitive, go straight to the buffer after the queue has been settled.
    if (reordering_ && primitive == kPrimitiveQuads && primitiveCount == 1 && count == 4 &&
        !IndexBufferLocked()) {
        sVertexXYZDST2 quad[4];
        for (int i = 0; i < 4; ++i) quad[i] = widen(vertices.Data()[i]);
        const sBatchBounds box = sBatchBounds::Of(quad, 4);
        if ((areaShown_ && !shownArea_.Overlaps(box)) || DrawsNoPixel(state, quad, 4)) return;
        // The quad is queued under the state PlainQuadState returns, not the caller's, so quads
        // whose states reduce to the same one can share a batch.
        queue_.AddQuad(quad, box, PlainQuadState(state, quad, texture), texture, texture2);
        return;
    }
    // Tested before the queue is settled, so a request that draws nothing does not end the
    // gathering of quads.
    if (reordering_ && transparent(vertices, state)) return;
    // Quads queued earlier must reach the buffer before this request, or it would be drawn beneath
    // them instead of on top.
    SettleQueue();
    appendNow(vertices.Data(), count, primitive, primitiveCount, state, texture, texture2);
}

template <class Vertex>
void CVBOBase::appendNow(const Vertex* vertices, int count, int primitive, int primitiveCount,
                         const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) {
    // Must precede the lock: it may flush, and the flush draws from the batchStart that a
    // restarting lock sets to 0.
    PrepareBatch(primitive, count, primitiveCount, IndexBufferLocked(), state, texture, texture2);
    sDynamicVertex& buffer = Vertices();
    // Without a buffer or a lock the request is dropped before it is counted, so the pending
    // totals match what was stored.
    if (!buffer.GetLockedData() && !buffer.Lock(count)) return;
    auto* out = static_cast<sVertexXYZDST2*>(buffer.GetLockedData());
    for (int i = 0; i < count; ++i) out[i] = widen(vertices[i]);
    buffer.Unlock();
    pendingVertices_ += count;
    pendingPrimitives_ += primitiveCount;
}

template <class Vertex>
bool CVBOBase::transparent(const sVertexArrayTemplate<Vertex>& vertices, const sDrawState& state) {
    // Strips, lists and meshes are checked in pieces, without a heap copy.
    sVertexXYZDST2 piece[64];
    for (int start = 0; start < vertices.Size(); start += 64) {
        // 150 vertices are checked as 64, 64 and 22, and the first piece that may draw something
        // ends the search.
        const int count = std::min(64, vertices.Size() - start);
        for (int i = 0; i < count; ++i) piece[i] = widen(vertices.Data()[start + i]);
        if (!DrawsNoPixel(state, piece, count)) return false;
    }
    return true;
}

void CVBOBase::SetReordering(bool enabled) {
    if (enabled == reordering_) return;
    // Quads already queued are handed on under the old setting, ahead of whatever comes next.
    SettleQueue();
    reordering_ = enabled;
}

void CVBOBase::SetShownArea(const sBatchBounds* area) {
    areaShown_ = area != nullptr;
    if (area) shownArea_ = *area;
}

void CVBOBase::SettleQueue() {
    if (queue_.Empty()) return;
    // Handing a batch on may flush the one before it, which settles again: the queue is empty by
    // then.
    sBatchQueue queued;
    std::swap(queued, queue_);
    queued.JoinForward();
    // An empty batch is passed over because PrepareBatch would still run for it and could flush
    // the pending batch for nothing.
    for (const sQueuedBatch& batch : queued)
        if (batch.quads > 0)
            appendNow(batch.vertices.data(), static_cast<int>(batch.vertices.size()), kPrimitiveQuads,
                      batch.quads, batch.state, batch.texture, batch.texture2);
    queued.Clear();
    std::swap(queued, queue_);  // keeps the storage for the next frame
}

void CVBOBase::ResetBatch() {
    // Discards instead of drawing: vertices already copied stay in the buffer, but batchStart
    // moves past them, so no later batch includes them.
    queue_.Clear();
    pendingPrimitives_ = pendingVertices_ = 0;
    Vertices().MarkBatchStart();
}

void CVBOBase::SetOutputEnabled(bool enabled) {
    if (enabled == outputEnabled_) return;
    // What was gathered so far was accepted under the old setting, so it is drawn before the
    // switch. append checks the flag only on entry.
    Flush();
    outputEnabled_ = enabled;
}

void CVBOBase::SetSoftwareTransform(bool enabled) {
    if (enabled == softwareTransform_) return;
    Flush();
    softwareTransform_ = enabled;
}

void CVBOBase::PrepareBatch(int primitive, int vertexCount, int primitiveCount, bool indexed,
                            const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) {
    // The vertex limit is strict: 2040 pending vertices and 4 more may join, 2044 and 4 more may
    // not, so a batch of quads stops at 511. HasRoom is part of the test because a batch must be
    // one unbroken run from batchStart.
    const bool joins =
        primitive == primitive_ && state == batchState_ && texture == texture_ && texture2 == texture2_ &&
        indexed == indexed_ && pendingVertices_ + vertexCount < kVertexCapacity &&
        pendingPrimitives_ + primitiveCount < kPrimitiveLimit && Vertices().HasRoom(vertexCount);
    // Flush reads the members assigned below, so they must still describe the old batch at this
    // point.
    if (!joins) Flush();
    primitive_ = primitive;
    indexed_ = indexed;
    batchState_ = state;
    texture_ = texture;
    texture2_ = texture2;
}

// ---- the device batcher

sVBO::sVBO() {
    batchState_ = sDrawState();
    quadIndices_.sizeInKilobytes = 6;
}

sVBO::~sVBO() {
    ReleaseBuffers();
}

void sVBO::Flush() {
    // Comes before the test for pending work, since everything waiting may still be in the queue
    // and would otherwise be missed.
    SettleQueue();
    if (pendingPrimitives_ == 0) return;
    // Consecutive batches with equal states, differing only in textures or primitive type, skip
    // the whole state setup.
    if (!(batchState_ == sDeviceStateCache::Instance().lastApplied)) applyState(batchState_);
    sDeviceStateCache& cache = sDeviceStateCache::Instance();
    cache.SetVertexFormat(vertices_.format);
    cache.SetStreamSource(vertices_.buffer.get(), vertices_.stride);
    bindTextures();
    draw();
    // Comes last: it clears the pending counts and moves batchStart, both of which draw() needs.
    CVBOBase::Flush();
}

void sVBO::applyState(const sDrawState& s) {
    sDeviceStateCache& cache = sDeviceStateCache::Instance();
    cache.SetStageState(0, StageState::ColorOp, s.colorOp0);
    cache.SetStageState(0, StageState::AlphaOp, s.alphaOp0);
    cache.SetStageState(1, StageState::ColorOp, s.colorOp1);
    // The second stage's alpha follows its colour operation: both are disabled together, otherwise
    // alpha is modulated.
    cache.SetStageState(1, StageState::AlphaOp,
                        s.colorOp1 == TextureOp::Disable ? TextureOp::Disable : TextureOp::Modulate);

    if (s.blend == kBlendNone) {
        cache.SetRenderState(RenderState::AlphaBlendEnable, 0);
    } else {
        // blend packs four factors of four bits: source, destination, alpha source and alpha
        // destination, from the lowest up. A zero alpha factor means the same as for colour.
        // 0x0165 gives source 5, destination 6 and alpha source 1, while alpha destination falls
        // back to 6; as 1 differs from 5, separate alpha blending is switched on.
        const uint32_t source = s.blend & 0xF;
        const uint32_t destination = s.blendByVertex ? Blend::InvSrcColor2 : (s.blend >> 4) & 0xF;
        const uint32_t alphaSource = (s.blend >> 8) & 0xF ? (s.blend >> 8) & 0xF : source;
        const uint32_t alphaDestination = (s.blend >> 12) & 0xF ? (s.blend >> 12) & 0xF : destination;
        cache.SetRenderState(RenderState::AlphaBlendEnable, 1);
        cache.SetRenderState(RenderState::SrcBlend, source);
        cache.SetRenderState(RenderState::DestBlend, destination);
        if (alphaSource == source) {
            cache.SetRenderState(RenderState::SeparateAlphaBlendEnable, 0);
        } else {
            cache.SetRenderState(RenderState::SeparateAlphaBlendEnable, 1);
            cache.SetRenderState(RenderState::SrcBlendAlpha, alphaSource);
            cache.SetRenderState(RenderState::DestBlendAlpha, alphaDestination);
        }
    }

    cache.SetSamplerState(0, SamplerState::AddressU, addressMode(s.addressU0));
    cache.SetSamplerState(0, SamplerState::AddressV, addressMode(s.addressV0));
    cache.SetSamplerState(1, SamplerState::AddressU, addressMode(s.addressU1));
    cache.SetSamplerState(1, SamplerState::AddressV, addressMode(s.addressV1));
    cache.SetSamplerState(0, SamplerState::MagFilter, textureFilter(s.magFilter0));
    cache.SetSamplerState(0, SamplerState::MinFilter, textureFilter(s.minFilter0));
    cache.SetSamplerState(0, SamplerState::MipFilter, mipFilter(s.minFilter0));
    cache.SetSamplerState(1, SamplerState::MagFilter, textureFilter(s.magFilter1));
    cache.SetSamplerState(1, SamplerState::MinFilter, textureFilter(s.minFilter1));
    cache.SetSamplerState(1, SamplerState::MipFilter, mipFilter(s.magFilter1));

    // Only the low four bits are passed on, one for each colour channel and alpha.
    cache.SetRenderState(RenderState::ColorWriteEnable, s.writeMask & 15);
    ++grGetStats().stateApplications;
    cache.lastApplied = s;
}

void sVBO::bindTextures() {
    // The stored pointers are only compared, and BeginFrame clears the list, so a texture drawn in
    // many batches counts once per frame.
    if (texture_ &&
        std::find(frameTextures_.begin(), frameTextures_.end(), texture_) == frameTextures_.end()) {
        frameTextures_.push_back(texture_);
        ++grGetStats().textures;
    }
    // Both stages are set every time. A missing texture binds null, so the previous batch's
    // texture does not stay on the stage.
    CBaseTexture* textures[2] = {texture_, texture2_};
    for (int stage = 0; stage < 2; ++stage) {
        if (textures[stage]) textures[stage]->TouchTexture();
        sDeviceStateCache::Instance().SetTexture(stage, surfaceOf(textures[stage]));
    }
}

void sVBO::draw() {
    Device* device = grGetDevice();
    if (!device) return;
    if (primitive_ == kPrimitiveQuads) {
        // The corner order top-left, top-right, bottom-left, bottom-right is already a strip of
        // two triangles, so a single quad needs no index buffer.
        if (pendingPrimitives_ == 1) {
            grCheck(device->DrawPrimitive(Primitive::TriangleStrip, vertices_.batchStart, 2));
        } else {
            sDeviceStateCache::Instance().SetIndices(quadIndices_.buffer.get());
            // batchStart is added to each index, so one fixed pattern starting at 0 serves a batch
            // anywhere in the buffer. Three quads draw six triangles from 12 vertices.
            grCheck(device->DrawIndexedPrimitive(Primitive::TriangleList, vertices_.batchStart, 0,
                                                 pendingVertices_, 0, 2 * pendingPrimitives_));
        }
        return;
    }
    grCheck(
        device->DrawPrimitive(static_cast<Primitive>(primitive_), vertices_.batchStart, pendingPrimitives_));
}

void sVBO::RestoreBuffers() {
    Device* device = grGetDevice();
    if (!device) return;
    // Only missing buffers are created, so the call can be repeated. If creation fails, capacity
    // stays 0 and requests are dropped at the lock.
    if (!vertices_.buffer) {
        vertices_.buffer = device->CreateVertexBuffer(kVertexCapacity * vertices_.stride, true);
        if (vertices_.buffer) {
            vertices_.capacity = kVertexCapacity;
            vertices_.batchStart = vertices_.writePosition = 0;
        } else {
            grCheck(Result::OutOfMemory);
        }
    }
    if (!indices_.buffer &&
        !(indices_.buffer = device->CreateIndexBuffer(indices_.sizeInKilobytes * 1024, true)))
        grCheck(Result::OutOfMemory);
    if (!quadIndices_.buffer && !(quadIndices_.buffer = device->CreateIndexBuffer(kQuadIndexBytes, false)))
        grCheck(Result::OutOfMemory);
    auto* indices = static_cast<uint16_t*>(quadIndices_.Lock());
    if (!indices) return;
    // 512 quads of six 16-bit indices fill the 6144 bytes exactly. The highest index is 4 * 511 +
    // 3 = 2047, the last vertex of the buffer.
    for (int q = 0; q < kQuadIndexCount; ++q) {
        const uint16_t a = static_cast<uint16_t>(4 * q);
        // Two triangles sharing the edge between top-right and bottom-left: quad 1 gives 4, 5, 6
        // and 6, 5, 7.
        const uint16_t quad[6] = {
            a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 2), uint16_t(a + 1), uint16_t(a + 3)};
        std::memcpy(indices + 6 * q, quad, sizeof quad);
    }
    quadIndices_.Unlock();
}

void sVBO::ReleaseBuffers() {
    quadIndices_.Release();
    indices_.Release();
    vertices_.Release();
}

bool sVBO::BeginFrame() {
    Device* device = grGetDevice();
    // On false no scene has been begun and no state set, so the caller must not draw this frame.
    if (!device || !recoverLostDevice(*device)) return false;
    grCheck(device->BeginScene());

    sDeviceStateCache& cache = sDeviceStateCache::Instance();
    sDrawState neutral;
    neutral.blend = kBlendNone;
    // The defaults below bypass applyState, which otherwise keeps lastApplied, so a neutral state
    // is entered here by hand.
    cache.lastApplied = neutral;
    cache.Invalidate();
    // Stage 0 modulates its clamped texture with the diffuse colour; stage 1 starts switched off.
    setDefaultStageStates(cache, 0, Address::Clamp, TextureOp::Modulate, TextureArg::Texture,
                          TextureArg::Diffuse);
    setDefaultStageStates(cache, 1, Address::Wrap, TextureOp::Disable, TextureArg::Current,
                          TextureArg::Texture);
    setDefaultRenderStates(cache);

    // Anything left over from the previous frame is dropped, not drawn into this one.
    ResetBatch();
    frameTextures_.clear();
    // Each frame fills the vertex buffer from its start, so that its batches end where the index
    // buffer's 511 quads do rather than where the previous frame left the buffer.
    vertices_.MarkFull();
    return true;
}

}  // namespace QZEngine::Graph

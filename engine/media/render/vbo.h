#pragma once
// The vertex batcher: every primitive the renderer produces is appended to one dynamic vertex
// buffer, and consecutive requests with the same primitive type, draw state and textures are
// drawn by one call. Quads go through a fixed index buffer. With reordering on (the renderer's
// choice), quads wait in a queue until the flush and join an earlier batch of their state and
// textures when nothing drawn in between overlaps them (states that differ only in what cannot
// change a quad's pixels count as one), and requests that change no pixel are left out: quads
// outside the shown area, and anything wholly transparent under a blend weighed by its alpha.
// It also starts each frame, including the detection of a lost device and its reset.
#include <memory>
#include <vector>

#include "engine/media/render/batch_queue.h"
#include "engine/media/render/draw_state.h"
#include "engine/platform/gpu/device.h"

class CBaseTexture;

namespace QZEngine::Graph {

// Primitive codes: the device's primitive types, and quads (four vertices each: top-left,
// top-right, bottom-left, bottom-right).
constexpr int kPrimitiveQuads = 7;
constexpr int kVertexCapacity = 2048;
constexpr int kPrimitiveLimit = 1024;
constexpr int kQuadIndexCount = 512;

class IDynamicVertex {
public:
    virtual ~IDynamicVertex() = default;
    virtual bool HasRoom(int count) const = 0;
    virtual void* Lock(int count) = 0;
    virtual void Unlock() = 0;
    virtual void* GetLockedData() const = 0;
    virtual void MarkBatchStart() = 0;
};

class sDynamicVertex final : public IDynamicVertex {
public:
    int stride = platform::gpu::kVertexStride;
    uint32_t format = platform::gpu::kVertexFormatXyzDiffuseSpecularTex2;
    int batchStart = 0;
    int writePosition = 0;
    int capacity = 0;
    void* locked = nullptr;
    std::unique_ptr<platform::gpu::Buffer> buffer;

    ~sDynamicVertex() override;
    bool HasRoom(int count) const override { return count + writePosition < capacity; }
    // Appends without waiting when the vertices fit; otherwise discards and restarts at vertex 0.
    void* Lock(int count) override;
    void Unlock() override;
    void* GetLockedData() const override { return locked; }
    void MarkBatchStart() override { batchStart = writePosition; }
    // Counts the buffer as full, so that the next lock discards it and starts at vertex 0.
    void MarkFull() { writePosition = batchStart = capacity; }
    void Release();
};

class IDynamicPolygon {
public:
    virtual ~IDynamicPolygon() = default;
    virtual void* Lock() = 0;
    virtual void Unlock() = 0;
    virtual void* GetLockedData() const = 0;
};

// 16-bit indices.
class sDynamicPolygon final : public IDynamicPolygon {
public:
    int sizeInKilobytes = 6;
    void* locked = nullptr;
    std::unique_ptr<platform::gpu::Buffer> buffer;

    ~sDynamicPolygon() override;
    void* Lock() override;  // the whole buffer, discarding it
    void Unlock() override;
    void* GetLockedData() const override { return locked; }
    void Release();
};

class IVBO {
public:
    virtual ~IVBO() = default;
    virtual void Flush() = 0;
    virtual void Render(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primitive,
                        int primitiveCount, const sDrawState& state, CBaseTexture* texture,
                        CBaseTexture* texture2) = 0;
    virtual void Render(const sVertexArrayTemplate<sVertexXYZDST1>& vertices, int primitive,
                        int primitiveCount, const sDrawState& state, CBaseTexture* texture,
                        CBaseTexture* texture2) = 0;
    virtual void RestoreBuffers() = 0;
    virtual void ReleaseBuffers() = 0;
    virtual void ResetBatch() = 0;
    virtual bool BeginFrame() = 0;
    virtual void SetOutputEnabled(bool enabled) = 0;
    virtual bool IsOutputEnabled() const = 0;
    virtual void SetSoftwareTransform(bool enabled) = 0;
    virtual bool IsSoftwareTransform() const = 0;
    virtual void PrepareBatch(int primitive, int vertexCount, int primitiveCount, bool indexed,
                              const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) = 0;
};

// The batch bookkeeping shared by every batcher.
class CVBOBase : public IVBO {
public:
    void Flush() override;
    void Render(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primitive, int primitiveCount,
                const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) override;
    void Render(const sVertexArrayTemplate<sVertexXYZDST1>& vertices, int primitive, int primitiveCount,
                const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) override;
    void ResetBatch() override;
    void SetOutputEnabled(bool enabled) override;
    bool IsOutputEnabled() const override { return outputEnabled_; }
    void SetSoftwareTransform(bool enabled) override;
    bool IsSoftwareTransform() const override { return softwareTransform_; }
    void PrepareBatch(int primitive, int vertexCount, int primitiveCount, bool indexed,
                      const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) override;

    // What waits to be drawn, the queued quads included.
    int PendingVertices() const { return pendingVertices_ + 4 * queue_.Quads(); }
    int PendingPrimitives() const { return pendingPrimitives_ + queue_.Quads(); }

    void SetReordering(bool enabled);
    bool IsReordering() const { return reordering_; }
    // The rectangle the device shows, in the coordinates of the vertices, or null while it is not
    // known: while reordering, a quad wholly outside it is left out, as it draws no pixel.
    void SetShownArea(const sBatchBounds* area);
    // Hands the queued quads on in their batches' order, leaving the last batch pending, as it
    // would be without reordering. Whatever changes the device outside the batcher (viewport,
    // transforms, clears, texture contents) calls it first.
    void SettleQueue();

protected:
    virtual sDynamicVertex& Vertices() = 0;
    virtual bool IndexBufferLocked() const = 0;

    int primitive_ = 0;
    sDrawState batchState_;
    bool indexed_ = false;
    CBaseTexture* texture_ = nullptr;
    CBaseTexture* texture2_ = nullptr;
    int pendingPrimitives_ = 0;
    int pendingVertices_ = 0;
    bool outputEnabled_ = true;
    bool softwareTransform_ = false;

private:
    // Queues or copies the vertices; refuses a request the vertex buffer cannot hold.
    template <class Vertex>
    void append(const sVertexArrayTemplate<Vertex>& vertices, int primitive, int primitiveCount,
                const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2);
    // Whether every vertex is transparent under a state that then changes no pixel.
    template <class Vertex>
    static bool transparent(const sVertexArrayTemplate<Vertex>& vertices, const sDrawState& state);
    // Copies the vertices behind the batch.
    template <class Vertex>
    void appendNow(const Vertex* vertices, int count, int primitive, int primitiveCount,
                   const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2);

    bool reordering_ = false;
    bool areaShown_ = false;
    sBatchBounds shownArea_;
    sBatchQueue queue_;
};

class sVBO final : public CVBOBase {
public:
    sVBO();
    ~sVBO() override;
    void Flush() override;
    void RestoreBuffers() override;
    void ReleaseBuffers() override;
    bool BeginFrame() override;

    sDynamicVertex* GetVertexBuffer() { return &vertices_; }
    sDynamicPolygon* GetIndexBuffer() { return &indices_; }
    sDynamicPolygon* GetQuadIndexBuffer() { return &quadIndices_; }

protected:
    sDynamicVertex& Vertices() override { return vertices_; }
    bool IndexBufferLocked() const override { return indices_.locked != nullptr; }

private:
    void applyState(const sDrawState& state);
    // Binds the batch's textures and counts a first-stage texture new to the frame.
    void bindTextures();
    void draw();

    sDynamicVertex vertices_;
    sDynamicPolygon indices_;
    sDynamicPolygon quadIndices_;
    std::vector<const CBaseTexture*> frameTextures_;
};

}  // namespace QZEngine::Graph

#pragma once
// The batcher's reordering queue: quads wait here until the batcher is flushed, and a quad joins
// the last earlier batch of its state and textures when no batch queued after that one overlaps
// it. When the queue is handed on, a whole batch moves on to join the next batch of its state and
// textures when it overlaps no batch queued between the two (a picture drawn under pieces of
// other textures that the later pieces of its own texture cover). Pictures that overlap keep
// their order, so the frame's pixels are those of drawing every quad as it came; pictures apart
// from each other share a draw when they share a texture. Translucent and additive quads of one
// texture and otherwise equal states count as one kind: their batch is then blended by its
// vertices (sDrawState::blendByVertex), each quad still drawn with its own blend, in order, so a
// picture and its glow drawn part after part share a draw.
#include <cstddef>
#include <vector>

#include "engine/media/render/draw_state.h"

class CBaseTexture;

namespace QZEngine::Graph {

// A rectangle in the batcher's coordinates; edges that only touch do not overlap.
struct sBatchBounds {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool Overlaps(const sBatchBounds& other) const {
        return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }
    void Add(const sBatchBounds& other);
    static sBatchBounds Of(const sVertexXYZDST2* vertices, int count);
};

struct sQueuedBatch {
    sDrawState state;
    CBaseTexture* texture = nullptr;
    CBaseTexture* texture2 = nullptr;
    std::vector<sVertexXYZDST2> vertices;
    int quads = 0;
    // The quads' own rectangles while they are few, and the rectangle around them all.
    std::vector<sBatchBounds> boxes;
    sBatchBounds bounds;
    bool boxesKept = true;

    bool Overlaps(const sBatchBounds& box) const;
    bool Overlaps(const sQueuedBatch& other) const;
    // Whether a quad of the state and textures may join the batch.
    bool Takes(const sDrawState& quadState, const CBaseTexture* quadTexture,
               const CBaseTexture* quadTexture2) const;
    bool SameKind(const sQueuedBatch& other) const {
        return Takes(other.state, other.texture, other.texture2);
    }
    // Turns the batch into one blended by its vertices, each quad keeping its blend.
    void BlendByVertex();
};

class sBatchQueue {
public:
    // Queues one quad (four vertices: top-left, top-right, bottom-left, bottom-right; `box` the
    // rectangle around them).
    void AddQuad(const sVertexXYZDST2* vertices, const sBatchBounds& box, const sDrawState& state,
                 CBaseTexture* texture, CBaseTexture* texture2);
    // Moves each batch that overlaps nothing queued before the next batch of its kind into that
    // one, ahead of its quads, and leaves it empty.
    void JoinForward();
    // The queued batches in drawing order, empty ones (joined to a later one) included; Clear
    // empties the queue and keeps its storage.
    const sQueuedBatch* begin() const { return batches_.data(); }
    const sQueuedBatch* end() const { return batches_.data() + used_; }
    bool Empty() const { return used_ == 0; }
    int Quads() const { return quads_; }
    void Clear() { used_ = 0, quads_ = 0; }

private:
    sQueuedBatch& newBatch(const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2);
    // Whether one draw can hold the quads of both batches: the vertex and index buffers' limits.
    static bool FitTogether(int quads, int moreQuads);
    // Puts the quads of `from` ahead of those of `to` and empties `from`.
    static void MoveAhead(sQueuedBatch& from, sQueuedBatch& to);

    std::vector<sQueuedBatch> batches_;
    size_t used_ = 0;
    int quads_ = 0;
};

}  // namespace QZEngine::Graph

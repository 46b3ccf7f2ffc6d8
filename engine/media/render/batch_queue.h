#pragma once
// The batcher's reordering queue: quads wait here until the batcher is flushed, and a quad joins
// the last earlier batch of its state and textures when no batch queued after that one overlaps
// it. Pictures that overlap keep their order, so the frame's pixels are those of drawing every
// quad as it came; pictures apart from each other share a draw when they share a texture.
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
};

class sBatchQueue {
public:
    // Queues one quad (four vertices: top-left, top-right, bottom-left, bottom-right).
    void AddQuad(const sVertexXYZDST2* vertices, const sDrawState& state, CBaseTexture* texture,
                 CBaseTexture* texture2);
    // The queued batches in drawing order; Clear empties the queue and keeps its storage.
    const sQueuedBatch* begin() const { return batches_.data(); }
    const sQueuedBatch* end() const { return batches_.data() + used_; }
    bool Empty() const { return used_ == 0; }
    int Quads() const { return quads_; }
    void Clear() { used_ = 0, quads_ = 0; }

private:
    sQueuedBatch& newBatch(const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2);

    std::vector<sQueuedBatch> batches_;
    size_t used_ = 0;
    int quads_ = 0;
};

}  // namespace QZEngine::Graph

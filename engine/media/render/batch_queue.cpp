#include "engine/media/render/batch_queue.h"

#include <algorithm>

#include "engine/media/render/vbo.h"

namespace QZEngine::Graph {
namespace {

// Beyond this many quads a batch is tested by its surrounding rectangle only, which bounds the
// cost of a quad's search (long runs such as texts and particles).
constexpr size_t kKeptBoxes = 64;
constexpr int kQuadVertices = 4;

}  // namespace

void sBatchBounds::Add(const sBatchBounds& other) {
    x1 = std::min(x1, other.x1), y1 = std::min(y1, other.y1);
    x2 = std::max(x2, other.x2), y2 = std::max(y2, other.y2);
}

sBatchBounds sBatchBounds::Of(const sVertexXYZDST2* vertices, int count) {
    sBatchBounds box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (int i = 1; i < count; ++i) box.Add({vertices[i].x, vertices[i].y, vertices[i].x, vertices[i].y});
    return box;
}

bool sQueuedBatch::Overlaps(const sBatchBounds& box) const {
    if (!bounds.Overlaps(box)) return false;
    if (!boxesKept) return true;
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const sBatchBounds& own) { return own.Overlaps(box); });
}

void sBatchQueue::AddQuad(const sVertexXYZDST2* vertices, const sDrawState& state, CBaseTexture* texture,
                          CBaseTexture* texture2) {
    const sBatchBounds box = sBatchBounds::Of(vertices, kQuadVertices);
    sQueuedBatch* target = nullptr;
    for (size_t i = used_; i-- > 0;) {
        sQueuedBatch& batch = batches_[i];
        // The batcher's own limits of one draw: its vertex buffer and its quad index buffer.
        const bool fits = static_cast<int>(batch.vertices.size()) + kQuadVertices < kVertexCapacity &&
                          batch.quads + 1 < kPrimitiveLimit;
        if (fits && batch.texture == texture && batch.texture2 == texture2 && batch.state == state) {
            target = &batch;
            break;
        }
        if (batch.Overlaps(box)) break;
    }
    if (!target) target = &newBatch(state, texture, texture2);
    target->vertices.insert(target->vertices.end(), vertices, vertices + kQuadVertices);
    ++target->quads;
    ++quads_;
    if (target->quads == 1) target->bounds = box;
    target->bounds.Add(box);
    target->boxesKept = target->boxesKept && target->boxes.size() < kKeptBoxes;
    if (target->boxesKept) target->boxes.push_back(box);
}

sQueuedBatch& sBatchQueue::newBatch(const sDrawState& state, CBaseTexture* texture, CBaseTexture* texture2) {
    if (used_ == batches_.size()) batches_.emplace_back();
    sQueuedBatch& batch = batches_[used_++];
    batch.state = state;
    batch.texture = texture;
    batch.texture2 = texture2;
    batch.vertices.clear();
    batch.quads = 0;
    batch.boxes.clear();
    batch.boxesKept = true;
    return batch;
}

}  // namespace QZEngine::Graph

#include "engine/media/render/batch_queue.h"

#include <algorithm>

#include "engine/media/render/vbo.h"

namespace QZEngine::Graph {
namespace {

// Beyond this many quads a batch is tested by its surrounding rectangle only, which bounds the
// cost of a quad's search (long runs such as texts and particles).
constexpr size_t kKeptBoxes = 64;
constexpr int kQuadVertices = 4;

// Whether quads of the state may be blended by their vertices: alpha-blended or additive (or so
// blended already), with stage 1 off.
bool BlendableByVertex(const sDrawState& state) {
    return state.colorOp1 == platform::gpu::TextureOp::Disable &&
           (state.blendByVertex || state.blend == kBlendAlpha || state.blend == kBlendAlphaAdditive);
}

sDrawState ByVertex(const sDrawState& state) {
    sDrawState blended = state;
    blended.blend = kBlendAlpha;
    blended.blendByVertex = true;
    return blended;
}

// What a quad's second u holds under a state blended by vertex: 1 blends it by its alpha, 0 adds it.
void SetBlendWeight(sVertexXYZDST2* vertices, int count, const sDrawState& state) {
    if (state.blendByVertex) return;
    const float weight = state.blend == kBlendAlpha ? 1.0f : 0.0f;
    for (int i = 0; i < count; ++i) vertices[i].u2 = weight;
}

}  // namespace

bool sQueuedBatch::Takes(const sDrawState& quadState, const CBaseTexture* quadTexture,
                         const CBaseTexture* quadTexture2) const {
    if (texture != quadTexture || texture2 != quadTexture2) return false;
    if (state == quadState) return true;
    return BlendableByVertex(state) && BlendableByVertex(quadState) && ByVertex(state) == ByVertex(quadState);
}

void sQueuedBatch::BlendByVertex() {
    if (state.blendByVertex) return;
    SetBlendWeight(vertices.data(), static_cast<int>(vertices.size()), state);
    state = ByVertex(state);
}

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

bool sQueuedBatch::Overlaps(const sQueuedBatch& other) const {
    if (!bounds.Overlaps(other.bounds)) return false;
    if (!other.boxesKept) return Overlaps(other.bounds);
    return std::any_of(other.boxes.begin(), other.boxes.end(),
                       [&](const sBatchBounds& box) { return Overlaps(box); });
}

bool sBatchQueue::FitTogether(int quads, int moreQuads) {
    return kQuadVertices * (quads + moreQuads) < kVertexCapacity && quads + moreQuads < kPrimitiveLimit;
}

void sBatchQueue::AddQuad(const sVertexXYZDST2* vertices, const sBatchBounds& box, const sDrawState& state,
                          CBaseTexture* texture, CBaseTexture* texture2) {
    sQueuedBatch* target = nullptr;
    for (size_t i = used_; i-- > 0;) {
        sQueuedBatch& batch = batches_[i];
        // The batcher's own limits of one draw: its vertex buffer and its quad index buffer.
        if (FitTogether(batch.quads, 1) && batch.Takes(state, texture, texture2)) {
            target = &batch;
            break;
        }
        if (batch.Overlaps(box)) break;
    }
    if (!target) target = &newBatch(state, texture, texture2);
    target->vertices.insert(target->vertices.end(), vertices, vertices + kQuadVertices);
    if (!(target->state == state)) {
        target->BlendByVertex();
        SetBlendWeight(&*(target->vertices.end() - kQuadVertices), kQuadVertices, state);
    }
    ++target->quads;
    ++quads_;
    if (target->quads == 1) target->bounds = box;
    target->bounds.Add(box);
    target->boxesKept = target->boxesKept && target->boxes.size() < kKeptBoxes;
    if (target->boxesKept) target->boxes.push_back(box);
}

void sBatchQueue::JoinForward() {
    // From the last batch back, so that a batch moved on may carry earlier ones with it.
    for (size_t i = used_; i-- > 0;) {
        sQueuedBatch& batch = batches_[i];
        for (size_t j = i + 1; j < used_; ++j) {
            sQueuedBatch& later = batches_[j];
            if (later.quads == 0) continue;
            if (later.SameKind(batch)) {
                if (FitTogether(batch.quads, later.quads)) MoveAhead(batch, later);
                break;
            }
            if (batch.Overlaps(later)) break;
        }
    }
}

void sBatchQueue::MoveAhead(sQueuedBatch& from, sQueuedBatch& to) {
    if (!(from.state == to.state)) {
        from.BlendByVertex();
        to.BlendByVertex();
    }
    to.vertices.insert(to.vertices.begin(), from.vertices.begin(), from.vertices.end());
    to.quads += from.quads;
    to.bounds.Add(from.bounds);
    to.boxesKept = to.boxesKept && from.boxesKept && to.boxes.size() + from.boxes.size() <= kKeptBoxes;
    if (to.boxesKept) to.boxes.insert(to.boxes.end(), from.boxes.begin(), from.boxes.end());
    from.vertices.clear();
    from.boxes.clear();
    from.quads = 0;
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

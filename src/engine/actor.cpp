#include "src/engine/actor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/crash_report.h"

namespace Engine {

namespace {

// The children each running Update walks, stacked by nesting depth: one buffer for the whole
// tree, so a step allocates nothing once the buffer has grown.
std::vector<Actor*>& UpdateWalk() {
    static std::vector<Actor*> walk;
    return walk;
}

// An actor's update and its draw read fields all over its object (a sprite actor spans about 600
// bytes, a raindrop 800), and a walk over hundreds of them finds few of those lines in the cache:
// the walks ask for the object a few children ahead, whose lines then arrive while this one runs.
constexpr size_t kPrefetchedBytes = 832;
constexpr size_t kCacheLine = 64;
constexpr size_t kPrefetchAhead = 2;

void Prefetch(const Actor* actor) {
    const char* bytes = reinterpret_cast<const char*>(actor);
    for (size_t offset = 0; offset < kPrefetchedBytes; offset += kCacheLine)
        __builtin_prefetch(bytes + offset);
}

}  // namespace

const mflect::type_info* Actor::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Actor");
    return typeInfo;
}

Actor::~Actor() {
    if (parent_ != nullptr) RemoveFromParent();
    LeaveDeletionQueue();
    // The queued children go with the rest; a queued actor that left and hangs nowhere (the old
    // form of a transformation) belongs to nobody else, so it goes too.
    std::vector<Actor*> orphans;
    for (Actor* queued : pendingDeletes_) {
        queued->queuedIn_ = nullptr;
        if (queued->parent_ == nullptr) orphans.push_back(queued);
    }
    pendingDeletes_.clear();
    for (Actor* orphan : orphans) delete orphan;
    DeleteChildren();
}

// The assertions keep the expressions their reports name; index is known to be non-negative
// where it is compared with a size.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"

void Actor::AddChild(Actor* actor) {
    QZ_ASSERT(actor != nullptr);
    Attach(actor, children_.end());
}

void Actor::InsertChild(Actor* actor, int index) {
    QZ_ASSERT(actor != nullptr);
    QZ_ASSERT(index >= 0 && index <= children_.size());
    Attach(actor, children_.begin() + index);
}

Actor* Actor::GetChild(int index) const {
    QZ_ASSERT(index >= 0 && index < children_.size());
    return children_[static_cast<size_t>(index)];
}

#pragma GCC diagnostic pop

void Actor::Attach(Actor* actor, std::vector<Actor*>::iterator place) {
    QZ_ASSERT(IndexOf(actor) == -1);
    QZ_ASSERT(actor->GetParent() == nullptr);
    QZ_ASSERT(actor != this);
    children_.insert(place, actor);
    ++childListVersion_;
    actor->parent_ = this;
    actor->ComputeWorldState(actor->renderState_, renderState_);
}

int Actor::IndexOf(const Actor* actor) const {
    const auto found = std::find(children_.begin(), children_.end(), actor);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

Actor* Actor::RemoveChildAt(int index) {
    Actor* child = children_[static_cast<size_t>(index)];
    children_.erase(children_.begin() + index);
    ++childListVersion_;
    child->parent_ = nullptr;
    return child;
}

void Actor::RemoveFromParent() {
    QZ_ASSERT(GetParent() != nullptr);
    parent_->RemoveChildAt(parent_->IndexOf(this));
}

void Actor::ScheduleDelete() {
    QZ_ASSERT(GetParent() != nullptr);
    if (queuedIn_ == parent_) return;
    // An actor sits in one queue at most, or two parents would delete it.
    LeaveDeletionQueue();
    parent_->pendingDeletes_.push_back(this);
    queuedIn_ = parent_;
}

void Actor::LeaveDeletionQueue() {
    if (queuedIn_ == nullptr) return;
    std::vector<Actor*>& queue = queuedIn_->pendingDeletes_;
    queue.erase(std::find(queue.begin(), queue.end(), this));
    queuedIn_ = nullptr;
}

void Actor::DeleteChildren() {
    while (!children_.empty()) {
        Actor* last = children_.back();
        children_.pop_back();
        ++childListVersion_;
        last->parent_ = nullptr;
        delete last;
    }
}

void Actor::SetName(const std::string& name) {
    Name = name;
    if (name == "Selection") isSelection_ = true;
}

void Actor::SetVisible(const bool& visible) {
    Visible = visible;
    effectiveVisible_ = visible;
    for (Actor* child : children_) child->PropagateVisibility(visible);
}

void Actor::PropagateVisibility(bool visible) {
    effectiveVisible_ = visible;
    for (Actor* child : children_) child->PropagateVisibility(visible);
}

void Actor::Update(float dt) {
    // Most actors are leaves.
    if (children_.empty()) {
        RunPendingDeletes();
        return;
    }
    std::vector<Actor*>& walk = UpdateWalk();
    const size_t first = walk.size();
    walk.insert(walk.end(), children_.begin(), children_.end());
    // Children added during the walk wait for the next step; children that left are skipped.
    for (size_t i = walk.size(); i-- > first;) {
        if (i >= first + kPrefetchAhead) Prefetch(walk[i - kPrefetchAhead]);
        Actor* child = walk[i];
        if (child->parent_ == this) child->Update(dt);
    }
    walk.resize(first);
    RunPendingDeletes();
}

void Actor::RunPendingDeletes() {
    // Entries queued by the deletions themselves are deleted in the same pass.
    while (!pendingDeletes_.empty()) {
        Actor* actor = pendingDeletes_.front();
        pendingDeletes_.erase(pendingDeletes_.begin());
        actor->queuedIn_ = nullptr;
        delete actor;  // it detaches itself from wherever it now hangs
    }
}

void Actor::ComputeWorldState(RenderState& out, const RenderState& parent) const {
    out = parent;
    if (isSelection_) {
        out.Color = Engine::Color();
    } else {
        out.Color.Modulate(Color);
    }
}

void Actor::Traverse(const RenderState& state) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= kPrefetchAhead) Prefetch(children_[i - kPrefetchAhead]);
        children_[i]->DrawFrom(state);
    }
}

void Actor::TraverseAsRoot(const RenderState& base) {
    DrawFrom(base);
}

void Actor::DrawFrom(const RenderState& parent) {
    ComputeWorldState(renderState_, parent);
    ActorVisitor* visitor = renderState_.Visitor;
    if (visitor->Visit(this)) Traverse(renderState_);
    visitor->Leave(this);
}

bool Actor::HitTest(const Deku2D::Vector2& point) {
    if (!IsVisible()) return false;
    switch (HitTestMethod) {
        case kHitBox: {
            const float dx = point.x - renderState_.Position.x, dy = point.y - renderState_.Position.y;
            return dx >= 0 && dx <= Size.x && dy >= 0 && dy <= Size.y;
        }
        case kHitChildren:
            return std::any_of(children_.begin(), children_.end(),
                               [&](Actor* child) { return child->HitTest(point); });
        default:
            return false;
    }
}

void Actor::OnLoaded() {
    if (std::fabs(Size.x) >= 1e-5f || std::fabs(Size.y) >= 1e-5f) return;
    bool anyVisible = false;
    Deku2D::Vector2 largest{0.0f, 0.0f};
    for (Actor* child : children_) {
        if (!child->IsVisible()) continue;
        largest = anyVisible ? Deku2D::Vector2{std::max(largest.x, child->Size.x),
                                               std::max(largest.y, child->Size.y)}
                             : child->Size;
        anyVisible = true;
    }
    if (anyVisible) Size = largest;
}

}  // namespace Engine

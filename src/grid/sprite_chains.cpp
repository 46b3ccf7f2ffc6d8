#include "src/grid/sprite_chains.h"

#include "src/engine/sprite_actor.h"

namespace Game {

namespace {

// next[i]: the index of the sibling a sprite hands over to; kEnd when it names none or an
// actor deeper down, kNone when no actor has the name and for every other kind of child.
constexpr int kEnd = -1;
constexpr int kNone = -2;

enum Mark { kUnvisited = 0, kInProgress = 1, kDone = 2 };

std::vector<int> FindNext(const Engine::Actor& visual) {
    std::vector<int> next(static_cast<size_t>(visual.GetChildCount()), kNone);
    for (int i = 0; i < visual.GetChildCount(); ++i) {
        const auto* sprite = static_cast<const Engine::SpriteActor*>(
            mflect::object_cast(visual.GetChild(i), Engine::SpriteActor::StaticTypeInfo()));
        if (sprite == nullptr) continue;
        const std::string name = sprite->GetNextAnimName();
        int& link = next[static_cast<size_t>(i)];
        if (name.empty()) {
            link = kEnd;
        } else if (const Engine::Actor* named = visual.FindChild(name, true)) {
            link = named->GetParent() == &visual ? visual.IndexOf(named) : kEnd;
        }
    }
    return next;
}

class ChainWalk {
public:
    explicit ChainWalk(std::vector<int> next)
        : next_(std::move(next)), count_(next_.size(), 0), mark_(next_.size(), kUnvisited) {}

    // Counts how often each sprite is reached; answers the index a cycle closes on, or -1.
    int Visit(int i) {
        const size_t at = static_cast<size_t>(i);
        if (next_[at] == kNone) return -1;
        ++count_[at];
        if (next_[at] == kEnd) {
            mark_[at] = kDone;
            return -1;
        }
        if (mark_[at] != kUnvisited) return -1;
        mark_[at] = kInProgress;
        const int n = next_[at];
        if (mark_[static_cast<size_t>(n)] == kInProgress) {
            mark_[at] = kDone;
            return n;
        }
        const int closing = Visit(n);
        if (closing == i) return -1;
        mark_[at] = kDone;
        return closing;
    }

    std::vector<bool> Heads() const {
        std::vector<bool> heads(count_.size());
        for (size_t i = 0; i < count_.size(); ++i) heads[i] = count_[i] == 1;
        return heads;
    }

private:
    std::vector<int> next_;
    std::vector<int> count_;
    std::vector<int> mark_;
};

}  // namespace

std::vector<bool> FindChainHeads(const Engine::Actor& visual) {
    ChainWalk walk(FindNext(visual));
    for (int i = 0; i < visual.GetChildCount(); ++i) walk.Visit(i);
    return walk.Heads();
}

}  // namespace Game

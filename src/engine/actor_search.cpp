// Finding children by name, index, path or predicate.
#include <algorithm>
#include <charconv>
#include <deque>

#include "engine/core/log/crash_report.h"
#include "src/engine/actor.h"
#include "src/engine/utils/split.h"

namespace Engine {

namespace {

// A part made only of digits that fits an int; an empty part is never an index.
bool ParseIndex(const std::string& part, int& index) {
    // A sign is not a digit, so "-1" can only be a name and a parsed index is never negative;
    // callers test just the upper bound. Leading zeros pass: "007" gives 7.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
    // Overflow is the only failure left after the digit test; from_chars then leaves index
    // unwritten, so it may be used only when this answers true.
    return std::from_chars(part.data(), part.data() + part.size(), index).ec == std::errc();
}

// Breadth first below the root: the visitor sees each actor whose children are walked and
// answers the result (null: go on); recursive queues every child that has children.
template <class Visitor>
Actor* WalkBreadthFirst(const Actor* root, bool recursive, const Visitor& visitor) {
    std::deque<const Actor*> queue{root};
    while (!queue.empty()) {
        const Actor* actor = queue.front();
        queue.pop_front();
        bool stop = false;
        // The root is visited even when it has no children. Taking from the front and adding at
        // the back finishes one depth before the next begins.
        if (Actor* found = visitor(
                actor,
                [&](Actor* child) {
                    if (recursive && child->GetChildCount() > 0) queue.push_back(child);
                },
                stop))
            return found;
        if (stop) return nullptr;
    }
    return nullptr;
}

}  // namespace

Actor* Actor::FindChild(const std::string& path, bool recursive) const {
    return FindChild(path, recursive, nullptr);
}

Actor* Actor::FindChild(const std::string& path, bool recursive, std::string* error) const {
    const std::vector<std::string> parts = Utils::Split(path, '/');
    if (parts.empty()) appAssertionFailed("childPathParts.size() == 1", __FILE__, __LINE__);
    int index = 0;
    if (parts.size() == 1) {
        const std::string& part = parts[0];
        const bool isIndex = ParseIndex(part, index);
        // The name loop covers all siblings before the index is tried: with children "a", "2",
        // "c", the path "2" gives child 1, not child 2. The index is tried again at each actor
        // walked, so with recursive "5" may be answered by a deeper actor that has six children,
        // and an index too large here just lets the walk go on.
        return WalkBreadthFirst(this, recursive,
                                [&](const Actor* actor, const auto& enqueue, bool&) -> Actor* {
                                    for (Actor* child : actor->children_) {
                                        if (child->Name == part) return child;
                                        enqueue(child);
                                    }
                                    return isIndex && index < actor->GetChildCount()
                                               ? actor->children_[static_cast<size_t>(index)]
                                               : nullptr;
                                });
    }
    const Actor* current = this;
    // Each step looks only at direct children, so recursive has no effect on a path of several
    // parts. In "Panel/0/Icon" the middle part is first compared with the names in Panel and only
    // then taken as child 0.
    for (const std::string& part : parts) {
        const auto named = std::find_if(current->children_.begin(), current->children_.end(),
                                        [&](const Actor* child) { return child->Name == part; });
        if (named != current->children_.end()) {
            current = *named;
        } else if (ParseIndex(part, index)) {
            if (index >= current->GetChildCount()) {
                const std::string reason = "Actor::FindChild: can't find actor: \"" + path + "\"";
                if (error == nullptr) appFatalErrorAt(reason, __FILE__, __LINE__);
                *error = reason;
                return nullptr;
            }
            current = current->children_[static_cast<size_t>(index)];
        } else {
            // A missing name is an ordinary null: error stays untouched, so a caller that passes
            // it must still test the result.
            return nullptr;
        }
    }
    // At least one step has replaced the starting pointer by now, so the cast never exposes this
    // const actor itself, only a descendant held as non-const.
    return const_cast<Actor*>(current);
}

Actor* Actor::FindChildIf(const Predicate& predicate, bool recursive) const {
    return WalkBreadthFirst(this, recursive, [&](const Actor* actor, const auto& enqueue, bool&) -> Actor* {
        for (Actor* child : actor->children_) {
            // The predicate runs in the middle of a loop over children_, so it must not add or
            // remove children of the actor being walked.
            if (predicate(child)) return child;
            enqueue(child);
        }
        return nullptr;
    });
}

void Actor::ForEachChild(const Predicate& function, bool recursive) const {
    WalkBreadthFirst(this, recursive, [&](const Actor* actor, const auto& enqueue, bool& stop) -> Actor* {
        for (Actor* child : actor->children_) {
            if (!function(child)) {
                stop = true;
                return nullptr;
            }
            enqueue(child);
        }
        return nullptr;
    });
}

void Actor::NotifyLoaded() {
    std::vector<Actor*> order{this};
    // The list grows while it is walked, by index because an insert may move its storage. For a
    // root with children A and B, and C under A, it becomes root, A, B, C and is notified as C, B,
    // A, root.
    for (size_t next = 0; next < order.size(); ++next)
        order.insert(order.end(), order[next]->children_.begin(), order[next]->children_.end());
    // The list is complete before the first OnLoaded, so a child added by one is not notified in
    // this pass, and none may delete an actor still waiting in it.
    for (auto actor = order.rbegin(); actor != order.rend(); ++actor) (*actor)->OnLoaded();
}

}  // namespace Engine

#pragma once
// The node of every visual tree: screen layouts, widgets, buttons, the level map and its
// objects. A parent owns its children and deletes them with itself. Main thread only.
//
// Child order: a lower index is drawn later and so on top; hit tests ask child 0 first;
// updates run from the last child to the first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "mflect/type_info.h"
#include "src/engine/color.h"
#include "src/engine/render_state.h"

namespace Engine {

enum HitTestMethods : int { kHitBox = 0, kHitChildren = 1, kHitNever = 2 };

class Actor {
public:
    using Predicate = std::function<bool(Actor*)>;

    Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // The record registered as "Actor", looked up once; every reflected class answers its own.
    virtual const mflect::type_info* GetTypeInfo() const;
    // Leaves the parent and the deletion queue it sits in, then deletes the children.
    virtual ~Actor();
    virtual void Draw() {}
    // Called by the visitor's Leave, for hidden children too.
    virtual void PostDraw() {}
    // Walks the children from the last to the first: computes each one's world state, visits it
    // and, when the visitor asks, walks its children.
    virtual void Traverse(const RenderState& state);
    // Updates the children present when the step starts, the last first, then deletes the
    // children queued by ScheduleDelete. dt in seconds.
    virtual void Update(float dt);
    // out = parent with the colour rule: white for an actor named "Selection", else the
    // parent's colour modulated by this actor's.
    virtual void ComputeWorldState(RenderState& out, const RenderState& parent) const;
    // Screen coordinates; method 0 the box of Size at the world position, 1 the children.
    virtual bool HitTest(const Deku2D::Vector2& point);
    // After a tree was read, cloned or completed; may run more than once. A size of (0, 0)
    // becomes the largest size of the visible children, per axis.
    virtual void OnLoaded();
    virtual void SetColor(const Engine::Color& color) { Color = color; }
    virtual void SetHitTestMethod(const int& method) { HitTestMethod = method; }

    // The tree. Adding or inserting a null actor, one of this actor's children, one with a
    // parent or the actor itself is fatal, and so is an index out of range.
    void AddChild(Actor* actor);
    void InsertChild(Actor* actor, int index);
    Actor* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    int IndexOf(const Actor* actor) const;
    Actor* GetParent() const { return parent_; }
    // Detaches and returns the child at the index (which must be valid); the caller owns it.
    Actor* RemoveChildAt(int index);
    // Detaches this actor (fatal without a parent); the caller owns it.
    void RemoveFromParent();
    // Queues this actor for deletion at the end of its parent's next Update (fatal without a
    // parent); twice queued is once deleted. It is drawn and updated until then.
    void ScheduleDelete();
    // Deletes every child, the last first.
    void DeleteChildren();
    // Rises whenever a child comes or goes: while it stands, the children are the same actors
    // in the same order.
    uint64_t GetChildListVersion() const { return childListVersion_; }

    std::string GetName() const { return Name; }
    // The name "Selection" also makes the world colour white; no other name undoes that.
    void SetName(const std::string& name);
    Deku2D::Vector2& GetSize() { return Size; }
    std::string GetExternalReference() const { return ExternalReference; }
    void SetExternalReference(const std::string& reference) { ExternalReference = reference; }
    std::string GetAnimGroupId() const { return AnimGroupId; }
    void SetAnimGroupId(const std::string& id) { AnimGroupId = id; }
    int GetHitTestMethod() const { return HitTestMethod; }
    // The world state of the last drawing pass; the visitor changes it for an extra pass.
    const RenderState& GetRenderState() const { return renderState_; }
    RenderState& GetRenderState() { return renderState_; }

    // Visible and not hidden by an ancestor.
    bool IsVisible() const { return Visible && effectiveVisible_; }
    // Sets the own and the effective visibility, then propagates it to every child.
    void SetVisible(const bool& visible);
    // Sets the effective visibility of this actor and its whole subtree, not their own flags.
    void PropagateVisibility(bool visible);

    // A path of names and decimal indices separated by '/'. One part is searched breadth
    // first (recursive: the whole subtree), a name match on a level winning over the index;
    // several parts walk down from this actor, an index out of range being fatal. An empty
    // path is fatal; an empty part is never an index, a part too long for an int is a name.
    Actor* FindChild(const std::string& path, bool recursive) const;
    // The same; with error given, an index out of range answers null with the reason there.
    Actor* FindChild(const std::string& path, bool recursive, std::string* error) const;
    // Breadth first over the children (recursive: the whole subtree), never this actor.
    Actor* FindChildIf(const Predicate& predicate, bool recursive) const;
    // The same walk; false from the function stops it at once.
    void ForEachChild(const Predicate& function, bool recursive) const;
    // Runs OnLoaded over the subtree, the deepest level first and this actor last.
    void NotifyLoaded();

    // Inserts the trees that external references name (breadth first; below a reference
    // nothing else is searched). With error given, a reference the loader cannot load stops
    // the resolution with the reason there (Utils::LoadActor) instead of ending the program.
    void ResolveExternalReferences(std::string* error = nullptr);
    // A deep copy of the subtree, of the same dynamic types. The children a constructor makes
    // (ConstructedParts) are not copied again: the copy's own take their properties.
    Actor* Clone() const;
    // The children this actor's constructor made, in a fixed order; none by default.
    virtual std::vector<Actor*> ConstructedParts() const { return {}; }
    // Gives a clone of this actor the state that no reflected property holds; nothing by default.
    virtual void CopyStateTo(Actor* /*copy*/) const {}
    // Copies every reflected property but "Children" of the nearest type both share, the
    // most derived first, through the target's setters.
    void CopyPropertiesTo(Actor* target) const;

    // Draws the tree with this actor as its root, from the owner's base state.
    void TraverseAsRoot(const RenderState& base);
    // Draws this actor and its subtree as a child of the given state: its world state from it,
    // the visitor's Visit, the walk of its children when the visitor asks, then Leave.
    void DrawFrom(const RenderState& parent);

    // Reflected properties, named as their keys.
    bool VisibleInEditor = true;
    std::string Name;
    bool Visible = true;
    Deku2D::Vector2 Size{0.0f, 0.0f};
    std::string ExternalReference;
    Engine::Color Color;
    int HitTestMethod = kHitBox;
    std::string AnimGroupId;

protected:
    RenderState renderState_;

private:
    void Attach(Actor* actor, std::vector<Actor*>::iterator place);
    void RunPendingDeletes();
    void LeaveDeletionQueue();

    bool isSelection_ = false;
    std::vector<Actor*> children_;
    uint64_t childListVersion_ = 0;
    Actor* parent_ = nullptr;
    bool effectiveVisible_ = true;
    std::vector<Actor*> pendingDeletes_;
    // The parent whose pendingDeletes_ holds this actor; the actor may have left it since.
    Actor* queuedIn_ = nullptr;
};

}  // namespace Engine

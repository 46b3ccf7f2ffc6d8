// The actor tree: order of drawing, updates and hit tests, deferred deletion, visibility, world
// state, sizes after loading and the fatal checks.
#include <gtest/gtest.h>

#include <memory>

#include "src/engine/game_render_visitor.h"
#include "tests/actors/actor_support.h"
#include "tests/support/draw_tree.h"

namespace {

using Engine::Actor;
using test::EventLog;
using test::ProbeActor;

// A parent with the children A, B and C, in index order.
struct ThreeChildren {
    // Declared before parent and so destroyed after it: the children that parent deletes hold a
    // pointer to this log.
    EventLog log;
    Actor parent;
    ThreeChildren() {
        for (const char* name : {"A", "B", "C"}) parent.AddChild(new ProbeActor(name, &log));
    }
};

// Some tests call this for the world states rather than the log, because drawing brings
// GetRenderState up to date for the whole tree.
void Draw(Actor& root) {
    test::DrawTree(root);
}

// Index 0 is the front: it is painted over the others and asked first for a hit. Updates run from
// the highest index down, like drawing.
TEST(ActorTree, ChildZeroIsDrawnLastUpdatedLastAndHitFirst) {
    ThreeChildren tree;
    Draw(tree.parent);
    tree.parent.Update(0.016f);
    tree.parent.HitTestMethod = Engine::kHitChildren;
    // The point misses all three empty boxes at the origin, so no hit cuts the walk short and the
    // log shows its full order.
    EXPECT_FALSE(tree.parent.HitTest({-1.0f, -1.0f}));
    EXPECT_EQ(tree.log, (EventLog{"draw C", "draw B", "draw A", "update C", "update B", "update A", "hit A",
                                  "hit B", "hit C"}));
}

TEST(ActorTree, TheFirstChildThatIsHitEndsTheChildrenTest) {
    ThreeChildren tree;
    tree.parent.HitTestMethod = Engine::kHitChildren;
    // B's box now reaches from 0 to 10 with both ends included, so the point (10, 0) lies on its
    // edge. A, still of size zero, misses it, and C is never asked.
    tree.parent.GetChild(1)->Size = {10.0f, 10.0f};
    EXPECT_TRUE(tree.parent.HitTest({10.0f, 0.0f}));
    EXPECT_EQ(tree.log, (EventLog{"hit A", "hit B"}));
}

TEST(ActorTree, TheBoxTestIncludesBothEndsAndIgnoresTheScale) {
    struct Case {
        Deku2D::Vector2 point;
        int method;
        bool hit;
    };
    // Position (100, 50) and size (40, 20) give a box from (100, 50) to (140, 70). With the scale
    // of 3 applied, x = 140.1 would still be inside. Methods 2 and 7 refuse (120, 60) although it
    // lies in the box.
    const Case cases[] = {{{100, 50}, 0, true},    {{140, 70}, 0, true},  {{140.1f, 70}, 0, false},
                          {{99.9f, 60}, 0, false}, {{120, 60}, 2, false}, {{120, 60}, 7, false}};
    for (const Case& c : cases) {
        Engine::TransformActor actor;
        actor.Position = {100, 50};
        actor.Scale = {3, 3};
        actor.Size = {40, 20};
        actor.SetHitTestMethod(c.method);
        Actor root;
        root.AddChild(&actor);
        Draw(root);
        EXPECT_EQ(actor.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y << " method " << c.method;
        // The actor is on the stack, and root, destroyed first, would otherwise delete it as its
        // child.
        actor.RemoveFromParent();
    }
}

TEST(ActorTree, AChildScheduledTwiceIsDeletedOnceAtTheEndOfTheParentsUpdate) {
    ThreeChildren tree;
    Actor* b = tree.parent.GetChild(1);
    b->ScheduleDelete();
    b->ScheduleDelete();
    Draw(tree.parent);  // still drawn
    EXPECT_EQ(tree.parent.GetChildCount(), 3);
    // B still gets its own step in this call, as the log below shows, because the queue is emptied
    // after the walk over the children.
    tree.parent.Update(0.016f);
    EXPECT_EQ(tree.parent.GetChildCount(), 2);
    EXPECT_EQ(tree.parent.GetChild(0)->GetName(), "A");
    EXPECT_EQ(tree.parent.GetChild(1)->GetName(), "C");
    EXPECT_EQ(tree.log, (EventLog{"draw C", "draw B", "draw A", "update C", "update B", "update A"}));
    tree.parent.Update(0.016f);  // nothing is deleted twice
    EXPECT_EQ(tree.parent.GetChildCount(), 2);
}

// Schedules its own deletion from inside its parent's update.
class SelfDeleting : public ProbeActor {
public:
    using ProbeActor::ProbeActor;
    // Logs its step first and then queues itself while the parent is still walking its children.
    // Deleting at once would destroy the object whose method is running.
    void Update(float dt) override {
        ProbeActor::Update(dt);
        ScheduleDelete();
    }
};

// The parent empties its queue after the walk, so an entry made during the walk does not wait for
// the next Update. A comes after B in the walk and must still get its step.
TEST(ActorTree, ADeletionScheduledDuringTheUpdateHappensInTheSameCall) {
    EventLog log;
    Actor parent;
    parent.AddChild(new ProbeActor("A", &log));
    parent.AddChild(new SelfDeleting("B", &log));
    parent.AddChild(new ProbeActor("C", &log));
    parent.Update(0.016f);
    EXPECT_EQ(log, (EventLog{"update C", "update B", "update A"}));
    ASSERT_EQ(parent.GetChildCount(), 2);
    EXPECT_EQ(parent.FindChild("B", false), nullptr);
}

// In the second case the child's present parent is not the one that queued it, so a destructor
// that looked only at GetParent would leave a dangling entry behind.
TEST(ActorTree, AnActorDeletedWhileQueuedLeavesTheQueue) {
    struct Case {
        const char* what;
        bool moveFirst;
    };
    for (const Case& c : {Case{"deleted in place", false}, Case{"deleted after leaving that parent", true}}) {
        EventLog log;
        Actor parent, elsewhere;
        auto* child = new ProbeActor("A", &log);
        parent.AddChild(child);
        child->ScheduleDelete();
        if (c.moveFirst) {
            child->RemoveFromParent();
            elsewhere.AddChild(child);
        }
        // Must leave both the child list it is in and the queue it is in, which belong to two
        // different actors when moveFirst is set.
        delete child;
        parent.Update(0.016f);  // would delete it a second time (the sanitizer build sees it)
        EXPECT_EQ(parent.GetChildCount(), 0) << c.what;
        EXPECT_EQ(elsewhere.GetChildCount(), 0) << c.what;
    }
}

// Moving a queued actor does not rescue it: the entry stays with the parent it had when
// ScheduleDelete was called.
TEST(ActorTree, AQueuedActorThatMovedIsStillDeletedByTheParentThatQueuedIt) {
    EventLog log;
    Actor parent, elsewhere;
    auto* child = new ProbeActor("A", &log);
    parent.AddChild(child);
    child->ScheduleDelete();
    child->RemoveFromParent();
    elsewhere.AddChild(child);
    // Elsewhere is never updated here, so its child can only have gone through the queue of the
    // former parent.
    parent.Update(0.016f);
    EXPECT_EQ(elsewhere.GetChildCount(), 0);
}

TEST(ActorTree, AQueueThatGoesWithItsParentForgetsItsEntries) {
    EventLog log;
    auto parent = std::make_unique<Actor>();
    Actor elsewhere;
    auto* child = new ProbeActor("A", &log);
    parent->AddChild(child);
    child->ScheduleDelete();
    child->RemoveFromParent();
    elsewhere.AddChild(child);
    // The queue dies before its entry is due. The child has a new parent by now, so it is
    // forgotten and not deleted, unlike a queued actor without a parent in the test further down.
    parent.reset();
    EXPECT_EQ(elsewhere.GetChildCount(), 1);  // and deleting it later touches no dead queue
}

// Counts destructor runs in an int outside the actor, which can still be read when the actor is
// gone. The int must outlive the actor.
struct CountedActor : Actor {
    explicit CountedActor(int* deletions) : deletions_(deletions) {}
    ~CountedActor() override { ++*deletions_; }
    int* deletions_;
};

TEST(ActorTree, AQueuedActorThatLeftForNowhereGoesWithTheParentThatQueuedIt) {
    int deletions = 0;
    auto parent = std::make_unique<Actor>();
    auto* child = new CountedActor(&deletions);
    parent->AddChild(child);
    child->ScheduleDelete();
    // From here on the child is in no child list, and the queue entry is its sole owner. If the
    // dying parent merely forgot it, as it does with an adopted one, the child would leak.
    child->RemoveFromParent();
    parent.reset();
    EXPECT_EQ(deletions, 1);
}

TEST(ActorTree, DestroyingAParentDeletesTheWholeSubtree) {
    int deletions = 0;
    auto root = std::make_unique<Actor>();
    auto* middle = new CountedActor(&deletions);
    root->AddChild(middle);
    middle->AddChild(new CountedActor(&deletions));
    // The leaf is now listed twice in middle, as a child and as a queue entry, and both lists go
    // with middle. A third deletion would mean that each list deleted it.
    middle->GetChild(0)->ScheduleDelete();
    root.reset();
    EXPECT_EQ(deletions, 2);  // each once, the queued leaf too (the sanitizers see a double delete)
}

TEST(ActorTree, HidingAParentHidesTheSubtreeUntilItIsShownAgain) {
    ThreeChildren tree;
    Actor* b = tree.parent.GetChild(1);
    b->AddChild(new ProbeActor("B1", &tree.log));
    b->GetChild(0)->SetVisible(false);
    tree.parent.SetVisible(false);
    EXPECT_FALSE(b->IsVisible());
    // Visible is the actor's own flag and stays true, while IsVisible also reflects the hidden
    // parent.
    EXPECT_TRUE(b->Visible);
    b->SetVisible(true);  // visible by itself, yet the parent stops drawing and hit tests first
    EXPECT_TRUE(b->IsVisible());
    // Puts (1, 1) inside B's box, so the false below comes from the hidden parent and not from a
    // miss.
    b->Size = {10, 10};
    tree.parent.HitTestMethod = Engine::kHitChildren;
    Draw(tree.parent);
    EXPECT_FALSE(tree.parent.HitTest({1, 1}));
    EXPECT_TRUE(tree.log.empty());
    tree.parent.SetVisible(true);
    EXPECT_FALSE(b->GetChild(0)->IsVisible());  // its own flag still says no
    Draw(tree.parent);
    // B1 is missing because its own flag is still false. Nothing was logged while the parent was
    // hidden, so these three entries all come from the second draw.
    EXPECT_EQ(tree.log, (EventLog{"draw C", "draw B", "draw A"}));
}

TEST(ActorTree, TheSelectionIsWhiteWhateverItsParentsColour) {
    Actor parent;
    parent.Color = Engine::Color::FromArgb(0x80FF0000);
    auto* selection = new Actor();
    selection->SetName("Selection");
    auto* child = new Actor();
    child->Color = Engine::Color::FromArgb(0x80808080);
    auto* plain = new Actor();
    parent.AddChild(selection);
    parent.AddChild(plain);
    selection->AddChild(child);
    Draw(parent);
    EXPECT_EQ(selection->GetRenderState().Color.ToArgb(), 0xFFFFFFFFu);
    // The child multiplies with the selection's white and keeps its own value. Had the parent's
    // colour come through, green and blue would be 0.
    EXPECT_EQ(child->GetRenderState().Color.ToArgb(), 0x80808080u);
    // The control: a sibling with another name does take the parent's colour.
    EXPECT_EQ(plain->GetRenderState().Color.ToArgb(), 0x80FF0000u);
    selection->SetName("Other");  // no other name clears it
    Draw(parent);
    EXPECT_EQ(selection->GetRenderState().Color.ToArgb(), 0xFFFFFFFFu);
}

TEST(ActorTree, ThePivotIsScaledByTheWorldScaleAndTheParentsScale) {
    struct Case {
        Deku2D::Vector2 parentPosition, parentScale, expectedPosition, expectedScale;
    };
    // The parent's scale enters twice, in the world scale that sizes the pivot offset and in the
    // scaling of the result. In the second row x is 300 - 0.5 * 4 * 100 = 100, then 10 + 2 * 100 =
    // 210; y is 200 - 0.5 * 2 * 40 = 160, then 20 + 160 = 180.
    const Case cases[] = {{{0, 0}, {1, 1}, {200, 160}, {2, 2}},
                          {{10, 20}, {2, 1}, {10 + 2 * (300 - 0.5f * 4 * 100), 20 + 160}, {4, 2}}};
    for (const Case& c : cases) {
        Engine::TransformActor parent;
        parent.Position = c.parentPosition;
        parent.Scale = c.parentScale;
        auto* actor = new Engine::TransformActor();
        actor->Pivot = {0.5f, 0.5f};
        actor->Size = {100, 40};
        actor->Scale = {2, 2};
        actor->Position = {300, 200};
        parent.AddChild(actor);
        Draw(parent);
        const Engine::RenderState& state = actor->GetRenderState();
        EXPECT_FLOAT_EQ(state.Position.x, c.expectedPosition.x);
        EXPECT_FLOAT_EQ(state.Position.y, c.expectedPosition.y);
        EXPECT_FLOAT_EQ(state.Scale.x, c.expectedScale.x);
        EXPECT_FLOAT_EQ(state.Scale.y, c.expectedScale.y);
    }
}

TEST(ActorTree, AnAddedChildGetsItsWorldStateAtOnce) {
    Engine::TransformActor parent;
    parent.Position = {10, 10};
    // Brings the parent's own world position to (10, 10) before the child is placed relative to
    // it.
    Draw(parent);
    auto* child = new Engine::TransformActor();
    child->Position = {5, 0};
    // No draw follows, so the 10 + 5 = 15 below must come from the insertion itself.
    parent.InsertChild(child, 0);
    EXPECT_FLOAT_EQ(child->GetRenderState().Position.x, 15.0f);
}

TEST(ActorTree, ASizeOfZeroBecomesTheLargestVisibleChildsPerAxis) {
    struct Case {
        bool secondVisible;
        Deku2D::Vector2 own, expected;
    };
    // The children measure (10, 50) and (30, 20). Each axis takes its own maximum, so (30, 50)
    // mixes the two. With the second hidden only (10, 50) counts. A size with one axis set, as in
    // (5, 0), is kept whole and its zero is not filled in.
    const Case cases[] = {{true, {0, 0}, {30, 50}}, {false, {0, 0}, {10, 50}}, {true, {5, 0}, {5, 0}}};
    for (const Case& c : cases) {
        Actor actor;
        actor.Size = c.own;
        actor.AddChild(new Actor());
        actor.AddChild(new Actor());
        actor.GetChild(0)->Size = {10, 50};
        actor.GetChild(1)->Size = {30, 20};
        actor.GetChild(1)->SetVisible(c.secondVisible);
        actor.NotifyLoaded();
        EXPECT_EQ(actor.Size.x, c.expected.x);
        EXPECT_EQ(actor.Size.y, c.expected.y);
        actor.NotifyLoaded();  // repeating changes nothing
        EXPECT_EQ(actor.Size.x, c.expected.x);
    }
    Actor hiddenOnly;
    hiddenOnly.AddChild(new Actor());
    hiddenOnly.GetChild(0)->Size = {10, 10};
    hiddenOnly.GetChild(0)->SetVisible(false);
    // Without a visible child there is nothing to measure, and the size stays zero.
    hiddenOnly.NotifyLoaded();
    EXPECT_EQ(hiddenOnly.Size.x, 0.0f);
}

TEST(ActorTree, NotifyLoadedRunsTheDeepestLevelFirstAndTheRootLast) {
    struct Recorder : Actor {
        Recorder(const char* name, EventLog* log) : log_(log) { Name = name; }
        void OnLoaded() override { log_->push_back(Name); }
        EventLog* log_;
    };
    EventLog log;
    Recorder root("root", &log);
    auto* a = new Recorder("a", &log);
    root.AddChild(a);
    root.AddChild(new Recorder("b", &log));
    a->AddChild(new Recorder("a1", &log));
    root.NotifyLoaded();
    // This is the breadth-first order root, a, b, a1 turned round. A depth-first walk would give
    // "a1", "a", "b" or "b", "a1", "a", so a recursive rewrite would change the order in which
    // OnLoaded runs.
    EXPECT_EQ(log, (EventLog{"a1", "b", "a", "root"}));
}

TEST(ActorTree, InsertRemoveAndIndexOf) {
    Actor parent;
    auto* a = new Actor();
    auto* b = new Actor();
    parent.AddChild(a);
    parent.InsertChild(b, 0);
    EXPECT_EQ(parent.IndexOf(b), 0);
    EXPECT_EQ(parent.IndexOf(a), 1);
    EXPECT_EQ(parent.IndexOf(&parent), -1);
    // RemoveChildAt hands the child to the caller, who must delete it or add it again. The
    // unique_ptr holds it in between.
    std::unique_ptr<Actor> removed(parent.RemoveChildAt(0));
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(b->GetParent(), nullptr);
    // One child is left, so index 1 equals the count and is still valid. release gives the
    // ownership back to the tree.
    parent.InsertChild(removed.release(), 1);  // the child count appends
    EXPECT_EQ(parent.GetChild(1), b);
    parent.DeleteChildren();
    EXPECT_EQ(parent.GetChildCount(), 0);
}

using ActorTreeDeathTest = testing::Test;

TEST(ActorTreeDeathTest, BrokenInvariantsAreFatal) {
    Actor parent, other;
    parent.AddChild(new Actor());
    Actor* child = parent.GetChild(0);
    struct Case {
        std::function<void()> call;
        const char* expression;
    };
    // The expected texts also fix the order of the checks: adding child to its own parent again
    // breaks both the IndexOf and the GetParent rule, and IndexOf must report it. Parent has one
    // child, so 0 and 1 are the valid insert positions and 2 is the first beyond them.
    const Case cases[] = {
        {[&] { parent.AddChild(nullptr); }, "actor != nullptr"},
        {[&] { parent.AddChild(child); }, R"(IndexOf\(actor\) == -1)"},
        {[&] { other.AddChild(child); }, R"(actor->GetParent\(\) == nullptr)"},
        {[&] { parent.AddChild(&parent); }, "actor != this"},
        {[&] { parent.InsertChild(nullptr, 0); }, "actor != nullptr"},
        {[&] { parent.InsertChild(new Actor(), 2); }, R"(index >= 0 && index <= children_\.size\(\))"},
        {[&] { parent.InsertChild(new Actor(), -1); }, R"(index >= 0 && index <= children_\.size\(\))"},
        {[&] { parent.InsertChild(child, 0); }, R"(IndexOf\(actor\) == -1)"},
        {[&] { parent.ScheduleDelete(); }, R"(GetParent\(\) != nullptr)"},
        {[&] { parent.RemoveFromParent(); }, R"(GetParent\(\) != nullptr)"},
    };
    for (const Case& c : cases) {
        // Each call runs in a process of its own that exits, so the tree here stays as it was for
        // the next row.
        EXPECT_EXIT(c.call(), testing::ExitedWithCode(1),
                    std::string(R"(Assertion failed\. Expression: ")") + c.expression +
                        R"(" At file: ".*actor\.cpp")");
    }
}

}  // namespace

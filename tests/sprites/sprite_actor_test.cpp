// Sprite actors: clamping, repeated runs and the hand-over, hit tests, the wind function's
// no-op cases and the registration of the keys.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "mflect/property_info.h"
#include "src/engine/utils/sprite_actors.h"
#include "tests/support/reflection_documents.h"

namespace {

using Engine::SpriteActor;
using Engine::Utils::CreateSpriteActor;

// Updates in steps of 0.1 s (one frame of T_STRIP) until the actor hides, at most 200 times;
// answers the runs that ended.
int RunsUntilHidden(SpriteActor* actor) {
    int runs = 0;
    // Counts one for each run that ends, not one for the whole animation, which is how the tests
    // see the number that was drawn between the bounds.
    actor->SetAnimationFinishedCallback([&](Engine::Sprite*) { ++runs; });
    actor->StartAnimation();
    // Time is fed in through the parent, so the actor must have been added to one before. The
    // longest case takes 4 runs of 4 frames, 16 steps; the limit of 200 only keeps an actor that
    // never hides from hanging the test.
    for (int i = 0; i < 200 && actor->IsVisible(); ++i) actor->GetParent()->Update(0.1f);
    return runs;
}

// T_TWO cuts four cells into the sequences {0, 1} and {2, 3}, so 0 and 1 are the only valid
// sequence indexes, and also the only valid frame indexes within a sequence.
TEST(SpriteActors, SequenceAndFrameAreClampedWhenTheSpriteHasFrames) {
    std::unique_ptr<SpriteActor> two(CreateSpriteActor("T_TWO", 0));
    struct Case {
        int sequence;
        int expected;
    };
    for (const Case c : {Case{5, 1}, Case{-2, 0}, Case{1, 1}}) {
        two->SetSequence(c.sequence);
        EXPECT_EQ(two->SpriteSequence, c.expected) << c.sequence;
    }
    EXPECT_EQ(two->GetSprite().GetSequenceIndex(), 1);
    two->SetSequence(7);
    EXPECT_EQ(two->GetSprite().GetSequenceIndex(), 1);  // unchanged until a valid index
    struct FrameCase {
        int frame;
        int expected;
    };
    // The frame is held within the current sequence and not within the whole picture: 99 becomes
    // 1, although the picture has four frames.
    for (const FrameCase c : {FrameCase{-3, 0}, FrameCase{99, 1}, FrameCase{1, 1}}) {
        // Started anew for each case, so that the Stopped checked at the end can only come from
        // SetFrame.
        two->StartAnimation();
        ASSERT_FALSE(two->GetSprite().Stopped);
        two->SetFrame(c.frame);
        EXPECT_EQ(two->SpriteFrame, c.expected) << c.frame;
        EXPECT_EQ(two->GetSprite().GetFrameIndex(), c.expected) << c.frame;
        EXPECT_TRUE(two->GetSprite().Stopped);
    }

    // An actor without a sprite has no range to clamp to, so it keeps the values as they are
    // given.
    std::unique_ptr<SpriteActor> bare(new SpriteActor);
    bare->SetSequence(5);
    EXPECT_EQ(bare->SpriteSequence, 5);
    bare->SetFrame(7);
    EXPECT_EQ(bare->SpriteFrame, 7);
    bare->SetRandomFrame();  // no frames to draw from
    EXPECT_EQ(bare->SpriteFrame, 7);
}

// Entries whose counts cut their picture into no frame or no sequence are refused by the
// manifest: the actor has the missing picture's one frame to draw and to seek into.
TEST(SpriteActors, APictureCutIntoNothingShowsTheMissingPictureAndPlaysOn) {
    // The three entries have Rows 0, FramesPerSequence 0 and Total 0. The requested frame 2 lies
    // beyond the single frame of the missing picture and must end up as 0, with loading, starting
    // and updating all passing through.
    for (const char* id : {"T_EMPTY", "T_NO_SEQUENCE", "T_NO_TOTAL"}) {
        SpriteActor actor;
        test::Read(&actor, "SpriteActor",
                   std::string(R"({"SpriteId": ")") + id + R"(", "SpriteFrame": "2"})");
        actor.OnLoaded();
        actor.StartAnimation();
        actor.Update(0.5f);
        EXPECT_EQ(actor.GetSprite().GetFrameCount(), 1) << id;
        EXPECT_EQ(actor.GetSprite().GetSequenceCount(), 1) << id;
        EXPECT_EQ(actor.SpriteFrame, 0) << id;
    }
}

TEST(SpriteActors, SetSpriteIdTakesTheFrameSizeAndAnUnknownIdShowsTheFallback) {
    SpriteActor actor;
    test::Read(&actor, "SpriteActor", R"({"SpriteId": "T_TALL"})");
    EXPECT_EQ(actor.Size.x, 32.0f);
    EXPECT_EQ(actor.Size.y, 64.0f);
    EXPECT_EQ(actor.GetSprite().GetSequenceIndex(), 0);
    EXPECT_EQ(actor.GetSprite().GetFrameIndex(), 0);
    // The actor keeps the identifier it was asked for, though the manifest does not know it, and
    // its size follows the fallback frame: the height drops from 64 to 32.
    actor.SetSpriteId("NOT_LISTED");
    EXPECT_EQ(actor.GetSpriteId(), "NOT_LISTED");
    EXPECT_EQ(actor.GetSprite().GetFrameCount(), 1);
    EXPECT_EQ(actor.Size.x, 32.0f);
    EXPECT_EQ(actor.Size.y, 32.0f);
}

TEST(SpriteActors, RepeatBoundsGiveEveryCountBetweenThemThenTheActorHides) {
    struct Case {
        int min, max;
        std::set<int> counts;
    };
    // (2, 1) is reversed and was never ordered: no OnLoaded ran.
    for (const Case& c : {Case{2, 4, {2, 3, 4}}, Case{2, 1, {1, 2}}}) {
        std::set<int> counts;
        // The number of runs is drawn at random, so one trial proves little. With an even draw
        // from three values, the chance that 40 trials miss one of them is about 3 * (2/3)^40,
        // less than one in a million.
        for (int trial = 0; trial < 40; ++trial) {
            Engine::Actor parent;
            SpriteActor* actor = CreateSpriteActor("T_STRIP", 0);
            parent.AddChild(actor);
            actor->RepeatAnimMin = c.min;
            actor->RepeatAnimMax = c.max;
            counts.insert(RunsUntilHidden(actor));
            EXPECT_FALSE(actor->IsVisible());
        }
        EXPECT_EQ(counts, c.counts) << c.min << ".." << c.max;
    }
}

// With both bounds at 1 the actor plays once and stays, whereas the other bounds tested above make
// it hide. Starting on frame 1 of 4 at 0.1 s each, it is through after about 0.3 s; the ten
// updates go well past that and must leave it on frame 3.
TEST(SpriteActors, BothBoundsOneStaysVisibleOnTheLastFrame) {
    Engine::Actor parent;
    SpriteActor* actor = CreateSpriteActor("T_STRIP", 1);
    parent.AddChild(actor);
    actor->StartAnimation();
    EXPECT_TRUE(actor->IsAnimationStarted());
    EXPECT_EQ(actor->GetSprite().GetFrameIndex(), 1);  // from SpriteFrame
    for (int i = 0; i < 10; ++i) parent.Update(0.1f);
    EXPECT_TRUE(actor->IsVisible());
    EXPECT_TRUE(actor->GetSprite().Stopped);
    EXPECT_EQ(actor->GetSprite().GetFrameIndex(), 3);
    actor->StopAnimation();
    EXPECT_FALSE(actor->IsAnimationStarted());
}

TEST(SpriteActors, TheNextAnimationTakesOverWhenTheRunsAreDone) {
    Engine::Actor parent;
    SpriteActor* a = CreateSpriteActor("T_LOOP", 0);
    a->SetNextAnimName("B");
    // B is put one level down, in a group beside a, so a search among the direct siblings alone
    // would not find it.
    auto* group = new Engine::Actor();
    SpriteActor* b = CreateSpriteActor("T_STRIP", 0);
    b->SetName("B");
    b->SetVisible(false);
    parent.AddChild(a);
    parent.AddChild(group);
    group->AddChild(b);
    a->StartAnimation();
    EXPECT_FALSE(a->GetSprite().GetSequence(0).Loop);  // so that the runs can end
    // Four steps of 0.1 s are exactly one run of the four frames.
    for (int i = 0; i < 4; ++i) parent.Update(0.1f);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(b->IsAnimationStarted());
    EXPECT_FALSE(b->GetSprite().Stopped);

    // A name that nobody bears must not keep the actor on screen: it hides as if the hand-over had
    // taken place.
    SpriteActor* lost = CreateSpriteActor("T_STRIP", 0);
    lost->SetNextAnimName("Nobody");
    parent.AddChild(lost);
    lost->StartAnimation();
    for (int i = 0; i < 4; ++i) parent.Update(0.1f);
    EXPECT_FALSE(lost->IsVisible());
}

// The mask is read row by row, so "0110" sets the right cell of the upper row and the left cell of
// the lower one. The expected hits fit cells of 4 x 4 units: x 5, y 1 is column 1, row 0 and hits,
// while x 9 would be column 2, outside the mask. Method 0 tests the 32 x 32 frame instead and
// counts its far edge as inside, so 32 hits and 33 does not.
TEST(SpriteActors, HitTestsByFrameOrMaskIgnoreTheActorsVisibility) {
    std::unique_ptr<SpriteActor> actor(CreateSpriteActor("T_STRIP", 0));
    actor->HitMaskWidth = 2;
    actor->HitMaskHeight = 2;
    actor->SetHitMaskData("0110");
    EXPECT_EQ(actor->GetHitMaskData(), "0110");
    struct Case {
        int method;
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {1, 5, 1, true},  {1, 1, 5, true},   {1, 1, 1, false},  {1, -2, 1, false},  {1, 9, 1, false},
        {1, 5, 9, false}, {0, 10, 10, true}, {0, 32, 32, true}, {0, 33, 10, false}, {0, -1, 10, false},
    };
    for (bool visible : {true, false}) {
        actor->SetVisible(visible);
        for (const Case& c : cases) {
            actor->SetHitTestMethod(c.method);
            EXPECT_EQ(actor->HitTest({c.x, c.y}), c.hit)
                << c.method << " " << c.x << "," << c.y << " " << visible;
        }
    }
    actor->SetHitMaskData("1");  // shorter than width x height: cells past it miss
    actor->SetHitTestMethod(1);
    EXPECT_TRUE(actor->HitTest({1, 1}));
    EXPECT_FALSE(actor->HitTest({5, 1}));
}

// Covers two early ways out: an object with no child at all, and one whose Visual holds only a
// child of another name. The child is compared by address, so one exchanged for a mesh would be
// noticed.
TEST(SpriteActors, TheWindFunctionLeavesAnObjectWithoutVisualOrBaseUnchanged) {
    Engine::Actor plain;
    Engine::Utils::MorphBaseIntoDistMeshAndAnimate_(&plain);
    EXPECT_EQ(plain.GetChildCount(), 0);
    Engine::Actor object;
    auto* visual = new Engine::Actor();
    visual->SetName("Visual");
    object.AddChild(visual);
    SpriteActor* other = CreateSpriteActor("T_TALL", 0);
    other->SetName("Top");
    visual->AddChild(other);
    Engine::Utils::MorphBaseIntoDistMeshAndAnimate_(&object);
    ASSERT_EQ(visual->GetChildCount(), 1);
    EXPECT_EQ(visual->GetChild(0), other);
}

// The caller owns the returned mesh. Frame 2 of 4 columns starts at U 2 / 4 = 0.5, and vertex (1,
// 1) lies at the frame's width, 32: the vertices are relative to the actor, and the position 7, 8
// is not added to them.
TEST(SpriteActors, MakeDistortionMeshCopiesTheProperties) {
    std::unique_ptr<SpriteActor> actor(CreateSpriteActor("T_STRIP", 2));
    actor->SetPosition({7, 8});
    actor->BlendMode = 1;
    std::unique_ptr<Engine::DistortionMesh> mesh(Engine::Utils::MakeDistortionMesh(*actor));
    EXPECT_EQ(mesh->GetSpriteId(), "T_STRIP");
    EXPECT_EQ(mesh->SpriteFrame, 2);
    EXPECT_EQ(mesh->Position.x, 7.0f);
    EXPECT_EQ(mesh->BlendMode, 1);
    EXPECT_EQ(mesh->GetVertex(1, 1).position->x, 32.0f);
    EXPECT_FLOAT_EQ(mesh->GetVertex(0, 0).texCoord->x, 0.5f);
}

// The count and the list work together: an added key changes the count, and a renamed one is no
// longer found. A new key therefore needs both changed, and a default attribute too, since
// SpriteId alone goes without.
TEST(SpriteActorSchema, ThirteenKeysEachWithADefaultButTheIdentifier) {
    const mflect::type_info& record = test::Record("SpriteActor");
    EXPECT_EQ(record.properties().size(), 13u);
    for (const char* key : {"SpriteId", "SpriteFrame", "SpriteSequence", "Animate", "RepeatAnimMin",
                            "RepeatAnimMax", "NextAnimName", "HitMaskWidth", "HitMaskHeight", "HitMaskData",
                            "BlendMode", "SoundFrames", "Sounds"}) {
        const mflect::property_info* property = record.find_property_info(key);
        ASSERT_NE(property, nullptr) << key;
        EXPECT_EQ(property->flags(), 0u) << key;
        EXPECT_EQ(mflect::find_default_attribute(property) != nullptr, std::string(key) != "SpriteId") << key;
    }
    // The derived kinds register no keys of their own and reach the thirteen through their base,
    // which must be this very record.
    for (const char* kind : {"NineGrid", "DistortionMesh"}) {
        EXPECT_TRUE(test::Record(kind).properties().empty()) << kind;
        EXPECT_EQ(test::Record(kind).base(), &record) << kind;
    }
}

}  // namespace

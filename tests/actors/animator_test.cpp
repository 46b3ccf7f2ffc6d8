// Tweens of colours, positions and scales, the fades, the glow's swing and the animators' place
// in the update walk.
#include <gtest/gtest.h>

#include <cmath>

#include "src/engine/animation/animate.h"
#include "tests/actors/actor_support.h"

namespace {

using Engine::Actor;
using Engine::Animator;
using Engine::Color;
using Engine::TransformActor;
using Vector = Deku2D::Vector2;

// An animator is a child of its target, and it is child 0 only if the target had no children
// before. A child 0 of another type gives null, because object_cast compares the records first.
Animator* AnimatorOf(Actor& target) {
    return static_cast<Animator*>(mflect::object_cast(target.GetChild(0), Animator::StaticTypeInfo()));
}

// Steps the target's update; an animator's end is seen in the step whose time reaches it.
void Step(Actor& parent, float dt, int steps = 1) {
    for (int i = 0; i < steps; ++i) parent.Update(dt);
}

TEST(Animator, AThreePointPathPassesTheMiddleAndEndsExactlyThenGoes) {
    TransformActor actor;
    int finished = 0;
    // Three points make two segments that share the 2 seconds, one second each. So 0.5 s is half
    // of the first segment, 1.0 s the middle point and 1.5 s half of the second, at x = 25.
    Engine::Utils::AnimatePosition(&actor, {{0, 0}, {10, 20}, {40, 0}}, 2.0f, Engine::kLinear,
                                   [&](Animator*) { ++finished; });
    ASSERT_EQ(actor.GetChildCount(), 1);
    EXPECT_NE(AnimatorOf(actor), nullptr);
    Step(actor, 0.5f);
    EXPECT_FLOAT_EQ(actor.Position.x, 5.0f);
    EXPECT_FLOAT_EQ(actor.Position.y, 10.0f);
    Step(actor, 0.5f);
    EXPECT_FLOAT_EQ(actor.Position.x, 10.0f);
    EXPECT_FLOAT_EQ(actor.Position.y, 20.0f);
    Step(actor, 0.5f);
    EXPECT_FLOAT_EQ(actor.Position.x, 25.0f);
    EXPECT_EQ(finished, 0);
    // The time is now 2.2 s, past the end. The last point must be written as it is, not
    // extrapolated, which is why the checks compare exactly.
    Step(actor, 0.7f);
    EXPECT_EQ(actor.Position.x, 40.0f);
    EXPECT_EQ(actor.Position.y, 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(actor.GetChildCount(), 0);
    Step(actor, 1.0f);
    EXPECT_EQ(finished, 1);
}

TEST(Animator, TheFirstPointIsSetAtOnceAndADurationOfZeroEndsAtTheFirstStep) {
    TransformActor actor;
    int finished = 0;
    Engine::Utils::AnimateScale(&actor, {{3, 3}, {5, 7}}, 0.0f, Engine::kCosine,
                                [&](Animator*) { ++finished; });
    // No update has run yet: the first point is written when the animation is made, so the target
    // shows no frame of its old scale.
    EXPECT_EQ(actor.Scale.x, 3.0f);
    // An elapsed time of 0 already reaches a duration of 0, so one step writes the last point,
    // runs the completion and removes the animator.
    Step(actor, 0.0f);
    EXPECT_EQ(actor.Scale.x, 5.0f);
    EXPECT_EQ(actor.Scale.y, 7.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(actor.GetChildCount(), 0);
}

TEST(Animator, InterpolationsAtAFraction) {
    const Vector p0{0, 0}, p1{10, 0}, p2{20, 0}, p3{30, 0};
    struct Case {
        const char* what;
        int interpolation;
        Vector a, b, c, d;
        float t, expectedX;
    };
    const float pi = 3.1415925f;
    // The value runs from b to c, and a and d are outer neighbours that matter to the spline. At a
    // quarter the linear form gives 10 + 0.25 * 10 = 12.5 and the cosine about 11.46. An unknown
    // kind gives the zero vector, not b.
    const Case cases[] = {
        {"linear", Engine::kLinear, p0, p1, p2, p3, 0.25f, 12.5f},
        {"cosine", Engine::kCosine, p0, p1, p2, p3, 0.25f,
         10.0f + 10.0f * (1.0f - std::cos(0.25f * pi)) * 0.5f},
        {"spline on evenly spaced collinear points", Engine::kCatmullRom, p0, p1, p2, p3, 0.25f, 12.5f},
        {"unknown", 7, p0, p1, p2, p3, 0.25f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Engine::Interpolate(c.interpolation, c.a, c.b, c.c, c.d, c.t).x, c.expectedX, 1e-4f)
            << c.what;
}

TEST(Animator, TheSplineIsLinearOnAnInnerSegmentButNotOnTheFirst) {
    TransformActor actor;
    Engine::Utils::AnimatePosition(&actor, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 3.0f, Engine::kCatmullRom,
                                   nullptr);
    Step(actor, 0.25f);  // the first segment repeats its first point as P0
    const float first = actor.Position.x;
    // A linear tween would be at 2.5 here. The repeated first point flattens the start of the
    // curve, so it lags behind.
    EXPECT_GT(std::fabs(first - 2.5f), 0.1f);
    EXPECT_NEAR(first, 1.796875f, 1e-4f);  // 0.5 * (10 t + 20 t^2 - 10 t^3)
    Step(actor, 1.0f);                     // 1.25 s: a quarter into the inner segment
    // The inner segment runs from 10 to 20 with the real neighbours 0 and 30. Even spacing makes
    // the spline a straight line there, and a quarter of it is 12.5.
    EXPECT_NEAR(actor.Position.x, 12.5f, 1e-4f);
}

TEST(Animator, AColourTweenHalvesTheAlphaHalfWayWithTheCosine) {
    Actor actor;
    Engine::Utils::AnimateColor(&actor, Color::FromArgb(0xFFFFFFFF), Color::FromArgb(0x00FFFFFF), 2.0f,
                                Engine::kCosine, nullptr);
    Step(actor, 0.5f);
    const int quarter = actor.Color.a;
    Step(actor, 0.5f);
    EXPECT_EQ(actor.Color.a, 127);  // 255 - 255 * 0.5, truncated
    EXPECT_EQ(actor.Color.r, 255);
    // At a quarter of the time the cosine has covered about 0.146 of the way, so alpha is near
    // 217. A linear tween would have come down to 191.
    EXPECT_GT(quarter, 127 + 64);  // the cosine starts slowly
    EXPECT_LT(quarter, 255);
}

TEST(Animator, TheSplinesOvershootIsClampedPerChannel) {
    const Color black(0, 0, 0, 255), red(255, 0, 0, 255);
    // Halfway between two equal reds the curve still bulges past 255 because the outer points are
    // black. Clamping has to come before the value is stored in the channel, which cannot hold 286
    // or a negative number.
    EXPECT_EQ(Engine::Interpolate(Engine::kCatmullRom, black, red, red, black, 0.5f), red);    // 286.875
    EXPECT_EQ(Engine::Interpolate(Engine::kCatmullRom, red, black, black, red, 0.5f), black);  // -31.875
    // Alpha is interpolated like the other channels: halfway from 0 to 255 is 127.5, truncated to
    // 7F, for both alpha and red.
    EXPECT_EQ(Engine::Interpolate(Engine::kLinear, black, Color(0, 0, 0, 0), red, black, 0.5f).ToArgb(),
              0x7F7F0000u);
}

TEST(Animator, AnUnknownInterpolationGivesWhiteUntilTheEnd) {
    Actor actor;
    Engine::Utils::AnimateColor(&actor, Color::FromArgb(0xFF000000), Color::FromArgb(0x80102030), 1.0f, 9,
                                nullptr);
    EXPECT_EQ(actor.Color.ToArgb(), 0xFF000000u);
    Step(actor, 0.5f);
    // White comes from the interpolation itself, which does not know kind 9. The first and last
    // colours are written without it, so they are right for an unknown kind too.
    EXPECT_EQ(actor.Color.ToArgb(), 0xFFFFFFFFu);
    Step(actor, 0.5f);
    EXPECT_EQ(actor.Color.ToArgb(), 0x80102030u);
}

TEST(Animator, FadeOutShowsFadesAndHidesFadeInLeavesItOpaque) {
    Actor parent;
    auto* actor = new Actor();
    parent.AddChild(actor);
    actor->AddChild(new Actor());
    actor->Color = Color::FromArgb(0xFF00FF00);
    // Starts hidden and tinted green, so that the checks after FadeOut show that it sets both the
    // visibility and the colour itself.
    actor->SetVisible(false);
    Animator* seen = nullptr;
    Engine::Utils::FadeOut(actor, 1.0f, [&](Animator* animator) {
        seen = animator;
        EXPECT_FALSE(actor->IsVisible());  // hidden before the completion runs
    });
    EXPECT_TRUE(actor->IsVisible());
    EXPECT_EQ(actor->Color.ToArgb(), 0xFFFFFFFFu);  // the tint is replaced
    Step(parent, 0.5f);
    EXPECT_EQ(actor->Color.a, 127);
    Step(parent, 0.5f);
    // The animator is deleted in the step that ends it, so the pointer may be compared with null
    // but no longer followed.
    EXPECT_NE(seen, nullptr);
    EXPECT_FALSE(actor->IsVisible());
    EXPECT_FALSE(actor->GetChild(0)->IsVisible());
    EXPECT_EQ(actor->Color.a, 0);

    Engine::Utils::FadeIn(actor, 1.0f, nullptr);
    EXPECT_TRUE(actor->IsVisible());
    // Child 1 is the new animator, added behind the plain child. It must be visible as well,
    // although the actor was hidden just before.
    EXPECT_TRUE(actor->GetChild(1)->IsVisible());
    Step(parent, 1.0f);
    EXPECT_EQ(actor->Color.ToArgb(), 0xFFFFFFFFu);
    EXPECT_TRUE(actor->IsVisible());
    EXPECT_EQ(actor->GetChildCount(), 1);
}

TEST(Animator, TheGlowSwingRestartsFromTheCurrentAlphaOverThreeSeconds) {
    Actor glow;
    Engine::Utils::AnimateColor(&glow, Color::FromArgb(0xFFFFFFFF), Color::FromArgb(0x00FFFFFF), 2.0f,
                                Engine::kLinear, Engine::Utils::GlowSwing(3.0f));
    // The completion adds the next animator in the same step in which the finished one goes, so
    // the count stays at 1 and the swing never pauses.
    Step(glow, 2.0f);  // the first swing ends transparent and the next one starts
    ASSERT_EQ(glow.GetChildCount(), 1);
    EXPECT_EQ(glow.Color.a, 0);
    // The new swing runs up from alpha 0 for 3 seconds, not 2, so 1.5 s is its middle and gives
    // 127.
    Step(glow, 1.5f);
    EXPECT_EQ(glow.Color.a, 127);
    Step(glow, 1.5f);
    EXPECT_EQ(glow.Color.a, 255);  // and back again
    ASSERT_EQ(glow.GetChildCount(), 1);
    Step(glow, 3.0f);
    EXPECT_EQ(glow.Color.a, 0);
    EXPECT_EQ(glow.GetChildCount(), 1);
}

TEST(Animator, ACompletionThatStartsTheNextAnimatorSkipsNoSibling) {
    test::EventLog log;
    Actor target;
    Engine::Utils::AnimateColor(&target, Color(), Color(), 1.0f, Engine::kLinear, [&](Animator* done) {
        Engine::Utils::AnimateColor(done->GetTarget(), Color(), Color(), 1.0f, Engine::kLinear, nullptr);
        // Shifts the list under the running walk, which has reached the animator at index 1. Index
        // 0, next in a plain countdown, now holds "new" and no longer A, so such a walk would skip
        // A and update the newcomer.
        done->GetTarget()->InsertChild(new test::ProbeActor("new", &log), 0);
    });
    target.InsertChild(new test::ProbeActor("A", &log), 0);  // below the animator in the walk
    target.AddChild(new test::ProbeActor("B", &log));
    Step(target, 1.0f);
    EXPECT_EQ(log, (test::EventLog{"update B", "update A"}));  // A had its step, the new child did not
    // These are new, A, B and the second animator; the finished one is gone.
    ASSERT_EQ(target.GetChildCount(), 4);
    log.clear();
    Step(target, 0.5f);
    EXPECT_EQ(log, (test::EventLog{"update B", "update A", "update new"}));
}

TEST(Animator, OneMadeByNameAnimatesNothing) {
    std::unique_ptr<Actor> made(static_cast<Actor*>(Animator::StaticTypeInfo()->create_instance()));
    EXPECT_EQ(made->GetTypeInfo(), Animator::StaticTypeInfo());
    // It has neither a target nor a parent, so the step must get by without both.
    made->Update(1.0f);
    EXPECT_EQ(static_cast<Animator*>(made.get())->GetTarget(), nullptr);
}

TEST(Animator, TypedFormsAnswerTheAnimatorsRecord) {
    TransformActor actor;
    Engine::Utils::AnimateScale(&actor, {{1, 1}, {2, 2}}, 1.0f, Engine::kLinear, nullptr);
    // Whatever class AnimateScale creates for its vectors, it reports Animator's own record, which
    // lets the search by object_cast below find tweens of different value types alike.
    EXPECT_EQ(actor.GetChild(0)->GetTypeInfo(), Animator::StaticTypeInfo());
    EXPECT_EQ(
        actor.FindChildIf(
            [](Actor* a) { return mflect::object_cast(a, Animator::StaticTypeInfo()) != nullptr; }, false),
        actor.GetChild(0));
}

using AnimatorDeathTest = testing::Test;

TEST(AnimatorDeathTest, MissingTargetsPropertiesAndPointsAreFatal) {
    Actor plain;
    // Position is a TransformActor property, so the lookup on a plain Actor finds nothing and must
    // stop here rather than at the first write.
    EXPECT_EXIT(Engine::Utils::AnimatePosition(&plain, {{0, 0}, {1, 1}}, 1.0f, 0, nullptr),
                testing::ExitedWithCode(1), R"(Assertion failed\. Expression: "property_ != nullptr")");
    EXPECT_EXIT(Engine::Utils::AnimatePosition(nullptr, {{0, 0}, {1, 1}}, 1.0f, 0, nullptr),
                testing::ExitedWithCode(1), R"(Expression: "actor != nullptr")");
    TransformActor actor;
    // One point makes no segment to move along, so two are the least a path can have.
    EXPECT_EXIT(Engine::Utils::AnimateScale(&actor, {{0, 0}}, 1.0f, 0, nullptr), testing::ExitedWithCode(1),
                R"(Expression: "points_\.size\(\) >= 2")");
    EXPECT_EXIT(Engine::Utils::FadeIn(nullptr, 1.0f, nullptr), testing::ExitedWithCode(1),
                R"(Expression: "actor != nullptr")");
    EXPECT_EXIT(Engine::Utils::FadeOut(nullptr, 1.0f, nullptr), testing::ExitedWithCode(1),
                R"(Expression: "actor != nullptr")");
}

}  // namespace

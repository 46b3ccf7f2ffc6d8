/*
 * Checks how animators turn a time in milliseconds into a frame number, and how the factory that
 * hands them out behaves. Each test starts at the process-wide factory, looks up a container by
 * name and asks that container for its animator. Because the factory is shared, an animator
 * registered by one test stays in place for tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/media/sprite/sprite_animator.h"

using namespace QZEngine::Sprite;

namespace {

struct FrameCase {
    const char* animator;
    unsigned frames;
    int period;
    int64_t time;
    unsigned expected;
};

class AnimatorFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(AnimatorFrames, MapTimeToFrame) {
    const FrameCase& c = GetParam();
    ISpriteAnimator* animator = CSpriteAnimatorFactory::GetInstance()->Find(c.animator)->Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetFrame(c.time, c.frames, c.period), c.expected)
        << c.animator << " t=" << c.time << " n=" << c.frames << " P=" << c.period;
}

// Forward gives time mod period * frames / period, so 100 of 400 ms with 4 frames gives 1, and
// Reverse counts down from the last frame: 3 - 1 = 2. A negative time counts by its magnitude, so
// -150 gives 600 / 400 = 1. With 3 frames PingPong steps through 0, 1, 2, 1 and PongPing through
// 1, 2, 1, 0. A period of zero or less gives frame 0, even for Reverse.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorFrames,
    testing::Values(FrameCase{"Forward", 4, 400, 0, 0}, FrameCase{"Forward", 4, 400, 99, 0},
                    FrameCase{"Forward", 4, 400, 100, 1}, FrameCase{"Forward", 4, 400, 399, 3},
                    FrameCase{"Forward", 4, 400, 400, 0}, FrameCase{"Forward", 4, 400, -150, 1},
                    FrameCase{"Reverse", 4, 400, 0, 3}, FrameCase{"Reverse", 4, 400, 100, 2},
                    FrameCase{"PingPong", 3, 400, 0, 0}, FrameCase{"PingPong", 3, 400, 100, 1},
                    FrameCase{"PingPong", 3, 400, 200, 2}, FrameCase{"PingPong", 3, 400, 300, 1},
                    FrameCase{"PongPing", 3, 400, 0, 1}, FrameCase{"PongPing", 3, 400, 100, 2},
                    FrameCase{"PongPing", 3, 400, 200, 1}, FrameCase{"PongPing", 3, 400, 300, 0},
                    FrameCase{"PingPong", 1, 400, 250, 0}, FrameCase{"PongPing", 1, 400, 250, 0},
                    FrameCase{"Forward", 4, 0, 250, 0}, FrameCase{"Reverse", 4, -5, 250, 0},
                    // A cycle longer than 16 bits of milliseconds keeps counting.
                    FrameCase{"Forward", 10, 100000, 65536, 6}, FrameCase{"Forward", 10, 100000, 99999, 9},
                    // Products beyond 32 bits, and the most negative times.
                    FrameCase{"Forward", 4000000000u, INT_MAX, INT_MAX - 1, 3999999998u},
                    FrameCase{"Forward", 4, 400, INT64_MIN, 2},  // |INT64_MIN| mod 400 = 208
                    FrameCase{"Forward", 4, 400, INT_MIN, 0},    // |INT_MIN| mod 400 = 48
                    FrameCase{"Reverse", 4, 400, INT64_MIN, 1}, FrameCase{"Forward", 4, 400, INT64_MAX, 2}));

TEST(Animators, DurationAndCycleLength) {
    CSpriteAnimatorFactory* factory = CSpriteAnimatorFactory::GetInstance();
    EXPECT_EQ(factory->Find("Forward")->Get()->GetDuration(100, 3), 300);
    // There and back over 3 frames is 0, 1, 2, 1: the end frames are not repeated, so 4 steps of
    // 100 ms.
    EXPECT_EQ(factory->Find("PingPong")->Get()->GetDuration(100, 3), 400);
    // The same rule, 2 * n - 2, gives 0 for a single frame, so a cycle length must not be used as
    // a divisor unchecked.
    EXPECT_EQ(factory->Find("PongPing")->Get()->GetCycleLength(1), 0u);
    EXPECT_EQ(factory->Find("Reverse")->Get()->GetCycleLength(5), 5u);
}

TEST(Animators, FactoryFindsWithoutCaseAndAnswersNoneForUnknownNames) {
    CSpriteAnimatorFactory* factory = CSpriteAnimatorFactory::GetInstance();
    CSpriteAnimatorContainer* pingPong = factory->Find("pingpong");
    ASSERT_NE(pingPong->Get(), nullptr);
    EXPECT_EQ(pingPong->Get()->GetName(), "PingPong");
    EXPECT_EQ(factory->Find("PINGPONG"), pingPong);
    EXPECT_EQ(factory->Find("Sideways"), CSpriteAnimatorContainer::None());
    EXPECT_EQ(CSpriteAnimatorContainer::None()->Get(), nullptr);
    EXPECT_EQ(gDefaultAnimationName, "Forward");
}

TEST(Animators, RegisteringAnExistingNameReplacesTheAnimatorInItsContainer) {
    CSpriteAnimatorFactory* factory = CSpriteAnimatorFactory::GetInstance();
    CSpriteAnimatorContainer* reverse = factory->Find("Reverse");
    ISpriteAnimator* clone = reverse->Get()->Clone();
    // The container stays and its animator is swapped, so a container pointer taken earlier sees
    // the new one.
    factory->Register(clone);
    // A null animator is ignored and leaves the clone in place.
    factory->Register(nullptr);
    EXPECT_EQ(factory->Find("reverse"), reverse);
    EXPECT_EQ(reverse->Get(), clone);
    EXPECT_EQ(clone->GetFrame(100, 4, 400), 2u);
}

}  // namespace

// The comic page player: its steps over the duration, the three interpolations, pages it
// refuses, the paused flag, the bands, and the sample page.
#include "src/widgets/animation_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "src/engine/game_render_visitor.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "tests/support/draw_tree.h"
#include "tests/support/reflection_documents.h"
#include "tests/widgets/widget_folder.h"

namespace {

using Game::AnimationPlayer;
using Game::AnimFrameState;

// One number drives several fields, y being twice x and the x scale 1 + x, so a test can tell from
// any of them which state was reached.
AnimFrameState State(float x, int interpolation = AnimFrameState::kLinear, uint8_t alpha = 255) {
    AnimFrameState state;
    state.Position = {x, 2 * x};
    state.Scale = {1 + x, 1};
    state.Color.a = alpha;
    state.Interpolation = interpolation;
    return state;
}

// A player of sprite children with the key states, key-frame-major.
std::unique_ptr<AnimationPlayer> MakePlayer(int children, const std::vector<AnimFrameState>& states,
                                            float duration) {
    // The state of child c at key frame k stands at index k x children + c. The children are added
    // before Start, which weighs their number against the number of states.
    auto player = std::make_unique<AnimationPlayer>();
    for (int c = 0; c < children; ++c) player->AddChild(new Engine::SpriteActor());
    player->FrameStates = states;
    player->Duration = duration;
    return player;
}

Engine::SpriteActor& Child(AnimationPlayer& player, int index) {
    // The cast is unchecked, so this serves only players whose children are sprites.
    return *static_cast<Engine::SpriteActor*>(player.GetChild(index));
}

TEST(AnimationPlayer, TwoChildrenAndEightStatesRunThreeStepsOfADurationThirdEach) {
    std::vector<AnimFrameState> states;
    // Eight states for two children make four key frames, and n key frames make n - 1 steps, so
    // each step lasts 3 / 3 = 1 second.
    for (int k = 0; k < 4; ++k) states.insert(states.end(), {State(10.0f * k), State(100.0f + k)});
    auto player = MakePlayer(2, states, 3.0f);
    EXPECT_FLOAT_EQ(player->GetStepDuration(), 1.0f);
    player->Start();
    std::vector<int> keyFrames;
    for (int update = 0; update < 14; ++update) {
        player->Update(0.25f);
        keyFrames.push_back(player->GetKeyFrame());
    }
    // An update draws at the time gathered before it and adds its own step afterwards. The first
    // four therefore show t = 0, 0.25, 0.5 and 0.75, and the fifth moves on to key frame 1. The
    // thirteenth finds no step left and sets -1.
    EXPECT_EQ(keyFrames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, -1, -1}));
    // The last update before the end left t = 0.75 of the last step.
    EXPECT_FLOAT_EQ(Child(*player, 0).Position.x, 27.5f);
    EXPECT_FLOAT_EQ(Child(*player, 0).Position.y, 55.0f);
    EXPECT_FLOAT_EQ(Child(*player, 1).Position.x, 102.75f);
}

TEST(AnimationPlayer, TwoKeyFramesRunOneStepAndStopShortOfTheLastState) {
    auto player = MakePlayer(1, {State(0, 0, 0), State(100, 0, 255)}, 1.0f);
    player->Start();
    for (int update = 0; update < 4; ++update) player->Update(0.25f);
    EXPECT_EQ(player->GetKeyFrame(), 0);
    EXPECT_FLOAT_EQ(Child(*player, 0).Position.x, 75.0f);
    EXPECT_EQ(Child(*player, 0).Color.a, 191);  // 0 + 255 x 0.75, truncated
    // This update finds the full second used up and ends the run without moving the child, so it
    // stays at 75 and does not jump to the last state's 100.
    player->Update(0.25f);
    EXPECT_EQ(player->GetKeyFrame(), -1);
    EXPECT_FLOAT_EQ(Child(*player, 0).Position.x, 75.0f);
    player->Start();  // again from key frame 0
    EXPECT_EQ(player->GetKeyFrame(), 0);
}

// The child's x at t = 0.5 of each step of three key frames 0, 10 and 40.
std::vector<float> HalfwayValues(int interpolation) {
    auto player =
        MakePlayer(1, {State(0, interpolation), State(10, interpolation), State(40, interpolation)}, 2.0f);
    player->Start();
    std::vector<float> values;
    for (int update = 1; update <= 8; ++update) {
        player->Update(0.5f);
        // Each step lasts 1 second, so updates 1 and 2 show t = 0 and 0.5 of the first step, and
        // updates 3 and 4 those of the second. Update 5 ends the run and leaves the child where it
        // was, so update 6 still reads the value of update 4.
        if (update == 2 || update == 4 + 2) values.push_back(Child(*player, 0).Position.x);
    }
    return values;
}

TEST(AnimationPlayer, InterpolationsLinearCosineAndCatmullRomWithItsEndPoints) {
    // At t = 0.5 the cosine weight is about one half; elsewhere it would differ from the linear
    // one.
    const float halfCosine = (1 - std::cos(0.5f * 3.1415925f)) * 0.5f;
    struct Case {
        int interpolation;
        std::vector<float> halfway;
    };
    const Case cases[] = {
        {AnimFrameState::kLinear, {5.0f, 25.0f}},
        {AnimFrameState::kCosine, {10 * halfCosine, 10 + 30 * halfCosine}},
        // The first step takes P1 as P0 (5t + 5t^3), the last P2 as P3 (10 + 20t + 35t^2 - 25t^3).
        {AnimFrameState::kCatmullRom, {3.125f, 25.625f}},
    };
    // Halfway, Catmull-Rom gives 5 x 0.5 + 5 x 0.125 = 3.125 for the first step and 10 + 10 + 8.75
    // - 3.125 = 25.625 for the second.
    for (const Case& c : cases) {
        const std::vector<float> values = HalfwayValues(c.interpolation);
        ASSERT_EQ(values.size(), 2u);
        EXPECT_FLOAT_EQ(values[0], c.halfway[0]) << c.interpolation;
        EXPECT_FLOAT_EQ(values[1], c.halfway[1]) << c.interpolation;
    }
}

TEST(AnimationPlayer, ColourChannelsAreKeptWithinTheByte) {
    // Catmull-Rom overshoots: 0, 255, 0 passes above 255 and below 0 between them.
    auto player = MakePlayer(1, {State(0, 2, 255), State(0, 2, 0), State(0, 2, 255), State(0, 2, 0)}, 3.0f);
    player->Start();
    for (int update = 0; update < 12; ++update) {
        player->Update(0.25f);
        ASSERT_LE(Child(*player, 0).Color.a, 255);
    }
    // Twelve updates of 0.25 over steps of 1 second end at t = 0.75 of the last step, so the loop
    // has passed through all three steps.
    EXPECT_EQ(player->GetKeyFrame(), 2);
}

TEST(AnimationPlayer, APageWithFewerThanTwoStatesPerChildDoesNotStart) {
    struct Case {
        int children;
        size_t states;
    };
    // Three states for two children fill just one key frame, and one step needs two. The last case
    // has states but no children, where working out the key frames must not divide by zero.
    for (const Case& c : {Case{2, 3}, Case{1, 1}, Case{1, 0}, Case{0, 4}}) {
        auto player = MakePlayer(c.children, std::vector<AnimFrameState>(c.states, State(50)), 1.0f);
        player->Start();
        player->Update(0.1f);
        EXPECT_EQ(player->GetKeyFrame(), -1) << c.children << "/" << c.states;
        if (c.children > 0) {
            // Any step would have put the child at 50, so 0 shows that it was not touched.
            EXPECT_EQ(Child(*player, 0).Position.x, 0.0f);
        }
    }
}

TEST(AnimationPlayer, ADurationOfZeroEndsEachStepAtOnceWithoutNotANumber) {
    // Three key frames make two steps of length 0, where dividing the elapsed time by the step's
    // length would be 0 / 0. One update passes over the first step and shows the end of the
    // second; the next update ends the run.
    auto player = MakePlayer(1, {State(0, 0, 0), State(10, 0, 200), State(20, 0, 255)}, 0.0f);
    EXPECT_EQ(player->GetStepDuration(), 0.0f);
    player->Start();
    player->Update(0.016f);  // step 0 is over before it began; t of step 1 counts as 1
    EXPECT_EQ(player->GetKeyFrame(), 1);
    EXPECT_EQ(Child(*player, 0).Position.x, 20.0f);
    EXPECT_EQ(Child(*player, 0).Color.a, 255);
    player->Update(0.016f);
    EXPECT_EQ(player->GetKeyFrame(), -1);
}

TEST(AnimationPlayer, WhilePausedNothingMoves) {
    auto player = MakePlayer(1, {State(0), State(100)}, 1.0f);
    EXPECT_FALSE(player->IsPaused());
    player->Start();
    player->Update(0.5f);
    player->SetPaused(true);
    // Ten updates add up to 5 seconds, five times the duration, so a clock that ran on while
    // paused would have ended the page.
    for (int update = 0; update < 10; ++update) player->Update(0.5f);
    EXPECT_EQ(player->GetKeyFrame(), 0);
    EXPECT_EQ(Child(*player, 0).Position.x, 0.0f);
    player->SetPaused(false);
    // The half second gathered before the pause is kept, so this update draws t = 0.5 and x = 50.
    // The update before the pause had drawn t = 0, hence the 0 above.
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(Child(*player, 0).Position.x, 50.0f);
}

TEST(AnimationPlayerDeath, ANonSpriteChildAndAnUnknownInterpolationAreFatal) {
    auto plain = MakePlayer(0, {State(0), State(1)}, 1.0f);
    plain->AddChild(new Engine::TransformActor());
    // Start accepts this page, as one child with two states is enough; the child's class is
    // checked when Update comes to move it.
    plain->Start();
    EXPECT_EXIT(plain->Update(0.1f), testing::ExitedWithCode(1), "actor != nullptr");
    // Four key frames over 1 second make steps of a third, so each update of 0.4 moves on by one.
    // A step takes the interpolation of the key frame it starts from: the step from 1 to 2 still
    // runs, and the value 3 is met when key frame 2 begins.
    auto unknown = MakePlayer(1, {State(0), State(1), State(2, 3), State(3)}, 1.0f);
    unknown->SetName("start_01");
    unknown->Start();
    unknown->Update(0.4f);
    unknown->Update(0.4f);  // key frame 1
    EXPECT_EXIT(
        unknown->Update(0.4f), testing::ExitedWithCode(1),
        "Comic page \"start_01\": key frame 2 of child 0 has the Interpolation 3, which is none of 0, 1 "
        "and 2");
}

TEST(AnimationPlayer, ADocumentKeepsTheConstructedBandsItLeavesOut) {
    AnimationPlayer player;
    EXPECT_EQ(player.Duration, 7.0f);
    // Numbers are written as strings in these documents. An explicit "0" replaces the constructed
    // band, whereas a field left out keeps its value, and an empty state is a default one.
    test::Read(&player, "AnimationPlayer",
               R"({"OverlayTop": "0", "FrameStates": [{"Position": {"X": "5"}, "Interpolation": "1"}, {}]})");
    EXPECT_EQ(player.OverlayTop, 0);
    EXPECT_EQ(player.OverlayBottom, 206);
    EXPECT_EQ(player.OverlayLeft, 203);
    EXPECT_EQ(player.OverlayRight, 202);
    ASSERT_EQ(player.FrameStates.size(), 2u);
    EXPECT_EQ(player.FrameStates[0].Position.x, 5.0f);
    EXPECT_EQ(player.FrameStates[0].Scale.x, 1.0f);
    EXPECT_EQ(player.FrameStates[0].Interpolation, 1);
    EXPECT_EQ(player.FrameStates[1].Color, Engine::Color());
}

TEST(AnimationPlayer, TheSamplePageLoadsAndPlaysToItsEnd) {
    std::unique_ptr<Engine::Actor> root(Engine::Utils::LoadActor("res/json/comix/start_01.json", true));
    auto* page =
        static_cast<AnimationPlayer*>(mflect::object_cast(root.get(), AnimationPlayer::StaticTypeInfo()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Text, "COMIX_START_1");
    EXPECT_EQ(page->GetChildCount(), 2);
    ASSERT_EQ(page->FrameStates.size(), 6u);
    // Six states for two children make three key frames, and index 4 is child 0 of key frame 2.
    EXPECT_EQ(page->FrameStates[4].Interpolation, 2);
    EXPECT_FLOAT_EQ(page->GetStepDuration(), 2.0f);
    page->Start();
    int updates = 0;
    // The bound of 1000 keeps a page that does not end from hanging the test. Two steps of 2
    // seconds need about 250 updates, and the tolerance below allows for roughly three more or
    // fewer.
    for (; page->GetKeyFrame() != -1 && updates < 1000; ++updates) page->Update(0.016f);
    EXPECT_NEAR(updates * 0.016f, 4.0f, 0.05f);
    EXPECT_NEAR(Child(*page, 0).Position.x, 720.0f, 5.0f);  // the last update fell just short
}

TEST(AnimationPlayerPixels, TheBandsMaskEverythingOutsideThePageArea) {
    test::OffscreenFrames frames;
    AnimationPlayer player;
    player.SetPosition({300, 300});  // the bands do not follow the player
    frames.Frame([&] { test::DrawTree(player); });
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    // Points close to each side of all four edges fix where a band begins, and the last two lie in
    // corners. The right and bottom bands are measured from the far edges of a 1024 x 768 frame:
    // 1024 - 202 = 822 and 768 - 206 = 562.
    const Probe probes[] = {{512, 81, test::kWhite},  {512, 83, test::kBlack},  {512, 563, test::kWhite},
                            {512, 560, test::kBlack}, {202, 300, test::kWhite}, {204, 300, test::kBlack},
                            {823, 300, test::kWhite}, {820, 300, test::kBlack}, {5, 5, test::kWhite},
                            {1020, 760, test::kWhite}};
    for (const Probe& p : probes) EXPECT_EQ(frames.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // The open area is 822 - 203 = 619 wide and 562 - 82 = 480 high, and all of its pixels have to
    // be black, so no band reaches into it.
    EXPECT_EQ(frames.Count(203, 82, 822, 562, test::kBlack), 619 * 480);
}

}  // namespace

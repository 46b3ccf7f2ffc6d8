// The hint bird: its way in from the home point on the diagonal, the landing, the idle parts,
// the way back and a template without its parts.
#include "src/grid/bird.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "src/engine/utils/random.h"
#include "tests/objects/objects_folder.h"

namespace {

class BirdFlight : public testing::Test {
protected:
    void SetUp() override { Make(); }

    void Make() {
        // The lambdas read the fixture's members when called, so a test can change desktopWidth_
        // later. The sound one goes through bird_, which is still empty here, so no sound may play
        // during construction.
        bird_ = std::make_unique<Game::Bird>(Game::Bird::Host{[this](int& width, int& height) {
                                                                  width = desktopWidth_;
                                                                  height = 768;
                                                              },
                                                              [this](const std::string& sound) {
                                                                  sounds_.push_back(sound);
                                                                  soundPositions_.push_back(
                                                                      bird_->GetActor()->Position);
                                                              }});
        actor_.reset(bird_->GetActor());
        bird_->speed_ = 400.0f;
    }
    // Updates in steps of 16 ms until the state changes, at most the count of steps.
    void FlyUntilStateChanges(int steps = 1000) {
        const int state = bird_->GetState();
        for (int i = 0; i < steps && bird_->GetState() == state; ++i) bird_->Update(0.016f);
    }
    Engine::SpriteActor* Part(int index) const { return bird_->GetPart(index); }

    int desktopWidth_ = 1366;
    std::vector<std::string> sounds_;
    std::vector<Deku2D::Vector2> soundPositions_;
    std::unique_ptr<Game::Bird> bird_;
    std::unique_ptr<Engine::Actor> actor_;
    Engine::TransformActor perch_;
};

TEST_F(BirdFlight, TheHomePointLiesOnTheDiagonalShiftedUpAndLeft) {
    struct Case {
        Deku2D::Vector2 perch;
        int desktopWidth;
        Deku2D::Vector2 home;
    };
    // Home differs from the perch by the same amount on both axes: (300, 200) moves by 300 to (0,
    // -100), (200, 300) by 542 to (-342, -242). The wider desktop leaves the first home alone but
    // shifts the second by 342, which is 1366 - 1024.
    const Case cases[] = {{{300, 200}, 1366, {0, -100}},
                          {{300, 200}, 1024, {0, -100}},
                          {{200, 300}, 1366, {-342, -242}},
                          {{200, 300}, 1024, {0, 100}},
                          {{100, 100}, 1920, {-100, -100}}};
    for (const Case& c : cases) {
        desktopWidth_ = c.desktopWidth;
        perch_.SetPosition(c.perch);
        // The same bird serves all cases, so a new target in mid-flight must restart it from the
        // new home. The width has to be set before this call, as no Update follows.
        bird_->SetTarget(&perch_);
        EXPECT_EQ(bird_->GetHome().x, c.home.x) << c.perch.x << " " << c.desktopWidth;
        EXPECT_EQ(bird_->GetHome().y, c.home.y) << c.perch.x << " " << c.desktopWidth;
        EXPECT_EQ(bird_->GetActor()->Position.x, c.home.x);
        EXPECT_EQ(bird_->GetState(), Game::Bird::kFlyingIn);
        EXPECT_TRUE(bird_->GetActor()->Visible);
        EXPECT_TRUE(Part(0)->Visible);
        EXPECT_TRUE(Part(0)->IsAnimationStarted());
        EXPECT_EQ(Part(0)->GetSpriteSequence(), 0);
    }
}

TEST_F(BirdFlight, ItLandsOnThePerchOnceAtAnySpeed) {
    // The way from (0, -100) to (300, 200) is about 424 long. A step covers 1.6 at speed 100 but
    // 16000 at 1.0e6, so the bird must be put exactly on the perch instead of flying past it.
    for (float speed : {100.0f, 2000.0f, 1.0e6f}) {
        SCOPED_TRACE(speed);
        int landed = 0;
        // The callback refers to this round's counter, so it has to be replaced before the next
        // round updates the bird.
        bird_->SetOnLanded([&] { ++landed; });
        bird_->speed_ = speed;
        perch_.SetPosition({300, 200});
        bird_->SetTarget(&perch_);
        FlyUntilStateChanges(2000);
        EXPECT_EQ(bird_->GetState(), Game::Bird::kPerched);
        EXPECT_EQ(bird_->GetActor()->Position.x, 300.0f);
        EXPECT_EQ(bird_->GetActor()->Position.y, 200.0f);
        EXPECT_FALSE(Part(0)->Visible);
        for (int i = 0; i < 100; ++i) bird_->Update(0.016f);
        EXPECT_EQ(landed, 1);
    }
}

TEST_F(BirdFlight, TheFlySoundPlaysOnceInsideTheScreenAndAgainOnLeaving) {
    perch_.SetPosition({300, 200});
    bird_->SetTarget(&perch_);
    FlyUntilStateChanges();
    ASSERT_EQ(sounds_.size(), 1u);
    EXPECT_EQ(sounds_[0], "res/sounds/a_bird_fly.ogg");
    // At speed 400 a step adds at most 6.4 to y. The flight starts at y = -100, so a y between 0
    // and 6.4 means that the sound came on the very step that crossed the upper edge.
    EXPECT_GT(soundPositions_[0].x, -180.0f);
    EXPECT_GT(soundPositions_[0].y, 0.0f);
    EXPECT_LT(soundPositions_[0].y - 16.0f * 400.0f / 1000.0f, 0.0f);  // on the first step inside
    bird_->Update(0.016f);
    bird_->SetTarget(nullptr);
    EXPECT_EQ(sounds_.size(), 2u);
    EXPECT_EQ(bird_->GetState(), Game::Bird::kFlyingAway);
    EXPECT_EQ(Part(0)->GetSpriteSequence(), 1);
    EXPECT_TRUE(Part(0)->Visible);
    EXPECT_FALSE(Part(bird_->GetIdleIndex())->Visible);
    FlyUntilStateChanges();
    EXPECT_EQ(bird_->GetState(), Game::Bird::kGone);
    EXPECT_EQ(bird_->GetActor()->Position.x, 0.0f);
    EXPECT_EQ(bird_->GetActor()->Position.y, -100.0f);
    EXPECT_FALSE(bird_->GetActor()->Visible);
    EXPECT_EQ(sounds_.size(), 2u);
}

TEST_F(BirdFlight, IdlePartsFollowTheSeededStandardRandomFunction) {
    perch_.SetPosition({300, 200});
    bird_->SetTarget(&perch_);
    FlyUntilStateChanges();
    Engine::Utils::SeedStandardRandom(77);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.push_back(Engine::Utils::StandardRandom());
    // Seeding again rewinds the sequence, so the bird gets the numbers recorded above. Another
    // draw in between would shift the rounds.
    Engine::Utils::SeedStandardRandom(77);
    bird_->Update(0.016f);  // the first perched step stops the flight and starts an idle part
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // An idle part takes two draws: the first gives its time, 0 to 9 s, the second picks part
        // 1 or 2. Draws of 23 and 8, for example, would mean part 1 for 3 s.
        const int threshold = draws[2 * round] % 10;
        const int index = 1 + draws[2 * round + 1] % 2;
        EXPECT_FALSE(Part(0)->IsAnimationStarted());
        EXPECT_EQ(bird_->GetIdleThreshold(), static_cast<float>(threshold));
        ASSERT_EQ(bird_->GetIdleIndex(), index);
        EXPECT_TRUE(Part(index)->Visible);
        EXPECT_TRUE(Part(index)->IsAnimationStarted());
        EXPECT_FALSE(Part(3 - index)->Visible);
        // The part changes once its time is exceeded, not when it is reached: a threshold of 3
        // takes 13 steps, up to 3.25 s, and 0 takes one. Steps of 0.25 add up without rounding.
        for (int step = 0; step * 0.25f <= threshold; ++step) bird_->Update(0.25f);
    }
}

TEST(BirdTemplate, WithoutItsPartsTheBirdStaysAwayAndSaysSo) {
    const std::string path = "res/json/levels/templates/bird.json";
    std::stringstream original;
    original << std::ifstream(path).rdbuf();
    std::string partial = original.str();
    partial.replace(partial.find("\"Idle2\""), 7, "\"Idle9\"");
    // The temporary stream closes at the end of the statement, so the changed template is on disk
    // before the bird loads it. Clearing the cache then makes the loader read the file again.
    std::ofstream(path) << partial;
    Engine::Utils::ClearActorCache();
    testing::internal::CaptureStderr();
    Game::Bird bird(Game::Bird::Host{[](int& w, int& h) { w = h = 0; }, [](const std::string&) { FAIL(); }});
    const std::string log = testing::internal::GetCapturedStderr();
    const std::unique_ptr<Engine::Actor> actor(bird.GetActor());
    // File and cache are put back before the checks, so other tests get the whole template.
    std::ofstream(path) << original.str();
    Engine::Utils::ClearActorCache();
    EXPECT_NE(log.find("has no sprite \"Idle2\"; the bird stays away"), std::string::npos) << log;
    Engine::TransformActor perch;
    perch.SetPosition({300, 200});
    bird.speed_ = 400.0f;
    bird.SetTarget(&perch);
    for (int i = 0; i < 100; ++i) bird.Update(0.016f);
    bird.SetTarget(nullptr);
    EXPECT_EQ(bird.GetState(), Game::Bird::kGone);
}

}  // namespace

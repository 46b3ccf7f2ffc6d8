// Ambient life on a level of fish and a geyser: the scripted pick and delay, the hand-over of
// the "anim" sprite with its sound, the geyser's activation and the captions data may hold.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/grid_object.h"
#include "tests/level/life/services_level.h"

namespace {

// Opens a level of four fish placeholders and a geyser, scripts the random draws and checks which
// member is picked, how long the wait is and what then plays. Members with an "anim" sprite and
// members to be activated form two separate groups, each with its own name list, current name and
// clock. An update counts a group's clock down; at zero it picks the next member, sets the clock
// from that member's caption and starts it.
class Ambient : public test::ServicesLevelTest {
protected:
    void SetUp() override {
        ServicesLevelTest::SetUp();
        // The template has a "Visual" but no "anim" child, and it must be on disk before Open,
        // because fishes4 is built from it.
        test::WriteTemplate("stillfishes.json",
                            R"({"@type": "Actor", "Name": "T", "Children": [{"@type": "Obstacle", "Name": "V",
                                "Grid": "0,0,1", "Children": [{"@type": "TransformActor", "Name": "Visual"}]}]})");
        const auto fishes = [](const std::string& name, int x, const std::string& caption) {
            return test::Placeholder(name, "Fishes.json>0", x, 400, R"(, "Caption": ")" + caption + "\"");
        };
        // The captions cover a true range, equal ends and no range at all. The range of fishes4
        // must have no effect, since that member has nothing to play.
        Open("",
             {fishes("fishes1", 100, "delay: 5-12"), fishes("fishes2", 200, "delay: 7-7"),
              fishes("fishes3", 300, "splash"),
              test::Placeholder("fishes4", "stillfishes.json>0", 400, 400, R"(, "Caption": "delay: 1-2")"),
              test::Placeholder("geyser1", "Geyser.json>0", 500, 400, R"(, "Caption": "delay: 5-12")")});
    }
    // Only for members that take part: at() throws for a name missing from the map, as fishes4 is.
    Engine::SpriteActor& Anim(const std::string& name) const {
        return *Engine::Utils::FindNamed<Engine::SpriteActor>(*screen->ambientAnims_.at(name).object, "anim");
    }
    Engine::SoundActor& Sound(const std::string& name) const {
        return *Engine::Utils::FindNamed<Engine::SoundActor>(*screen->ambientAnims_.at(name).object, "snd");
    }
    // The position of the name in the group's list.
    int IndexOf(const std::string& name) const {
        // A name that is not listed gives the list's size, which is how fishes4 comes to 3.
        // Scripts use this index so that they need not assume an order.
        const std::vector<std::string>& names = screen->ambientAnimNames_;
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }
};

TEST_F(Ambient, AMemberWithoutItsAnimationTakesNoPart) {
    EXPECT_EQ(screen->ambientAnimNames_.size(), 3u);
    EXPECT_FALSE(screen->ambientAnims_.contains("fishes4"));
    EXPECT_EQ(IndexOf("fishes4"), 3);
    EXPECT_EQ(screen->ambientActivationNames_, std::vector<std::string>{"geyser1"});
}

TEST_F(Ambient, ThePickFollowsTheScriptedDrawsAndTheCaptionsRange) {
    struct Case {
        const char* name;
        int delayDraw;
        float delay;
    };
    // "delay: 5-12" has 700 hundredths to draw from; equal ends and no range give the minimum.
    const Case cases[] = {
        {"fishes1", 250, 7.5f}, {"fishes1", 1650, 7.5f}, {"fishes2", 250, 7.0f}, {"fishes3", 250, 0.0f}};
    for (const Case& c : cases) {
        // The first draw picks the member modulo the three names, so index + 3 lands on the index
        // itself. The second sets the delay: 1650 mod 700 = 250 hundredths, and 5 + 2.5 = 7.5 s.
        test::ScriptRandom({IndexOf(c.name) + 3, c.delayDraw});
        screen->PickAmbientAnimation();
        EXPECT_EQ(screen->ambientAnimCurrent_, c.name);
        EXPECT_FLOAT_EQ(screen->ambientAnimClock_, c.delay) << c.name << " with " << c.delayDraw;
    }
    // With one geyser, draw 0 picks it, and 99 hundredths over the minimum of 5 give 5.99 s.
    test::ScriptRandom({0, 99});
    screen->PickAmbientActivation();
    EXPECT_EQ(screen->ambientActivationCurrent_, "geyser1");
    EXPECT_FLOAT_EQ(screen->ambientActivationClock_, 5.99f);
}

TEST_F(Ambient, WhenTheClockRunsOutTheNextMemberPlaysItsAnimationAndSound) {
    // The state is set by hand, as if fishes1 had been picked earlier and were now playing, with
    // half a second left.
    screen->ambientAnimCurrent_ = "fishes1";
    screen->ambientAnimClock_ = 0.5f;
    Anim("fishes1").StartAnimation();
    test::ScriptRandom({IndexOf("fishes2"), 0});
    // Two steps of 0.25 bring 0.5 to exactly 0 in floating point, so the second one shows that the
    // change comes at zero, not below it.
    screen->UpdateAmbientAnimations(0.25f);
    EXPECT_EQ(screen->ambientAnimCurrent_, "fishes1");
    EXPECT_TRUE(Anim("fishes1").IsAnimationStarted());
    screen->UpdateAmbientAnimations(0.25f);  // at 0
    EXPECT_FALSE(Anim("fishes1").IsAnimationStarted());
    // The member that gives way is stopped and also rewound to its first frame.
    EXPECT_EQ(Anim("fishes1").GetSprite().GetFrameIndex(), 0);
    EXPECT_EQ(screen->ambientAnimCurrent_, "fishes2");
    // The new clock comes from the caption of fishes2, "delay: 7-7", the member that has just
    // started.
    EXPECT_FLOAT_EQ(screen->ambientAnimClock_, 7.0f);
    EXPECT_TRUE(Anim("fishes2").IsAnimationStarted());
    EXPECT_TRUE(Anim("fishes2").IsVisible());
    EXPECT_TRUE(Sound("fishes2").IsPlaying());
    EXPECT_FALSE(Sound("fishes1").IsPlaying());
}

TEST_F(Ambient, AnActivationShowsTheActivationState) {
    Game::GridObject* geyser = Find("geyser1");
    screen->ambientActivationClock_ = 0.5f;
    // Draw 0 picks the only geyser and the second 0 adds nothing to the minimum, hence the 5 s
    // expected at the end.
    test::ScriptRandom({0, 0});
    screen->UpdateAmbientActivations(0.25f);
    EXPECT_NE(geyser->GetState(), "Activation");
    screen->UpdateAmbientActivations(0.25f);
    EXPECT_EQ(geyser->GetState(), "Activation");
    EXPECT_TRUE(Engine::Utils::FindNamed<Engine::SpriteActor>(*geyser, "Eruption")->IsVisible());
    EXPECT_FLOAT_EQ(screen->ambientActivationClock_, 5.0f);
}

}  // namespace

// The level screen's tutorial hooks, fed with steps by the tutorial manager: a picture pauses
// the level until its box closes, arrows mark objects and time out one after the other, and the
// NPC's change starts the tutorial.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/level/hud/hud.h"
#include "src/shell/tutorial_manager.h"
#include "tests/level/services_level.h"

namespace {

// Each test hands hand-built steps to ShowStep and then reads three places: the level screen's own
// state, the manager's completedSteps and its events. The manager is a shared instance rather than
// a member of the fixture, so SetUp empties both lists after the base set-up; otherwise entries
// from an earlier test or from the set-up would pass for results of this one.
class Tutorial : public test::ServicesLevelTest {
protected:
    void SetUp() override {
        ServicesLevelTest::SetUp();
        manager().events.clear();
        manager().completedSteps.clear();
    }
    static TutorialManager& manager() { return TutorialManager::GetInstance(); }
    void OpenWithStones() {
        Open("", {{"Stone_1", "Stone.json>0", 320, 320}, {"Stone_2", "Stone.json>0", 480, 320}});
    }
    // A completed step is stored as the pair of level index and step id, so the same id finished
    // in another level does not count.
    bool Completed(int id) const {
        const std::pair<int, int> entry{screen->levelIndex_, id};
        const auto& done = manager().completedSteps;
        return std::find(done.begin(), done.end(), entry) != done.end();
    }
    // Fields not set here keep the record's defaults: no picture and no arrows to hide. Side 3
    // puts the target into TUTORIAL_DOWN and side 2 into TUTORIAL_UP.
    static TutorialRecord ArrowStep(int id, const std::string& target, int side, float time) {
        TutorialRecord step;
        step.id = id;
        step.arrowUid = target;
        step.arrowSide = side;
        step.time = time;
        return step;
    }
    // Flattens the events to "name=value" in the order they were sent, so one comparison checks
    // both content and order. An event without a value ends in the equals sign, as in "on_start=".
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> texts;
        for (const TutorialEvent& event : manager().events) texts.push_back(event.name + "=" + event.value);
        return texts;
    }
};

// The step carries a picture, an arrow and an arrow to hide at once, to prove which of them is
// acted on.
TEST_F(Tutorial, AStepWithAPicturePausesTheLevelUntilItsBoxCloses) {
    OpenWithStones();
    CloseBriefing();
    TutorialRecord step = ArrowStep(7, "Stone_1", 3, 1.0f);
    step.image = "IMG_TUTORIAL_1";
    step.arrowsToHide = {1};
    const int windows = screen->GetChildWindowCount();
    // A comet in flight makes the pause visible on the level's objects: its state empties while
    // the box is open and gets COMET back when it closes.
    screen->LaunchBriefingComet({500.0f, 500.0f}, 0, {});
    Game::GridObject* comet = screen->briefingComets_.back().comet;
    manager().ShowStep(step);
    // The picture wins over the arrow and the arrows to hide.
    EXPECT_TRUE(screen->paused_);
    EXPECT_TRUE(screen->hud_->paused_);
    EXPECT_EQ(comet->GetState(), "") << "the comets show they are paused";
    EXPECT_EQ(screen->GetChildWindowCount(), windows + 1);
    EXPECT_TRUE(screen->tutorialTimers_.empty());
    EXPECT_NE(Find("Stone_1")->GetState(), "TUTORIAL_DOWN");
    EXPECT_FALSE(Completed(7));

    // The click in the middle of the screen closes the box. Only then is the step recorded as
    // completed, whereas an arrow step is completed as soon as it is shown.
    harness->Click({512.0f, 384.0f});
    harness->Step();
    EXPECT_EQ(screen->GetChildWindowCount(), windows);
    EXPECT_FALSE(screen->paused_);
    EXPECT_FALSE(screen->hud_->paused_);
    EXPECT_TRUE(comet->HasState("COMET"));
    EXPECT_TRUE(Completed(7));
}

TEST_F(Tutorial, ArrowStepsMarkTheirObjectsAndTimeOutOneAfterTheOther) {
    OpenWithStones();
    manager().ShowStep(ArrowStep(1, "Stone_1", 3, 1.0f));
    manager().ShowStep(ArrowStep(2, "Stone_2", 2, 0.5f));
    EXPECT_EQ(Find("Stone_1")->GetState(), "TUTORIAL_DOWN");
    EXPECT_EQ(Find("Stone_2")->GetState(), "TUTORIAL_UP");
    EXPECT_TRUE(Completed(1));
    EXPECT_TRUE(Completed(2));
    ASSERT_EQ(screen->tutorialTimers_.size(), 2u);

    // Only the first counts: the second's shorter time starts once the first is gone.
    const std::vector<std::vector<std::string>> after = {
        {}, {}, {"Delay=id1"}, {"Delay=id1"}, {"Delay=id1", "Delay=id2"}};
    // The lists are cumulative. The first timer of 1.0 s survives 0.4 and 0.8 and ends at 1.2, in
    // the third update. The second has 0.5 s: 0.4 leaves it running, 0.8 ends it in the fifth. The
    // first timer's excess of 0.2 s is not passed on, or the second would already end in the
    // fourth update.
    for (const std::vector<std::string>& events : after) {
        screen->UpdateTutorialTimers(0.4f);
        EXPECT_EQ(EventTexts(), events);
    }
    EXPECT_TRUE(screen->tutorialTimers_.empty());
}

TEST_F(Tutorial, HidingGivesTheArrowsObjectsTheEmptyState) {
    OpenWithStones();
    manager().ShowStep(ArrowStep(1, "Stone_1", 3, 1.0f));
    manager().ShowStep(ArrowStep(2, "Stone_2", 3, 1.0f));
    TutorialRecord hide;
    hide.id = 3;
    // The 2 matches the id of the earlier step, not a name: the object which that step marked
    // loses its state, while the first step's arrow stays.
    hide.arrowsToHide = {2};
    manager().ShowStep(hide);
    EXPECT_EQ(Find("Stone_1")->GetState(), "TUTORIAL_DOWN");
    EXPECT_EQ(Find("Stone_2")->GetState(), "");
    EXPECT_TRUE(Completed(3));
}

// The three are a picture, an arrow and arrows to hide. Text alone neither completes the step nor
// pauses the level or starts a timer.
TEST_F(Tutorial, AStepWithNoneOfTheThreeStaysOpen) {
    OpenWithStones();
    TutorialRecord step;
    step.id = 4;
    step.text = "TUTORIAL_TEXT";
    manager().ShowStep(step);
    EXPECT_FALSE(Completed(4));
    EXPECT_FALSE(screen->paused_);
    EXPECT_TRUE(screen->tutorialTimers_.empty());
}

TEST_F(Tutorial, AFinishedActionReportsTheStockInItsOrder) {
    // The five amounts differ, so a swapped pair would show. Food is 1 and wood 2, yet wood has to
    // be reported first.
    Open(R"("Resources": {"Food": "1", "Wood": "2", "Stones": "3", "Money": "4", "Bombs": "5"})", {});
    manager().FinishUnitActing({});
    EXPECT_EQ(EventTexts(),
              (std::vector<std::string>{"resource_wood=2", "resource_food=1", "resource_stones=3",
                                        "resource_money=4", "resource_bombs=5"}));
}

TEST_F(Tutorial, TheNpcsChangeStartsTheTutorialTwoSecondsLater) {
    struct Case {
        Game::EGameMode mode;
        std::vector<std::string> events;
    };
    const Case cases[] = {{Game::EGameMode::NORMAL, {"on_start="}},
                          {Game::EGameMode::RELAX, {"mode=relax", "on_start="}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GetCurrentProfile()->mode = c.mode;
        Open("", {{"NPC", "Npc.json>0", 320, 320}});
        // Opening the level may already have sent events; they are dropped so that the lists below
        // hold what play itself sends.
        manager().events.clear();
        screen->state_ = GameScreen::Playing;
        // The sample NPC's colour fade of 1 s, then the 2 s delay.
        harness->Step(170);
        EXPECT_TRUE(manager().events.empty());
        // At 16 ms a step, 170 steps are 2.72 s, still short of the 3 s in total; 20 more make
        // 3.04 s and pass it.
        harness->Step(20);
        EXPECT_EQ(EventTexts(), c.events);
        // Another 4.8 s must add nothing: the start is sent once.
        harness->Step(300);
        EXPECT_EQ(EventTexts(), c.events);
    }
}

TEST_F(Tutorial, ALevelWithoutAChangingNpcNeverStartsTheTutorial) {
    test::WriteTemplate("stillnpc.json", R"({"@type": "Actor", "Name": "T", "Children": [
        {"@type": "GridObject", "Name": "V", "Grid": "0,0,0", "TransformTo": "Nothing", "Children": [
            {"@type": "TransformActor", "Name": "Visual"}, {"@type": "Actor", "Name": "Resources"}]}]})");
    // One level has no NPC at all; the other has one whose Visual carries no animation beneath it.
    const std::vector<std::vector<test::Placeholder>> levels = {{}, {{"NPC", "stillnpc.json>0", 320, 320}}};
    for (const std::vector<test::Placeholder>& objects : levels) {
        Open("", objects);
        manager().events.clear();
        screen->state_ = GameScreen::Playing;
        // 300 steps are 4.8 s, well past the 3 s after which the sample NPC starts the tutorial.
        harness->Step(5 * 60);
        EXPECT_TRUE(manager().events.empty()) << objects.size() << " objects";
    }
}

}  // namespace

// The level screen's tutorial hooks, fed with the steps of a small tutorial file: a picture
// pauses the level until its box closes, arrows mark objects and time out one after the other,
// and the NPC's change starts the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "src/level/hud/hud.h"
#include "src/shell/tutorial_manager.h"
#include "tests/level/life/services_level.h"
#include "tests/support/tutorial_events.h"

namespace {

// Level 5 (the fixture's Level1_06): each step shows on the event "show" with its id.
constexpr const char* kTutorial = R"(<tutorial><level index="5">
  <step id="1" arrow_uid="Stone_1" arrow_side="top" time="1"><Conditions><condition type="show" value="1"/></Conditions></step>
  <step id="2" arrow_uid="Stone_2" arrow_side="bottom" time="0.5"><Conditions><condition type="show" value="2"/></Conditions></step>
  <step id="3" arrows_to_hide="2"><Conditions><condition type="show" value="3"/></Conditions></step>
  <step id="4" text="TUTORIAL_TEXT"><Conditions><condition type="show" value="4"/></Conditions></step>
  <step id="5"><Conditions><condition type="UnitActingFinished" value="Stone_1"/></Conditions></step>
  <step id="7" image="TUT_IMG_WELCOME" arrow_uid="Stone_1" arrow_side="top" arrows_to_hide="1">
    <Conditions><condition type="show" value="7"/></Conditions></step>
</level></tutorial>)";
constexpr const char* kTutorialPath = "res/tutorials/tutorial.xml";

class Tutorial : public test::ServicesLevelTest {
protected:
    void SetUp() override {
        ServicesLevelTest::SetUp();
        std::filesystem::copy_file(kTutorialPath, kSamplePath,
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(kTutorialPath) << kTutorial;
    }
    void TearDown() override {
        harness.reset();
        std::filesystem::rename(kSamplePath, kTutorialPath);
    }
    // The harness opens levels with the tutorial off.
    void Open(const std::string& settings, std::vector<test::Placeholder> objects) {
        ServicesLevelTest::Open(settings, std::move(objects));
        tutorialEnabled = true;
    }
    static TutorialManager& manager() { return TutorialManager::GetInstance(); }
    static void Show(int id) { manager().OnEvent({"show", std::to_string(id)}); }
    void OpenWithStones() {
        Open("", {{"Stone_1", "Stone.json>0", 320, 320}, {"Stone_2", "Stone.json>0", 480, 320}});
    }
    bool Completed(int id) const {
        const TutorialEvent completion{"Completed", std::to_string(id)};
        return std::any_of(log.events.begin(), log.events.end(), [&](const TutorialEvent& event) {
            return event.name == completion.name && event.value == completion.value;
        });
    }
    // What the level reported, without the test's own "show" and the manager's "Completed".
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> texts;
        for (const TutorialEvent& event : log.events)
            if (event.name != "show" && event.name != "Completed")
                texts.push_back(event.name + "=" + event.value);
        return texts;
    }

    static constexpr const char* kSamplePath = "res/tutorials/tutorial.xml.sample";
    test::TutorialEventLog log;
};

TEST_F(Tutorial, AStepWithAPicturePausesTheLevelUntilItsBoxCloses) {
    OpenWithStones();
    CloseBriefing();
    const int windows = screen->GetChildWindowCount();
    // A comet that stays in flight: far from its line (this level has none) and standing still.
    screen->cometSpeed_ = 0.0f;
    screen->LaunchBriefingComet({500.0f, 500.0f}, 0, {});
    screen->briefingComets_.back().distance = 1000.0f;
    Game::GridObject* comet = screen->briefingComets_.back().comet;
    Show(7);
    // The picture wins over the arrow and the arrows to hide.
    EXPECT_TRUE(screen->paused_);
    EXPECT_TRUE(screen->hud_->paused_);
    EXPECT_EQ(comet->GetState(), "") << "the comets show they are paused";
    EXPECT_EQ(screen->GetChildWindowCount(), windows + 1);
    EXPECT_TRUE(screen->tutorialTimers_.empty());
    EXPECT_NE(Find("Stone_1")->GetState(), "TUTORIAL_DOWN");
    EXPECT_FALSE(Completed(7));

    auto* box = screen->GetChildWindow(screen->GetChildWindowCount() - 1);
    harness->Step();
    harness->Click(test::LevelHarness::ScreenPoint(*box->GetButton("BtnContinue")));
    // Checked before the next step, in which the comet flies on and may arrive.
    EXPECT_TRUE(comet->HasState("COMET"));
    harness->Step();
    EXPECT_EQ(screen->GetChildWindowCount(), windows);
    EXPECT_FALSE(screen->paused_);
    EXPECT_FALSE(screen->hud_->paused_);
    EXPECT_TRUE(Completed(7));
}

TEST_F(Tutorial, ArrowStepsMarkTheirObjectsAndTimeOutOneAfterTheOther) {
    OpenWithStones();
    Show(1);
    Show(2);
    EXPECT_EQ(Find("Stone_1")->GetState(), "TUTORIAL_DOWN");
    EXPECT_EQ(Find("Stone_2")->GetState(), "TUTORIAL_UP");
    EXPECT_TRUE(Completed(1));
    EXPECT_TRUE(Completed(2));
    ASSERT_EQ(screen->tutorialTimers_.size(), 2u);

    // Only the first counts: the second's shorter time starts once the first is gone.
    const std::vector<std::vector<std::string>> after = {
        {}, {}, {"Delay=id1"}, {"Delay=id1"}, {"Delay=id1", "Delay=id2"}};
    for (const std::vector<std::string>& events : after) {
        screen->UpdateTutorialTimers(0.4f);
        EXPECT_EQ(EventTexts(), events);
    }
    EXPECT_TRUE(screen->tutorialTimers_.empty());
}

TEST_F(Tutorial, HidingGivesTheArrowsObjectsTheEmptyState) {
    OpenWithStones();
    Show(1);
    Show(2);
    Show(3);
    EXPECT_EQ(Find("Stone_1")->GetState(), "TUTORIAL_DOWN");
    EXPECT_EQ(Find("Stone_2")->GetState(), "");
    EXPECT_TRUE(Completed(3));
}

TEST_F(Tutorial, AStepWithNoneOfTheThreeStaysOpen) {
    OpenWithStones();
    Show(4);
    EXPECT_FALSE(Completed(4));
    EXPECT_FALSE(screen->paused_);
    EXPECT_TRUE(screen->tutorialTimers_.empty());
}

TEST_F(Tutorial, AFinishedActionReportsTheStockInItsOrder) {
    Open(R"("Resources": {"Food": "1", "Wood": "2", "Stones": "3", "Money": "4", "Bombs": "5"})", {});
    manager().OnEvent({"UnitActingFinished", "Stone_1"});
    EXPECT_EQ(EventTexts(),
              (std::vector<std::string>{"UnitActingFinished=Stone_1", "resource_wood=2", "resource_food=1",
                                        "resource_stones=3", "resource_money=4", "resource_bombs=5"}));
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
        log.events.clear();
        screen->state_ = GameScreen::Playing;
        // The sample NPC's colour fade of 1 s, then the 2 s delay.
        harness->Step(170);
        EXPECT_TRUE(log.events.empty());
        harness->Step(20);
        EXPECT_EQ(EventTexts(), c.events);
        harness->Step(300);
        EXPECT_EQ(EventTexts(), c.events);
    }
}

TEST_F(Tutorial, ALevelWithoutAChangingNpcNeverStartsTheTutorial) {
    test::WriteTemplate("stillnpc.json", R"({"@type": "Actor", "Name": "T", "Children": [
        {"@type": "GridObject", "Name": "V", "Grid": "0,0,0", "TransformTo": "Nothing", "Children": [
            {"@type": "TransformActor", "Name": "Visual"}, {"@type": "Actor", "Name": "Resources"}]}]})");
    const std::vector<std::vector<test::Placeholder>> levels = {{}, {{"NPC", "stillnpc.json>0", 320, 320}}};
    for (const std::vector<test::Placeholder>& objects : levels) {
        Open("", objects);
        log.events.clear();
        screen->state_ = GameScreen::Playing;
        harness->Step(5 * 60);
        EXPECT_TRUE(log.events.empty()) << objects.size() << " objects";
    }
}

}  // namespace

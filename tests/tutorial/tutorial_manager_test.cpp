// The tutorial manager over a tutorial file: loading (level order, ids, broken files), the
// queue of ready steps by priority, completion from inside the show handler, the "Completed"
// event, arrows of completed steps and the Effects switch.
#include <gtest/gtest.h>

#include "tests/support/tutorial_events.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace {

using Manager = test::TutorialTest;

TEST_F(Manager, StepsOfEqualPriorityShowAsOneGroupInDescendingIdOrder) {
    ASSERT_TRUE(
        Load("<level index=\"0\">"
             "<s id=\"2\"><Conditions><condition type=\"go\"/></Conditions></s>"
             "<s id=\"5\"><Conditions><condition type=\"go\"/></Conditions></s>"
             "<s id=\"3\"><Conditions><condition type=\"go\"/></Conditions></s></level>"));
    // One event makes all three steps ready. None has a priority attribute, so they form a single
    // group, and the ids rather than the order in the file decide who shows first.
    Event("go");
    EXPECT_EQ(shown, (std::vector<int>{5, 3, 2}));
    Event("go");
    EXPECT_EQ(shown.size(), 3u) << "steps on show are not queued again";
    manager().CompleteStep(0, 5);
    manager().CompleteStep(0, 3);
    EXPECT_EQ(shown.size(), 3u) << "the group is still on show";
    manager().CompleteStep(0, 2);
    // Each entry is the level and the step id, listed in the order of completion.
    EXPECT_EQ(Progress(), "0_5,0_3,0_2");
}

TEST_F(Manager, LoadingKeepsEachLevelsStepsInDescendingIdsWithRepeatedIdsAfterTheFirst) {
    // Each is shown at once by the event they all wait for, and completed in the handler.
    const std::string go = "<Conditions><condition type=\"go\"/></Conditions>";
    // The handler now calls CompleteStep while the manager is still in the middle of showing the
    // group, so the group must survive steps leaving it.
    completeOnShow = true;
    ASSERT_TRUE(Load("<level index=\"0\"><s id=\"1\" text=\"a\">" + go + "</s><s id=\"2\">" + go +
                     "</s><s id=\"2\" text=\"b\">" + go + "</s><s id=\"7\">" + go + "</s></level>"));
    Event("go");
    // A repeated id waits: the queue holds an id once, and completing it takes the first.
    EXPECT_EQ(shown, (std::vector<int>{7, 2, 1}));
    EXPECT_EQ(Progress(), "0_7,0_2,0_1");
    // Only the second step with id 2 is left to hear this event. It shows and is recorded under
    // the same id, which is why 0_2 appears twice.
    Event("go");
    EXPECT_EQ(shown, (std::vector<int>{7, 2, 1, 2}));
    EXPECT_EQ(Progress(), "0_7,0_2,0_1,0_2");
}

TEST_F(Manager, ASmallerPriorityThatBecomesReadyWhileAGroupShowsWaitsAsTheFrontGroup) {
    ASSERT_TRUE(Load("<level index=\"0\">" + Step(1, "priority=\"5\"") + Step(2, "priority=\"1\"") +
                     Step(3, "priority=\"9\"") + "</level>"));
    // Lower numbers go first. Step 1 (5) is alone and shows at once; step 2 (1) then moves in
    // front of it but does not interrupt it, and step 3 (9) lines up behind.
    Event("go", "1");
    Event("go", "2");
    Event("go", "3");
    EXPECT_EQ(shown, std::vector<int>{1});
    // Step 1 is no longer in the front group: completing it shows nothing more.
    manager().CompleteStep(0, 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    // The completion is still recorded, even though it does not move the queue on.
    EXPECT_EQ(Progress(), "0_1");
    // The next level's load empties the queue, so its steps show again.
    ASSERT_TRUE(Load("<level index=\"0\">" + Step(4) + "</level>"));
    Event("go", "4");
    EXPECT_EQ(shown, (std::vector<int>{1, 4}));
}

TEST_F(Manager, CompletingTheFrontGroupShowsTheNextOneAndRaisesCompleted) {
    test::TutorialEventLog log;
    ASSERT_TRUE(
        Load("<level index=\"0\">" + Step(1) + Step(2, "priority=\"3\"") +
             "<s id=\"9\"><Conditions><condition type=\"Completed\" value=\"2\"/></Conditions></s></level>"));
    // Step 1 has no priority attribute and sorts ahead of 3, so it is still the front group when
    // step 2 queues behind it. Completing it can therefore show step 2.
    Event("go", "1");
    Event("go", "2");
    EXPECT_EQ(shown, std::vector<int>{1});
    manager().CompleteStep(0, 1);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    // The "Completed" event carries the id of the finished step, and step 9 waits for exactly that
    // value.
    manager().CompleteStep(0, 2);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 9}));
    // The log holds go 1, go 2, Completed 1 and Completed 2, so index 2 is the first completion.
    ASSERT_GE(log.events.size(), 4u);
    EXPECT_EQ(log.events[2].name, "Completed");
    EXPECT_EQ(log.events[2].value, "1");
}

TEST_F(Manager, AnArrowStepCompletedInsideTheHandlerLetsTheNextGroupShow) {
    completeOnShow = true;
    ASSERT_TRUE(Load("<level index=\"0\">" +
                     Step(1, "arrow_uid=\"Stone_1\" arrow_side=\"top\" time=\"2.5\"") +
                     "<s id=\"2\" arrows_to_hide=\"1,\"><Conditions><condition type=\"Completed\" "
                     "value=\"1\"/></Conditions></s>"
                     "</level>"));
    // A single event drives the whole chain: step 1 shows and is completed in the handler, its
    // "Completed" event makes step 2 ready, and step 2 goes the same way.
    Event("go", "1");
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    // Arrows can still be looked up after their steps are completed. Step 2 has no arrow and gives
    // an empty string, while the unknown id 3 gives no entry, so three ids return two strings.
    EXPECT_EQ(manager().GetArrowUids(0, {1, 2, 3}), (std::vector<std::string>{"Stone_1", ""}));
    EXPECT_TRUE(manager().GetArrowUids(1, {1}).empty());
    EXPECT_EQ(Progress(), "0_1,0_2");
}

TEST_F(Manager, CompletingAStepThatIsNotRemainingOrWithNothingOnShowChangesNothing) {
    test::TutorialEventLog log;
    ASSERT_TRUE(Load("<level index=\"0\">" + Step(1) + "</level>"));
    manager().CompleteStep(0, 1);  // nothing on show
    Event("go", "1");
    manager().CompleteStep(0, 8);  // not a step
    // The call below still names level 0; the current level of 4 is what makes it do nothing,
    // since the same call works once the level is back at 0.
    manager().currentLevel_ = 4;
    manager().CompleteStep(0, 1);  // a level without steps
    // Only the "go" event was logged, so none of the refused calls raised "Completed".
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
    manager().currentLevel_ = 0;
    manager().CompleteStep(0, 1);
    EXPECT_EQ(Progress(), "0_1");
}

TEST_F(Manager, OnlyTheCurrentLevelsStepsHearEvents) {
    // The levels stand in the file as 3 and then 0, which shows that a level is found by its index
    // attribute and not by its position.
    ASSERT_TRUE(Load("<level index=\"3\">" + Step(1) + "</level><level index=\"0\">" + Step(2) + "</level>"));
    Event("go", "1");
    EXPECT_TRUE(shown.empty());
    manager().currentLevel_ = 3;
    Event("go", "1");
    EXPECT_EQ(shown, std::vector<int>{1});
}

TEST_F(Manager, AMissingOrMalformedFileEmptiesTheTutorial) {
    ASSERT_TRUE(Load("<level index=\"0\">" + Step(1) + "</level>"));
    // A good file was loaded just before, so a step that shows later would mean that the failed
    // load had kept the old steps.
    EXPECT_FALSE(manager().Load("no_such_tutorial.xml"));
    Event("go", "1");
    ASSERT_TRUE(Load("<level index=\"0\">" + Step(1) + "</level>"));
    // Load adds the closing tutorial tag but not the level's, so the parser meets mismatched tags.
    EXPECT_FALSE(Load("<level index=\"0\">" + Step(1)));  // not closed
    Event("go", "1");
    EXPECT_TRUE(shown.empty());
}

TEST_F(Manager, UnreadableIdsAndIndicesLeaveTheirStepOrLevelOut) {
    // Loading still succeeds, because an unreadable number costs only its own level or step.
    // 99999999999 is a proper number but too large for a 32-bit int.
    ASSERT_TRUE(
        Load("<level>" + Step(1) + "</level><level index=\"x\">" + Step(2) + "</level><level index=\"0\">" +
             "<s id=\"\"><Conditions><condition type=\"go\" value=\"3\"/></Conditions></s>" +
             "<s id=\"abc\"><Conditions><condition type=\"go\" value=\"3\"/></Conditions></s>" +
             "<s id=\"99999999999\"><Conditions><condition type=\"go\" value=\"3\"/></Conditions></s>" +
             Step(4) + "</level>"));
    // Several levels are tried in case a level with an unreadable index was filed under 0 or under
    // its position in the file.
    for (int level : {0, 1, 2}) {
        manager().currentLevel_ = level;
        for (const char* value : {"1", "2", "3"}) Event("go", value);
    }
    EXPECT_TRUE(shown.empty());
    manager().currentLevel_ = 0;
    // Step 4 shares its level with the three dropped steps and must still work.
    Event("go", "4");
    EXPECT_EQ(shown, std::vector<int>{4});
}

TEST_F(Manager, TheEffectsSwitchOffDropsEventsButCompletionStillCounts) {
    ASSERT_TRUE(Load("<level index=\"0\">" + Step(1) + Step(2) + "</level>"));
    Event("go", "1");
    // The switch stops events before they reach the conditions, so step 2 does not become ready,
    // while the completion of step 1 is still written to the progress file.
    tutorialEnabled = false;
    Event("go", "2");
    manager().CompleteStep(0, 1);
    EXPECT_EQ(Progress(), "0_1");
    tutorialEnabled = true;
    EXPECT_EQ(shown, std::vector<int>{1}) << "the dropped event is not replayed";
    Event("go", "2");
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
}

TEST_F(Manager, UnitActingFinishedRunsTheHandlerForEachTouchedStep) {
    int calls = 0;
    manager().SetUnitActingFinishedHandler([&](const TutorialRecord&) {
        ++calls;
        // Raises an event while the manager is still handling the first one. The nesting ends
        // here, because a wood event does not call this handler again.
        Event("resource_wood", "9");
    });
    ASSERT_TRUE(
        Load("<level index=\"0\">"
             "<s id=\"1\"><Conditions type=\"AND\"><condition type=\"UnitActingFinished\" value=\"Tree_1\"/>"
             "<condition type=\"resource_wood\" value=\"&gt;=5\"/></Conditions></s>"
             "<s id=\"2\"><Conditions type=\"AND\"><condition type=\"UnitActingFinished\" value=\"Tree_1\"/>"
             "<condition type=\"resource_wood\" value=\"&gt;=50\"/></Conditions></s></level>"));
    Event("UnitActingFinished", "Tree_1");
    // The touch alone calls the handler, so step 2 counts although its tree never completes: 9
    // reaches the 5 of step 1 but not the 50 of step 2. The wood event is raised twice, yet step 1
    // shows once.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(shown, std::vector<int>{1}) << "the handler's wood event completed step 1's tree only";
}

}  // namespace

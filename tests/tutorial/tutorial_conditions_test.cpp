// The condition trees: numeric conditions follow the latest value up and down, plain ones hold
// from the first equal value ("!=" falls for good there), groups combine them by their type,
// and one_time conditions forget a touch that did not complete the tree.
#include "src/shell/tutorial_conditions.h"

#include <gtest/gtest.h>

#include "src/shell/tutorial_manager.h"

namespace {

// Builds a condition without a tutorial file, so it has to set the starting state too: "!=" begins
// satisfied because its value has not come yet.
TutorialCondition Condition(const std::string& type, const std::string& value,
                            const std::string& comparator = "=") {
    TutorialCondition condition;
    condition.type = type;
    condition.value = value;
    condition.comparator = comparator;
    condition.satisfied = comparator == "!=";
    return condition;
}

TEST(TutorialConditions, NumericValuesCompareTheLatestEventValue) {
    struct Case {
        const char* condition;
        const char* event;
        bool satisfied;
    };
    // The comparison is part of the condition's value here. "=" allows a small difference: 3.00005
    // still equals 3, but 3.0002 does not. Reading a number skips leading blanks and stops at the
    // first foreign character, so " +7abc" counts as 7. A threshold without a number is not taken
    // as zero, or ">=x" would hold at 5.
    const Case cases[] = {
        {">=5", "5", true},      {">=5", "4", false}, {"=3", "3.00005", true}, {"=3", "3.0002", false},
        {">2", "2", false},      {">2", "2.5", true}, {"<3", "2", true},       {"<=3", "3", true},
        {"<=3", "3.1", false},   {"=0", "0", true},   {">=5", "x", false},     {">=x", "5", false},
        {">=5", " +7abc", true}, {"<-1", "-2", true}, {">=5", "", false},
    };
    for (const Case& c : cases) {
        TutorialConditionGroup group;
        group.conditions = {Condition("resource_wood", c.condition)};
        // The result tells whether the event touched a condition, not whether the condition now
        // holds, so it is true for the unsatisfied cases as well.
        EXPECT_TRUE(ApplyEvent(group, {"resource_wood", c.event})) << c.condition << " " << c.event;
        EXPECT_EQ(group.conditions[0].satisfied, c.satisfied) << c.condition << " at " << c.event;
    }
}

TEST(TutorialConditions, ANumericConditionFollowsItsEventUpAndDown) {
    TutorialConditionGroup group;
    group.conditions = {Condition("resource_wood", ">=5")};
    // The 4 after the 5 shows that a numeric condition is worked out anew and does not latch; the
    // 9 shows that it can recover.
    for (const auto& [value, satisfied] : {std::pair{"5", true}, {"4", false}, {"9", true}}) {
        ApplyEvent(group, {"resource_wood", value});
        EXPECT_EQ(group.conditions[0].satisfied, satisfied) << value;
    }
    EXPECT_FALSE(ApplyEvent(group, {"resource_food", "1"})) << "another event touches nothing";
    EXPECT_TRUE(group.conditions[0].satisfied);
}

TEST(TutorialConditions, APlainNotEqualHoldsUntilTheEqualValueAndNeverAgain) {
    TutorialConditionGroup group;
    group.conditions = {Condition("ObjectClick", "Tree_1", "!=")};
    EXPECT_TRUE(group.conditions[0].satisfied);
    EXPECT_FALSE(ApplyEvent(group, {"ObjectClick", "Tree_2"})) << "another value does not touch it";
    // This counts as a touch although it turns the condition off.
    EXPECT_TRUE(ApplyEvent(group, {"ObjectClick", "Tree_1"}));
    EXPECT_FALSE(group.conditions[0].satisfied);
    // Once fallen, the condition is not raised again by a different value.
    ApplyEvent(group, {"ObjectClick", "Tree_2"});
    ApplyEvent(group, {"ObjectClick", "Tree_1"});
    EXPECT_FALSE(group.conditions[0].satisfied);
}

TEST(TutorialConditions, GroupsCombineTheirConditionsAndChildrenByType) {
    // Sets the state directly, so that the table tests the combining alone, without any events.
    const auto holding = [](bool satisfied) {
        TutorialCondition condition = Condition("x", "1");
        condition.satisfied = satisfied;
        return condition;
    };
    struct Case {
        std::string type;
        std::vector<bool> conditions;
        std::vector<bool> children;  // each an "AND" child with one condition of that state
        bool satisfied;
    };
    // An empty "AND" holds and an empty "OR" does not. A type that is neither of the two holds
    // even when its members are all false.
    const Case cases[] = {
        {"AND", {}, {}, true},
        {"AND", {true, true}, {true}, true},
        {"AND", {true}, {false}, false},
        {"AND", {false, true}, {}, false},
        {"OR", {}, {}, false},
        {"OR", {false}, {true}, true},
        {"OR", {false, false}, {false}, false},
        {"OR", {true}, {}, true},
        {"", {false}, {false}, true},
        {"SEQUENCE", {false}, {}, true},
    };
    for (const Case& c : cases) {
        TutorialConditionGroup group;
        group.type = c.type;
        for (bool state : c.conditions) group.conditions.push_back(holding(state));
        for (bool state : c.children) {
            TutorialConditionGroup& child = group.children.emplace_back();
            child.type = "AND";
            child.conditions = {holding(state)};
        }
        EXPECT_EQ(group.IsSatisfied(), c.satisfied) << "'" << c.type << "' with " << c.conditions.size()
                                                    << " conditions and " << c.children.size() << " children";
    }
}

TEST(TutorialConditions, NestedGroupsAreTouchedAndResetThroughTheWholeTree) {
    TutorialConditionGroup root;
    root.type = "AND";
    root.conditions = {Condition("resource_wood", ">=5")};
    // This reference points into root.children, so no further child may be added to root while it
    // is in use.
    TutorialConditionGroup& either = root.children.emplace_back();
    either.type = "OR";
    either.conditions = {Condition("ObjectClick", "Stone_1"), Condition("ObjectClick", "Stone_2")};
    // Just the first stone is one-time; the wood condition keeps its state through a reset.
    either.conditions[0].oneTime = true;

    EXPECT_TRUE(ApplyEvent(root, {"ObjectClick", "Stone_1"}));
    EXPECT_FALSE(root.IsSatisfied()) << "the wood is missing";
    root.ResetOneTime();
    EXPECT_FALSE(either.conditions[0].satisfied) << "the click is forgotten";
    // The wood alone is not enough, because the reset took back the click that the "OR" group had.
    // A second click on Stone_1 then completes the tree.
    ApplyEvent(root, {"resource_wood", "5"});
    EXPECT_FALSE(root.IsSatisfied());
    ApplyEvent(root, {"ObjectClick", "Stone_1"});
    EXPECT_TRUE(root.IsSatisfied());

    // A copied step keeps a tree of its own.
    TutorialConditionGroup copy = root;
    // The reset clears the click in the copy alone; shared children would make the root fail too.
    copy.ResetOneTime();
    EXPECT_FALSE(copy.IsSatisfied());
    EXPECT_TRUE(root.IsSatisfied());
}

}  // namespace

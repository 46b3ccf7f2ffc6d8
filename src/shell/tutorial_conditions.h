#pragma once
// A tutorial step's condition tree over named game events, and how one event changes it.
#include <string>
#include <vector>

struct TutorialEvent;

// One condition of a step: an event name and either a plain value compared with the event's
// value or an operator and a number (">=5", "<3", "=0").
struct TutorialCondition {
    std::string type;
    std::string value;
    // "=" or "!=", used only for plain values.
    std::string comparator = "=";
    bool oneTime = false;
    bool satisfied = false;
};

// A node of the tree. Nested groups are held by value, so a step copies its whole tree.
struct TutorialConditionGroup {
    // "AND", "OR", or any other text (empty when absent), which holds at once.
    std::string type;
    std::vector<TutorialCondition> conditions;
    std::vector<TutorialConditionGroup> children;

    bool IsSatisfied() const;
    // Every one_time condition of the tree becomes unsatisfied.
    void ResetOneTime();
};

enum class TutorialCompare { GreaterOrEqual, Greater, LessOrEqual, Less, Equal, Plain };

// The kind a condition's value gives, searched anywhere in the value.
TutorialCompare TutorialCompareKind(const std::string& conditionValue);
// The event's value against the number after the condition's operator; equal means closer than
// 0.0001. A side that is no number makes the comparison false.
bool CompareTutorialValue(TutorialCompare kind, const std::string& conditionValue,
                          const std::string& eventValue);
// Applies the event to the group's conditions and then to its children; true when any condition
// listened to it.
bool ApplyEvent(TutorialConditionGroup& group, const TutorialEvent& event);

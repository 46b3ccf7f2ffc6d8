/*
 * Keeps a step's condition tree up to date with game events and tells whether it holds. ApplyEvent
 * walks the tree and gives the conditions of the event's name a new state, by number or by plain
 * text. That state stays in the conditions between events, so IsSatisfied only reads what earlier
 * events left behind.
 */
#include "src/shell/tutorial_conditions.h"

#include <algorithm>
#include <cmath>

#include "src/engine/utils/leading_number.h"
#include "src/shell/tutorial_manager.h"

bool TutorialConditionGroup::IsSatisfied() const {
    const auto holds = [](const auto& part) { return part.satisfied; };
    const auto groupHolds = [](const TutorialConditionGroup& group) { return group.IsSatisfied(); };
    // An AND group with no parts holds and an OR group with no parts does not, as all_of and
    // any_of answer for empty ranges.
    if (type == "AND")
        return std::all_of(conditions.begin(), conditions.end(), holds) &&
               std::all_of(children.begin(), children.end(), groupHolds);
    if (type == "OR")
        return std::any_of(conditions.begin(), conditions.end(), holds) ||
               std::any_of(children.begin(), children.end(), groupHolds);
    return true;
}

// OnEvent calls this when an event touched the tree but the tree does not hold. Under AND with a
// one-time A and an ordinary B, A then B fails, while B then A holds.
void TutorialConditionGroup::ResetOneTime() {
    for (TutorialCondition& condition : conditions)
        if (condition.oneTime) condition.satisfied = false;
    for (TutorialConditionGroup& child : children) child.ResetOneTime();
}

TutorialCompare TutorialCompareKind(const std::string& conditionValue) {
    const auto has = [&](const char* op) { return conditionValue.find(op) != std::string::npos; };
    // The longer operators are tried before their parts: ">=5" also contains ">" and "=", so
    // another order would give it the wrong kind.
    if (has(">=")) return TutorialCompare::GreaterOrEqual;
    if (has(">")) return TutorialCompare::Greater;
    if (has("<=")) return TutorialCompare::LessOrEqual;
    if (has("<")) return TutorialCompare::Less;
    if (has("=")) return TutorialCompare::Equal;
    return TutorialCompare::Plain;
}

bool CompareTutorialValue(TutorialCompare kind, const std::string& conditionValue,
                          const std::string& eventValue) {
    const bool twoCharacters =
        kind == TutorialCompare::GreaterOrEqual || kind == TutorialCompare::LessOrEqual;
    // Capped at the text's length, as substr throws beyond it. For ">=5" two characters are
    // skipped and 5 is compared.
    const size_t skipped = std::min<size_t>(twoCharacters ? 2 : 1, conditionValue.size());
    const std::optional<float> e = Engine::Utils::LeadingFloat(eventValue);
    const std::optional<float> c =
        Engine::Utils::LeadingFloat(std::string_view(conditionValue).substr(skipped));
    if (!e || !c) return false;
    switch (kind) {
        case TutorialCompare::GreaterOrEqual:
            return *e >= *c;
        case TutorialCompare::Greater:
            return *e > *c;
        case TutorialCompare::LessOrEqual:
            return *e <= *c;
        case TutorialCompare::Less:
            return *e < *c;
        case TutorialCompare::Equal:
            return std::fabs(*e - *c) < 0.0001f;
        case TutorialCompare::Plain:
            break;
    }
    return false;
}

bool ApplyEvent(TutorialConditionGroup& group, const TutorialEvent& event) {
    bool touched = false;
    for (TutorialCondition& condition : group.conditions) {
        if (condition.type != event.name) continue;
        const TutorialCompare kind = TutorialCompareKind(condition.value);
        if (kind != TutorialCompare::Plain) {
            condition.satisfied = CompareTutorialValue(kind, condition.value, event.value);
            touched = true;
        } else if (condition.value == event.value) {
            // A plain value reacts only to a match, which fulfils "=" and breaks "!="; another
            // value leaves the state as it was.
            condition.satisfied = condition.comparator != "!=";
            touched = true;
        }
    }
    // The call stands first so that || cannot skip a child once something was touched.
    for (TutorialConditionGroup& child : group.children) touched = ApplyEvent(child, event) || touched;
    return touched;
}

// The conditions of object scripts: "|" between alternatives, "&" between terms, and each term
// a comparison of two sides, literal texts or "Object:Property:Field" values.
#include "engine/core/log/log.h"
#include "src/engine/utils/split.h"
#include "src/level/game_screen.h"

namespace {

// The position in this list is what SplitAtOperator returns: 0 asks for equal sides, 1 for
// different ones. EvaluateCondition relies on that order.
const std::vector<std::string> kComparisons = {"==", "!="};

}  // namespace

// List order comes before position in the text: "a!=b==c" is cut at "==" into "a!=b" and "c", with
// result 0. Without a match the result is -1 and both outputs stay untouched.
int GameScreen::SplitAtOperator(const std::vector<std::string>& operators, const std::string& text,
                                std::string& left, std::string& right) {
    for (size_t i = 0; i < operators.size(); ++i) {
        const size_t at = text.find(operators[i]);
        if (at == std::string::npos) continue;
        left = text.substr(0, at);
        right = text.substr(at + operators[i].size());
        return static_cast<int>(i);
    }
    return -1;
}

bool GameScreen::EvaluateConditionExpression(const std::string& expression) {
    bool holds = false;
    for (const std::string& alternative : Engine::Utils::Split(StripBlanks(expression), '|')) {
        const std::vector<std::string> terms = Engine::Utils::Split(alternative, '&');
        bool allHold = !terms.empty();
        // The first false term ends its alternative, but later alternatives are still evaluated
        // after one has held, so their log lines can appear too.
        for (size_t i = 0; i < terms.size() && allHold; ++i) allHold = EvaluateCondition(terms[i]);
        holds = holds || allHold;
    }
    return holds;
}

bool GameScreen::EvaluateCondition(const std::string& term) {
    std::string sides[2];
    const int comparison = SplitAtOperator(kComparisons, term, sides[0], sides[1]);
    if (comparison < 0) return false;
    for (std::string& side : sides) {
        if (side.find(':') == std::string::npos) continue;
        const std::vector<std::string> pieces = Engine::Utils::Split(side, ':');
        Game::GridObject* object = FindScriptObject(pieces.front());
        if (object == nullptr) {
            // Objects leave during play; a condition on one that is gone does not hold.
            logPrintf("Script: \"%s\" names no object of the level; the condition \"%s\" does not hold",
                      pieces.front().c_str(), term.c_str());
            return false;
        }
        const std::optional<std::string> value = GetPropertyByPath(object, std::span(pieces).subspan(1));
        // A property without a value fails the term for "!=" as well as for "==".
        if (!value) return false;
        side = *value;
    }
    // Sides are compared as text, so "1" and "1.0" differ. For "!=" the index is 1: "3" against
    // "4" gives false == false, which holds.
    return (sides[0] == sides[1]) == (comparison == 0);
}

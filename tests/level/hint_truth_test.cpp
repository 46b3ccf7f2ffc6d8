// The loading hint of a level number is shown before that number's level of every mode, so it
// names, in every language, each thing the player meets first on one of them: what a sample
// level's solution clicks of the rope, the lever, the key, the stone door and the rocks, and
// the bomb button of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/shell/level_loading_screen.h"
#include "tests/level/solutions.h"

namespace {

struct Named {
    const char* what;                // a template name, or "Destroy" for the HUD's button
    std::vector<std::string> words;  // what a hint calls it, in lower case, one per language
};

const Named kNamed[] = {
    {"rope", {"rope", "seil", "corde"}},  {"lever", {"lever", "hebel", "levier"}},
    {"key", {"key", "schlüssel", "clé"}}, {"stonedoor", {"stone door", "steintür", "porte de pierre"}},
    {"rock", {"rock", "fels", "rocher"}}, {"Destroy", {"bomb", "bombe", "bombe"}}};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

using HintOfASolution = test::SolutionTest;

TEST_P(HintOfASolution, NamesWhatTheSolutionClicksFirstInEveryLanguage) {
    const test::Solution& solution = GetParam();
    test::LevelHarness level(solution.level);
    ASSERT_NE(level.Screen(), nullptr) << solution.level;
    const std::string key = LevelLoadingScreen::HintKeyOf(solution.level);
    ASSERT_EQ(GetLanguageCount(), 3);
    for (const test::Order& order : solution.orders) {
        std::string what = order.object;
        if (order.kind != "hud") {
            const Game::GridObject* object = level.Find(order.object);
            ASSERT_NE(object, nullptr) << order.object;
            what = Lower(object->TemplateName);
        }
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [&](const Named& entry) { return what == entry.what; });
        if (named == std::end(kNamed)) continue;
        for (int language = 0; language < GetLanguageCount(); ++language) {
            GetCurrentProfile()->lang = language;
            const std::string hint = LocalizeExisting(key);
            EXPECT_NE(Lower(hint).find(named->words[language]), std::string::npos)
                << key << " in " << GetLanguageFile(language) << " names no " << named->words[language]
                << " (" << order.object << "): " << hint;
        }
    }
    GetCurrentProfile()->lang = 0;
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, HintOfASolution, testing::ValuesIn(test::AllSolutions()),
                         test::SolutionTestName);

}  // namespace

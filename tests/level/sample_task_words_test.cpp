// Every task of every sample level says, in every language, what its targets are: the player
// reads "Fell the trees" off the task list and looks for trees, so each target is of a kind that
// a word of the task's text stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/grid/objects/building_slot.h"
#include "src/level/game_screen.h"
#include "src/shell/profile.h"
#include "tests/level/sample_levels.h"
#include "tests/support/level_harness.h"

namespace {

// The kinds that block a road until a worker clears them away.
const std::set<std::string> kRoadBlockers = {"tree", "stone", "rock", "bush", "rope", "stonedoor"};

struct Word {
    std::vector<std::string> spelt;  // in lower case, one per language
    std::set<std::string> kinds;     // the template names, in lower case, of what it names
};

const Word kWords[] = {
    {{"road", "weg", "route"}, kRoadBlockers},
    {{"bank", "ufer", "rive"}, {"tree", "stone", "bush", "rock"}},
    {{"forest", "wald", "forêt"}, {"tree", "bush"}},
    {{"trees", "bäume", "arbres"}, {"tree"}},
    {{"rocks", "felsen", "rochers"}, {"rock"}},
    {{"sawmill", "sägewerk", "scierie"}, {"sawmill"}},
    {{"farm", "hof", "ferme"}, {"farm"}},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The word stands in the text as a word of its own, not as part of a longer one.
bool HasWord(const std::string& text, const std::string& word) {
    const auto letter = [](unsigned char c) { return std::isalpha(c) || c >= 0x80; };
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) return true;
    }
    return false;
}

// What the target is to the player: a slot is the building it offers, anything else its kind.
std::set<std::string> KindsOf(Game::GridObject& target) {
    if (auto* slot = mflect::object_as<Game::BuildingSlot>(&target)) {
        std::set<std::string> offered;
        for (const GameScreen::SlotVariant& variant : GameScreen::ParseVariants(slot->VariantsOfBuilding))
            offered.insert(Lower(variant.name));
        return offered;
    }
    return {Lower(target.TemplateName)};
}

class SampleTaskWords : public testing::TestWithParam<std::string> {
protected:
    void TearDown() override { GetCurrentProfile()->lang = 0; }
};

TEST_P(SampleTaskWords, EachTaskNamesTheKindOfEachOfItsTargetsInEveryLanguage) {
    test::LevelHarness level(GetParam());
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(GetLanguageCount(), 3);
    const std::vector<Game::LevelTask>& tasks = screen->grid_->LevelSettings.Tasks;
    ASSERT_FALSE(tasks.empty());
    for (const Game::LevelTask& task : tasks)
        for (int language = 0; language < GetLanguageCount(); ++language) {
            GetCurrentProfile()->lang = language;
            const std::string text = LocalizeExisting(task.Text);
            ASSERT_NE(text, "") << task.Text << " has no words in " << GetLanguageFile(language);
            std::set<std::string> named;
            for (const Word& word : kWords)
                if (HasWord(Lower(text), word.spelt[language]))
                    named.insert(word.kinds.begin(), word.kinds.end());
            for (int i = 0; i < task.GetTargetCount(); ++i) {
                Game::GridObject* target = level.Find(task.GetTarget(i));
                ASSERT_NE(target, nullptr) << task.GetTarget(i);
                for (const std::string& kind : KindsOf(*target))
                    EXPECT_TRUE(named.contains(kind))
                        << "\"" << text << "\" (" << task.Text << ", " << GetLanguageFile(language)
                        << ") does not say that its target " << task.GetTarget(i) << " is a " << kind;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SampleTaskWords, testing::ValuesIn(test::SampleLevelFiles()),
                         test::SampleLevelTestName);

}  // namespace

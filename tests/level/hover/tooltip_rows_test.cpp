// The hover tooltips of the sample levels' objects as a player reads them: every title and row
// has its text, a label is followed by what it names, and a row that would name nothing is
// left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/building.h"
#include "src/widgets/tooltip.h"
#include "tests/level/easy_level.h"

namespace {

using Row = std::vector<Engine::Actor*>;

std::vector<Row> RowsOf(const Game::Tooltip& tooltip) {
    std::vector<Row> rows(1);
    for (Engine::Actor* item : tooltip.GetItems()) {
        if (item == nullptr)
            rows.emplace_back();
        else
            rows.back().push_back(item);
    }
    return rows;
}

const Engine::TextActor* AsText(const Engine::Actor* item) {
    return mflect::object_as<Engine::TextActor>(const_cast<Engine::Actor*>(item));
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A dictionary key shown as it stands: capitals, digits and underscores.
bool LooksLikeAKey(const std::string& text) {
    if (text.size() < 4 || text.find('_') == std::string::npos) return false;
    for (char c : text)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
            c != '_')
            return false;
    return true;
}

// What is wrong with the shown tooltip of the object, "" when nothing is.
std::string FaultsOf(const Game::GridObject& object, const Game::Tooltip& tooltip) {
    std::string faults;
    const std::string name = LocalizeExisting(object.Caption);
    if (name.empty()) faults += " the caption \"" + object.Caption + "\" has no name;";
    if (tooltip.GetTitle() != name) faults += " the title is \"" + tooltip.GetTitle() + "\";";
    const std::vector<Row> rows = RowsOf(tooltip);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Rows start with a break, so the first one stays empty; so may the row a count-down
        // bar follows, which the next row holds.
        if (row.empty()) {
            if (i > 0 && (i + 1 >= rows.size() || rows[i + 1].empty()))
                faults += " row " + std::to_string(i) + " is empty;";
            continue;
        }
        const Engine::TextActor* last = AsText(row.back());
        const std::string lastText = last != nullptr ? Trimmed(last->GetText()) : "?";
        // The one blank the description of a damaged building ends with is its own row.
        const bool damagedBlank = i > 0 && !rows[i - 1].empty() && AsText(rows[i - 1].back()) != nullptr &&
                                  AsText(rows[i - 1].back())->GetText() == Localize("TOOLTIP_DAMAGED");
        if (lastText.empty() && !damagedBlank) faults += " row " + std::to_string(i) + " is blank;";
        if (!lastText.empty() && lastText.back() == ':')
            faults += " \"" + lastText + "\" names nothing after it;";
        for (const Engine::Actor* item : row)
            if (const Engine::TextActor* text = AsText(item);
                text != nullptr && LooksLikeAKey(text->GetText()))
                faults += " \"" + text->GetText() + "\" has no translation;";
        if (last != nullptr && last->GetText() == Localize("TOOLTIP_BUILDING_REPLACEMENT_VARIANT")) {
            const bool named = i + 1 < rows.size() && rows[i + 1].size() == 1 &&
                               AsText(rows[i + 1][0]) != nullptr &&
                               !Trimmed(AsText(rows[i + 1][0])->GetText()).empty();
            if (!named) faults += " the replacement names no building;";
        }
    }
    return faults;
}

class TooltipRows : public test::EasyLevelTest {
protected:
    void SetUp() override {}  // each test opens the levels it reads

    void Open(const std::string& path) {
        levelPath = path;
        EasyLevelTest::SetUp();
        harness->CloseBriefing();
        screen->state_ = GameScreen::Playing;
        harness->Step();
    }
    // The object's tooltip as the pointer arriving on it builds it.
    const Game::Tooltip& Hover(Game::GridObject& object) {
        screen->hovered_ = &object;
        screen->OnHoverEnter();
        return *screen->hoverTooltip_;
    }
    std::vector<std::string> Texts(const Game::Tooltip& tooltip) const {
        std::vector<std::string> texts;
        for (Engine::Actor* item : tooltip.GetItems())
            if (const Engine::TextActor* text = AsText(item)) texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(TooltipRows, EveryObjectOfTheSampleLevelsShowsItsNameAndRowsThatNameSomething) {
    const char* levels[] = {"res/json/levels/level1_01.json",      "res/json/levels/level1_02.json",
                            "res/json/levels/level1_03.json",      "res/json/levels/level1_04.json",
                            "res/json/levels/level1_05.json",      "res/json/levels/level2_01.json",
                            "res/json/levels_easy/level1_01.json", "res/json/levels_hard/level1_01.json",
                            "res/json/levels_hard/level1_04.json", "res/json/levels_relax/level1_01.json"};
    int shown = 0;
    for (const char* level : levels) {
        Open(level);
        for (int i = 0; i < screen->grid_->GetChildCount(); ++i) {
            auto* object = mflect::object_as<Game::GridObject>(screen->grid_->GetChild(i));
            // A building place's tooltip is its option's (the slot option hover).
            if (object == nullptr || !object->Hoverable || !object->IsVisible() ||
                object->TemplateName.starts_with("Slot"))
                continue;
            const Game::Tooltip& tooltip = Hover(*object);
            if (!tooltip.Visible) continue;
            ++shown;
            EXPECT_EQ(FaultsOf(*object, tooltip), "") << level << ": " << object->UniqueName;
        }
        TearDown();
    }
    EXPECT_GT(shown, 60);
}

TEST_F(TooltipRows, AHouseNamesTheBuildingsItsSlotCouldHoldInstead) {
    Open("res/json/levels_easy/level1_01.json");
    auto* farm = Find<Game::Building>("Farm_1");
    const std::string replaced = Localize("TOOLTIP_BUILDING_REPLACEMENT_VARIANT");
    struct Case {
        const char* variants;  // "" for a house that no slot recorded
        std::vector<std::string> named;
    };
    const Case cases[] = {{"", {}},
                          {"Farm:3", {}},
                          {"Farm:3,", {}},
                          {"Farm:3, Sawmill:3", {Localize("Sawmill")}},
                          {"Sawmill:3,Farm:3,", {Localize("Sawmill")}}};
    for (const Case& c : cases) {
        screen->slotRestoreInfo_.erase("Farm_1");
        if (*c.variants != '\0') screen->slotRestoreInfo_["Farm_1"].Variants = c.variants;
        const std::vector<std::string> texts = Texts(Hover(*farm));
        std::vector<std::string> named;
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == replaced) named.push_back(texts[i + 1]);
        EXPECT_EQ(named, c.named) << '"' << c.variants << '"';
    }
    // A kind the level allows no more of is not offered.
    screen->slotRestoreInfo_["Farm_1"].Variants = "Farm:3,Sawmill:3";
    screen->grid_->LevelSettings.BuildingsAmountRestrictions.Sawmill = 0;
    const std::vector<std::string> texts = Texts(Hover(*farm));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), replaced), 0);
}

}  // namespace

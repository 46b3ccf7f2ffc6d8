// The score table: the six reference entries of the current mode and the player, sorted by
// score with the scores shown as written, whatever length the settings' list has.
#include "src/shell/scoreboard_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/text_actor.h"
#include "src/shell/profile.h"
#include "tests/shell_boxes/box_screen.h"
#include "tests/support/headless.h"

namespace {

using Game::ScoreboardScreen;

// The six reference names of the layout, in list order.
const std::vector<std::string> kNames = {"Hilda", "Bertram", "Ottilie", "Konrad", "Margit", "Ewald"};

// The tests write their own reference scores into the settings file, so the fixture keeps a copy
// before each test and puts it back afterwards. The player is a fresh profile named ANNA without
// finished levels.
class Scoreboard : public test::ShellBoxTest {
protected:
    void SetUp() override {
        ShellBoxTest::SetUp();
        std::filesystem::copy_file(kSettings, kSaved, std::filesystem::copy_options::overwrite_existing);
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->name = "ANNA";
    }
    void TearDown() override {
        ShellBoxTest::TearDown();
        std::filesystem::copy_file(kSaved, kSettings, std::filesystem::copy_options::overwrite_existing);
        *GetCurrentProfile() = Profile{};
    }
    // The settings with this list of reference scores in every mode.
    static void WriteRecords(const std::string& list) {
        // The same list goes into all four modes, so a test using it does not depend on the
        // profile's mode. The stream closes with the statement, before a table reads the file.
        std::ofstream(kSettings) << R"({"@type": "GameSettings", "RecordsSettings": {"Relax": ")" << list
                                 << R"(", "Easy": ")" << list << R"(", "Normal": ")" << list
                                 << R"(", "Hard": ")" << list << R"("}})";
    }
    // A finished level of the current mode with the score.
    static void Finish(int level, int score) {
        LevelRecord* record = GetCurrentProfile()->GetLevelRecord(level);
        // 2 marks the level as finished. A level at 1 is merely available and its score is left
        // out of the total.
        record->compl_ = 2;
        record->score = score;
    }
    // "name score" per row, top to bottom.
    std::vector<std::string> Rows() {
        // Opens a new table on each call and leaves it open over the opener, so a test that calls
        // this in a loop has to remove it.
        ScoreboardScreen* table = Open(new ScoreboardScreen);
        std::vector<std::string> rows;
        for (int row = 1; row <= 7; ++row)
            rows.push_back(table->GetLabel("p" + std::to_string(row))->GetText() + " " +
                           table->GetLabel("s" + std::to_string(row))->GetText());
        return rows;
    }

    static constexpr const char* kSettings = "res/json/settings.json";
    static constexpr const char* kSaved = "settings.json.saved";
};

TEST_F(Scoreboard, APlayerWithNoFinishedLevelStandsLast) {
    WriteRecords("600,500,400,300,200,100");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Hilda 600", "Bertram 500", "Ottilie 400", "Konrad 300",
                                                "Margit 200", "Ewald 100", "ANNA 0"}));
}

TEST_F(Scoreboard, ATotalEqualToAReferenceScoreStandsRightAfterIt) {
    WriteRecords("600,500,400,300,200,100");
    // 250 and 150 add up to 400, the same as Ottilie's score. The 900 of level 2 is dropped again
    // below, as it would lift the total to 1300 and the player to the top.
    Finish(0, 250);
    Finish(1, 150);
    Finish(2, 900);
    GetCurrentProfile()->GetLevelRecord(2)->compl_ = 1;  // not finished: not counted
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Hilda 600", "Bertram 500", "Ottilie 400", "ANNA 400",
                                                "Konrad 300", "Margit 200", "Ewald 100"}));
}

TEST_F(Scoreboard, ScoresShowAsWrittenAndSortByValue) {
    // The plus sign and the leading zero stay visible, while sorting uses 65000 and 53000. The
    // player's 60000 therefore falls between Ottilie and Konrad.
    WriteRecords("78000,71000,+65000,59000,053000,47000");
    Finish(0, 60000);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"Hilda 78000", "Bertram 71000", "Ottilie +65000", "ANNA 60000",
                                        "Konrad 59000", "Margit 053000", "Ewald 47000"}));
}

TEST_F(Scoreboard, AnotherModeShowsItsOwnListAndTotal) {
    std::ofstream(kSettings)
        << R"({"@type": "GameSettings", "RecordsSettings": {)"
        << R"("Relax": "6,5,4,3,2,1", "Easy": "60,50,40,30,20,10", )"
        << R"("Normal": "600,500,400,300,200,100", "Hard": "6000,5000,4000,3000,2000,1000"}})";
    // This score belongs to the default mode. After the switch to HARD the total is 4500, not
    // 5200, and it is ranked against the Hard list.
    Finish(0, 700);
    GetCurrentProfile()->mode = Game::EGameMode::HARD;
    Finish(0, 4500);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Hilda 6000", "Bertram 5000", "ANNA 4500", "Ottilie 4000",
                                                "Konrad 3000", "Margit 2000", "Ewald 1000"}));
}

TEST_F(Scoreboard, TheLargestStoredScoresShowTheLargestTotal) {
    WriteRecords("600,500,400,300,200,100");
    // Two scores of the largest 32-bit value would overflow when added. The total has to stop at
    // 2147483647, not wrap to a negative number that would put the player last.
    Finish(0, 2147483647);
    Finish(1, 2147483647);
    GetCurrentProfile()->id_ = "ANNA";
    GetCurrentProfile()->Save();
    *GetCurrentProfile() = Profile{};
    // The fresh profile gets nothing but its id, so the name and scores in the row must come from
    // the saved file.
    GetCurrentProfile()->id_ = "ANNA";
    GetCurrentProfile()->Load();
    EXPECT_EQ(Rows().front(), "ANNA 2147483647");
}

TEST_F(Scoreboard, ListsOfOtherLengthsGiveSevenRowsWhoseNamesAndScoresBelongTogether) {
    struct Case {
        const char* list;
        std::vector<std::string> rows;
    };
    // The player has 150 throughout. A missing sixth entry becomes 0, and entries past the sixth
    // are ignored, so 100 does not appear in the longer lists. An empty or unreadable entry is
    // shown as written but sorts as 0: "many" takes Bertram from second place to last.
    const Case cases[] = {
        {"500,400,300,200,100",
         {"Hilda 500", "Bertram 400", "Ottilie 300", "Konrad 200", "ANNA 150", "Margit 100", "Ewald 0"}},
        {"700,600,500,400,300,200,100",
         {"Hilda 700", "Bertram 600", "Ottilie 500", "Konrad 400", "Margit 300", "Ewald 200", "ANNA 150"}},
        {"900,800,700,600,500,400,300,200,100",
         {"Hilda 900", "Bertram 800", "Ottilie 700", "Konrad 600", "Margit 500", "Ewald 400", "ANNA 150"}},
        {"600,500,400,300,200,",
         {"Hilda 600", "Bertram 500", "Ottilie 400", "Konrad 300", "Margit 200", "ANNA 150", "Ewald "}},
        {"600,many,400,300,200,100",
         {"Hilda 600", "Ottilie 400", "Konrad 300", "Margit 200", "ANNA 150", "Ewald 100", "Bertram many"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        WriteRecords(c.list);
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->name = "ANNA";
        Finish(0, 150);
        EXPECT_EQ(Rows(), c.rows);
        // Rows left its table open. Removing it lets the next case start with an empty opener.
        opener->RemoveChildWindow(opener->GetChildWindow(0));
    }
}

// What a row's label shows.
std::string Shown(Engine::Button* label) {
    // The label is a button and its text sits in an actor below it. The fallback text turns a
    // missing actor into a readable failure.
    const auto* text = static_cast<Engine::TextActor*>(label->FindChildIf(
        [](Engine::Actor* actor) { return dynamic_cast<Engine::TextActor*>(actor) != nullptr; }, true));
    return text != nullptr ? text->GetDisplayText() : "no text";
}

TEST_F(Scoreboard, APlayersNameIsShownAsWrittenInEveryLanguageEvenWhenItIsADictionaryKey) {
    LoadLanguageList();
    WriteRecords("600,500,400,300,200,100");
    // "LEVEL" is also a dictionary key, so a name handled like the other texts would come out
    // translated.
    GetCurrentProfile()->name = "LEVEL";
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        GetCurrentProfile()->lang = language;
        ScoreboardScreen* table = Open(new ScoreboardScreen);
        // With no finished level the player has 0 points and stands in the last row.
        Engine::Button* player = table->GetLabel("p7");
        EXPECT_EQ(Shown(player), "LEVEL");
        // As the language button re-translates the open windows.
        RelocalizeTextActors(table->GetRoot());
        EXPECT_EQ(Shown(player), "LEVEL");
        EXPECT_EQ(Shown(table->GetLabel("p1")), "Hilda");
        opener->RemoveChildWindow(table);
    }
}

TEST(ScoreboardEntries, AScoreIsTheLeadingDecimalNumberElseZero) {
    struct Case {
        const char* entry;
        int score;
    };
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // not a digit, so "12ab" gives 12. A second sign or a missing digit gives 0. A number too
    // large for an int also gives 0 and is not cut to the maximum.
    for (Case c :
         {Case{"300", 300}, Case{"+500", 500}, Case{"0300", 300}, Case{"  -20", -20}, Case{"12ab", 12},
          Case{"", 0}, Case{"x5", 0}, Case{"+", 0}, Case{"+-5", 0}, Case{"99999999999", 0}})
        EXPECT_EQ(ScoreboardScreen::EntryScore(c.entry), c.score) << c.entry;
}

using ScoreboardDeathTest = Scoreboard;

TEST_F(ScoreboardDeathTest, AMissingRowIsFatalWithItsName) {
    std::string layout = test::ReadFile("res/json/interface/scoreboard.json");
    const size_t row = layout.find(R"("Name": "s4")");
    ASSERT_NE(row, std::string::npos);
    // 12 is the length of the text searched for, quotes included, so the new name replaces it
    // exactly and the layout no longer has an s4.
    layout.replace(row, 12, R"("Name": "t4")");
    // The cache has to be cleared after writing, since a layout loaded earlier would still contain
    // the row. The message must name the missing label.
    EXPECT_DEATH(
        {
            std::ofstream("res/json/interface/scoreboard.json") << layout;
            Engine::Utils::ClearActorCache();
            Open(new ScoreboardScreen);
        },
        "Label:s4 not found");
}

}  // namespace

// The text splitter, the vector parser, the shared random generator, the standard random
// function, the button names and the formatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "src/engine/utils/format.h"
#include "src/engine/utils/random.h"
#include "src/engine/utils/split.h"
#include "src/engine/utils/unique_name.h"

namespace {

using Pieces = std::vector<std::string>;

// Each delimiter adds a piece, empty ones included, so n delimiters give n + 1: "a//" gives "a",
// "" and "". The empty text is the exception and gives none.
TEST(Split, PiecesBetweenDelimitersAndOneEmptyAtTheEnd) {
    struct Case {
        const char* text;
        Pieces pieces;
    };
    const Case cases[] = {{"", {}},
                          {"a", {"a"}},
                          {"a/b", {"a", "b"}},
                          {"a/", {"a", ""}},
                          {"/a", {"", "a"}},
                          {"a//b", {"a", "", "b"}},
                          {"a//", {"a", "", ""}},
                          {"/", {"", ""}},
                          {"//", {"", "", ""}}};
    for (const Case& c : cases) EXPECT_EQ(Engine::Utils::Split(c.text, '/'), c.pieces) << c.text;
}

TEST(ParseVector2, TwoNumbersInTheCForm) {
    struct Case {
        const char* text;
        float x, y;
        bool logged;
    };
    // Whatever follows a number is ignored, be it px or a third part. A half without a number
    // counts as 0 and is logged, which includes the y of "7" and of "3:".
    const Case cases[] = {{"12.5:-3", 12.5f, -3.0f, false}, {" 1:\t2", 1.0f, 2.0f, false},
                          {"+4:5px", 4.0f, 5.0f, false},    {"1e2:0.25:9", 100.0f, 0.25f, false},
                          {"7", 7.0f, 0.0f, true},          {"", 0.0f, 0.0f, true},
                          {"abc:3", 0.0f, 3.0f, true},      {"3:", 3.0f, 0.0f, true}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const Deku2D::Vector2 v = Engine::Utils::ParseVector2(c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
        EXPECT_EQ(log.find("is no number") != std::string::npos, c.logged) << c.text << ": " << log;
    }
}

TEST(ParseVector2, IgnoresTheUsersLocale) {
    // Copied into a string because a later setlocale may overwrite the text it returned. German
    // writes the decimal point as a comma, so a parser that followed the locale would stop at 12.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
    const Deku2D::Vector2 v = Engine::Utils::ParseVector2("12.5:0.5");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(v.x, 12.5f);
    EXPECT_EQ(v.y, 0.5f);
}

// The first test of the program to draw numbers sees the state of start-up.
TEST(Random, TheSequenceIsTheSameOnEveryRun) {
    // A draw from the shared generator in an earlier test would shift these two values; the float
    // is checked only against its range.
    EXPECT_EQ(Engine::Utils::RandomInt(4), 1u);  // state 0x4097E822
    EXPECT_EQ(Engine::Utils::RandomInt(4), 2u);
    const float f = Engine::Utils::RandomFloat(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
}

// A plain shuffle of four leaves no value in its place in 9 of 24 orders, so one round could pass
// by luck; fifty make that negligible.
TEST(Random, ShuffledDirectionsAllLeaveTheirPlaces) {
    for (int round = 0; round < 50; ++round) {
        int values[4] = {0, 1, 2, 3};
        Engine::Utils::ShuffleDirections(values);
        for (int i = 0; i < 4; ++i) EXPECT_NE(values[i], i) << round;
        std::sort(values, values + 4);
        EXPECT_EQ(values[3], 3);
        EXPECT_EQ(values[0], 0);
    }
}

TEST(StandardRandom, ASeedRepeatsItsSequenceOfNumbersUpTo32767) {
    Engine::Utils::SeedStandardRandom(1);
    EXPECT_EQ(Engine::Utils::StandardRandom(), 41);
    EXPECT_EQ(Engine::Utils::StandardRandom(), 18467);
    EXPECT_EQ(Engine::Utils::StandardRandom(), 6334);
    Engine::Utils::SeedStandardRandom(20240101);
    // 200000 draws over 32768 values are about six for each, enough for both ends of the range to
    // turn up; the fixed seed makes the outcome the same on every run.
    std::vector<int> first;
    for (int i = 0; i < 200000; ++i) first.push_back(Engine::Utils::StandardRandom());
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 32767);
    Engine::Utils::SeedStandardRandom(20240101);
    for (int value : first) EXPECT_EQ(Engine::Utils::StandardRandom(), value);
}

TEST(StandardRandom, ATestSourceStandsInUntilItIsTakenAway) {
    Engine::Utils::SeedStandardRandom(1);
    // The source has to be removed again, or later tests would draw 7 as well. Seed 1 starts with
    // 41, so seeing 41 afterwards shows that the replaced call used up no number.
    Engine::Utils::SetStandardRandomSource([] { return 7; });
    EXPECT_EQ(Engine::Utils::StandardRandom(), 7);
    Engine::Utils::SetStandardRandomSource(nullptr);
    EXPECT_EQ(Engine::Utils::StandardRandom(), 41);  // the generator did not move meanwhile
}

// The counter runs for the whole process, so an earlier call in this program would shift the
// names.
TEST(MakeUniqueButtonName, CountsFromZero) {
    EXPECT_EQ(Engine::Utils::MakeUniqueButtonName(), "Btn0");
    EXPECT_EQ(Engine::Utils::MakeUniqueButtonName(), "Btn1");
    EXPECT_EQ(Engine::Utils::MakeUniqueButtonName(), "Btn2");
}

TEST(Format, GrowsForLongTextsAndGivesUpOnAFormatError) {
    const std::string long_text(1000, 'x');
    EXPECT_EQ(Engine::Utils::Format("%s", long_text.c_str()), long_text);
    EXPECT_EQ(Engine::Utils::Format("%d-%s", 42, "a"), "42-a");
    EXPECT_EQ(Engine::Utils::Format("%s", ""), "");
    testing::internal::CaptureStderr();
    // Characters outside ASCII can't be converted by %ls in the C locale the program starts in;
    // the failure gives an empty text and a log line.
    EXPECT_EQ(Engine::Utils::Format("bad %ls", L"\u00e9\u4e2d"), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Format \"bad %ls\" fails"), std::string::npos);
}

TEST(FillFormat, ReplacesTheFirstTokenWritesDoublePercentAsOneAndShowsEveryOtherCharacterAsItStands) {
    struct Case {
        const char* format;
        const char* token;
        const char* filled;
    };
    // The text is read from the left, so in "%%s %s" the double percent becomes % first, the s
    // after it is plain text, and only the later %s is filled: "%s 2".
    const Case cases[] = {
        {"%d left", "%d", "2 left"},        {"noch %d", "%d", "noch 2"},        {"%d of %d", "%d", "2 of %d"},
        {"%s %n %x%%", "%d", "%s %n %x%"},  // conversions of a translation stay text
        {"no number", "%d", "no number"},   {"Hello, %s!", "%s", "Hello, 2!"},  {"", "%d", ""},
        {"%s %d %n %%", "%s", "2 %d %n %"}, {"100%% of %s", "%s", "100% of 2"}, {"%%s %s", "%s", "%s 2"}};
    for (const Case& c : cases)
        EXPECT_EQ(Engine::Utils::FillFormat(c.format, c.token, "2"), c.filled) << c.format;
}

}  // namespace

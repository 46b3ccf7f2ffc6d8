/*
 * Checks the text log's line format, its splitting of long messages, and when the previous file is
 * deleted. The TextLog tests write to one shared file from the test process itself, so each first
 * logs a marker and reads only what follows it through LinesAfter. The death tests need the start
 * of a run, so they plant an old file and log from a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "engine/core/log/log.h"
#include "tests/log/log_support.h"

namespace {

// The lines written after the marker message (the file is shared by every test here).
std::vector<std::string> LinesAfter(const std::string& marker) {
    const auto lines = test::SplitLines(test::ReadFile(test::TextLogPath()));
    // Searches from the end, so the latest occurrence of the marker counts. The test comes before
    // the decrement, so index 0 is still visited and the unsigned counter does not wrap inside the
    // loop. A missing marker gives an empty list.
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].find(marker) != std::string::npos) return {lines.begin() + i + 1, lines.end()};
    return {};
}

// Ends with the space before the message and has no anchor, so a caller that needs the stamp at
// the start has to check the match's position.
const std::regex kStamp(R"(\d{1,2}/\d{1,2}/\d{1,2} \d\d:\d\d:\d\d )");

TEST(TextLog, LevelLettersAndLineFormat) {
    // Levels 1 to 5 have letters; 0 and 6, just outside, show that other values give '?'.
    const std::pair<int, char> cases[] = {{0, '?'}, {1, 'V'}, {2, 'D'}, {3, 'T'},
                                          {4, 'W'}, {5, 'E'}, {6, '?'}};
    logPuts("letters-start");
    for (const auto& [level, letter] : cases) logPrintfLevel(level, "level %d", level);
    const auto lines = LinesAfter("letters-start");
    // Each message is short enough for one line, so lines and cases pair up by index.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_GE(lines[i].size(), 2u);
        EXPECT_EQ(lines[i][0], cases[i].second) << lines[i];
        EXPECT_TRUE(std::regex_match(
            lines[i].substr(1),
            std::regex(R"( \d{1,2}/\d{1,2}/\d{1,2} \d\d:\d\d:\d\d level )" + std::to_string(cases[i].first))))
            << lines[i];
    }
}

TEST(TextLog, LongMessagesContinueWithMarkedLines) {
    logPuts("pieces-start");
    const std::string message(150, 'm');
    logPuts(message.c_str());
    const auto lines = LinesAfter("pieces-start");
    // The stamp takes at least 15 bytes, as in "1/1/24 10:00:00 ", so stamp and message come to
    // 165 or more, beyond the 150 that two pieces of 75 can hold.
    ASSERT_GE(lines.size(), 3u);
    // The first line loses its two-byte prefix and the others their five-byte one, which rebuilds
    // the text as it was before the split.
    ASSERT_EQ(lines[0].substr(0, 2), "V ");
    std::string text = lines[0].substr(2);
    for (size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].substr(0, 5), "V  > ") << lines[i];
        text += lines[i].substr(5);
    }
    EXPECT_LE(lines[0].size(), 2u + 75u);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, kStamp));
    EXPECT_EQ(match.position(), 0);
    EXPECT_EQ(text.substr(match.length()), message);
}

TEST(TextLog, UnicodeCharactersAreNeverSplitAcrossLines) {
    logPuts("unicode-start");
    std::string message;
    // 60 letters of two bytes make 120, more than one piece of 75 can hold.
    for (int i = 0; i < 60; ++i) message += "\xD0\x96";  // a two-byte Cyrillic letter
    logPuts(message.c_str());
    const auto lines = LinesAfter("unicode-start");
    ASSERT_GE(lines.size(), 2u);
    std::string text = lines[0].substr(2);
    for (size_t i = 1; i < lines.size(); ++i) text += lines[i].substr(5);
    EXPECT_NE(text.find(message), std::string::npos);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i][5], '\xD0') << "line " << i << " starts inside a letter";
}

// GoogleTest runs suites whose names end in DeathTest first, so these children start before the
// TextLog tests have logged anything in the parent.
TEST(TextLogDeathTest, TheFirstMessageOfARunDeletesThePreviousLog) {
    test::TempFolder unused;  // keeps the test root alive for the child's files
    std::filesystem::create_directories(test::TextLogPath().parent_path());
    { std::ofstream(test::TextLogPath()) << "previous run\n"; }
    EXPECT_EXIT(
        {
            logPuts("first message of the new run");
            logPuts("second message");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string text = test::ReadFile(test::TextLogPath());
    EXPECT_EQ(text.find("previous run"), std::string::npos);
    const auto lines = test::SplitLines(text);
    // Both messages are there, so the second one did not delete the file again.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first message of the new run"), std::string::npos);
    EXPECT_NE(lines[1].find("second message"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(TextLogDeathTest, HeldMessagesLeaveTheLogAloneUntilTheRelease) {
    test::TempFolder unused;  // keeps the test root alive for the child's files
    std::filesystem::create_directories(test::TextLogPath().parent_path());
    { std::ofstream(test::TextLogPath()) << "another copy's log\n"; }
    // The expected error output shows that a held message is still printed there; only the file
    // has to wait.
    EXPECT_EXIT(
        {
            logHoldFile();
            logPuts("held message");
            // Still the other copy's file: a run that ends here never touched it.
            if (test::ReadFile(test::TextLogPath()) != "another copy's log\n") std::exit(1);
            logReleaseFile();
            logPuts("after the release");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "held message");
    const auto lines = test::SplitLines(test::ReadFile(test::TextLogPath()));
    // The old content is gone, and the held message comes before the one logged after the release.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("V ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("held message"), std::string::npos);
    EXPECT_NE(lines[1].find("after the release"), std::string::npos);
}

TEST(TextLogDeathTest, PreparingTheFileDeletesThePreviousLogOnce) {
    test::TempFolder unused;  // keeps the test root alive for the child's files
    std::filesystem::create_directories(test::TextLogPath().parent_path());
    { std::ofstream(test::TextLogPath()) << "previous run\n"; }
    // Exit code 1 means a wrong path or an old file still there, 2 that the second call gave
    // another path. The text written in between must survive that second call.
    EXPECT_EXIT(
        {
            const std::string first = logPrepareFile().c_str();
            const std::filesystem::path path = platform::NativePath(first);
            if (path != test::TextLogPath() || std::filesystem::exists(path)) std::_Exit(1);
            std::ofstream(path) << "this run\n";
            std::_Exit(first == logPrepareFile().c_str() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::ReadFile(test::TextLogPath()), "this run\n");
}

TEST(TextLog, TwoThreadsNeverTearAMessage) {
    logPuts("threads-start");
    constexpr int kCount = 300;
    auto writer = [](char name) {
        // 120 letters exceed one piece of 75 bytes, so each message spans several lines and the
        // other thread could get in between them.
        for (int i = 0; i < kCount; ++i) logPrintf("%c:%d:%s", name, i, std::string(120, name).c_str());
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();

    std::vector<std::string> messages;
    for (const std::string& line : LinesAfter("threads-start")) {
        // Continuations must be tested first, since "V  > " also begins with the plain prefix "V
        // ".
        if (line.rfind("V  > ", 0) == 0) {
            ASSERT_FALSE(messages.empty());
            messages.back() += line.substr(5);
        } else {
            ASSERT_EQ(line.rfind("V ", 0), 0u) << line;
            messages.push_back(line.substr(2));
        }
    }
    // Two threads with 300 messages each: 600, none lost or joined to another.
    ASSERT_EQ(messages.size(), 2u * kCount);
    int next[2] = {0, 0};
    for (const std::string& text : messages) {
        std::smatch stamp;
        ASSERT_TRUE(std::regex_search(text, stamp, kStamp));
        const std::string message = text.substr(stamp.position() + stamp.length());
        const char name = message[0];
        ASSERT_TRUE(name == 'a' || name == 'b') << message;
        // A reference into next, so the increment below moves this thread's own count; order is
        // required within a thread, not between the two.
        int& expected = next[name - 'a'];
        EXPECT_EQ(message,
                  std::string(1, name) + ":" + std::to_string(expected) + ":" + std::string(120, name));
        ++expected;
    }
}

}  // namespace

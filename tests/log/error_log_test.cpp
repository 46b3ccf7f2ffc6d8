/*
 * Runs the error log in child processes and reads the file they leave from the parent. Most tests
 * first write a "previous run" file, so they can tell whether the child emptied it, left it alone
 * or added to it. How a child ends matters: std::exit runs the static destructors, which append
 * the memory report, while std::_Exit skips them and leaves only the header and entries.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "tests/log/log_support.h"

namespace {

// The stamp in front of each non-empty line, as a regular expression; whatever is appended to it
// is read as a pattern too.
const std::string kTime = R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d -> )";

void WritePreviousRun() {
    // The folder may not exist yet, and an ofstream does not create one.
    std::filesystem::create_directories(test::ErrorLogPath().parent_path());
    std::ofstream(test::ErrorLogPath()) << "previous run\n";
}

// Every entry runs in a child process: the log is emptied once a run, at its first entry.
TEST(ErrorLogDeathTest, HeaderEntriesAndTheMemoryReportAtExit) {
    WritePreviousRun();
    EXPECT_EXIT(
        {
            gerrSetEnabled(1);
            gerrPrintf("first entry %d", 1);
            gerrPrintf("second entry");
            std::exit(0);  // the memory-debug report runs with the static destructors
        },
        testing::ExitedWithCode(0), "");

    const std::string text = test::ReadFile(test::ErrorLogPath());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // One pattern per line, matched against the whole line, so "" demands an empty line. The two
    // plain entries have none after them. The day allows a leading space, as in "Mar  7".
    const std::vector<std::string> patterns = {
        kTime + "------------------- Session started -------------------",
        "",
        kTime +
            "------------------- Compilation date: [A-Z][a-z]{2} [ 0-9]\\d \\d{4} time: \\d\\d:\\d\\d:\\d\\d "
            "-------------------",
        "",
        kTime + "first entry 1",
        kTime + "second entry",
        kTime + "--------------------- MemDBG - START ---------------------",
        "",
        kTime + "all memory \t= 0",
        "",
        kTime + "max block \t= 0",
        "",
        kTime + "crest memory \t= 0",
        "",
        kTime + "all blocks \t= 0",
        "",
        kTime + "crest blocks \t= 0",
        "",
        kTime + "--------------------- MemDBG - FINISH ---------------------",
        "",
    };
    const auto lines = test::SplitLines(text);
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), patterns.size()) << text;
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i]))) << "line " << i << ": " << lines[i];
    EXPECT_EQ(text.back(), '\n');
}

TEST(ErrorLogDeathTest, SwitchedOffItIsNeitherEmptiedNorWritten) {
    WritePreviousRun();
    // The child never calls gerrSetEnabled, so the entry is dropped and the old file survives,
    // even through the report at exit.
    EXPECT_EXIT(
        {
            gerrPrintf("dropped entry");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::ReadFile(test::ErrorLogPath()), "previous run\n");

    // With the log off, a normal exit must not create the file either.
    std::filesystem::remove(test::ErrorLogPath());
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(test::ErrorLogPath()));
}

TEST(ErrorLogDeathTest, OpeningEmptiesTheLogOnceAndOnlyWhileItIsOn) {
    WritePreviousRun();
    // Opening must fail while the log is off; the child turns that failure into exit code 0.
    EXPECT_EXIT(std::_Exit(gerrOpen() ? 1 : 0), testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::ReadFile(test::ErrorLogPath()), "previous run\n");

    // The second gerrOpen must succeed without emptying the file or repeating the header.
    EXPECT_EXIT(
        {
            gerrSetEnabled(1);
            const bool opened = gerrOpen() && gerrOpen();
            gerrPrintf("entry");
            std::_Exit(opened ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const std::string text = test::ReadFile(test::ErrorLogPath());
    EXPECT_EQ(text.find("previous run"), std::string::npos) << text;
    const auto lines = test::SplitLines(text);
    // Two header lines, each followed by an empty one, then the entry: 2 + 2 + 1 = 5.
    ASSERT_EQ(lines.size(), 5u) << text;
    EXPECT_NE(lines[0].find("Session started"), std::string::npos);
    EXPECT_NE(lines[2].find("Compilation date"), std::string::npos);
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(kTime + "entry"))) << lines[4];
}

TEST(ErrorLogDeathTest, TwoThreadsWriteWholeEntries) {
    constexpr int kCount = 300;
    EXPECT_EXIT(
        {
            gerrSetEnabled(1);
            auto writer = [](char name) {
                for (int i = 0; i < kCount; ++i)
                    gerrPrintf("%c %d %s", name, i, std::string(100, name).c_str());
            };
            std::thread first(writer, 'a');
            std::thread second(writer, 'b');
            first.join();
            second.join();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");

    const std::regex entry(kTime + "([ab]) (\\d+) ([ab]{100})");
    // The next number expected from each thread, 'a' at index 0 and 'b' at 1. The threads may
    // interleave freely, but each one's own entries must come in order.
    int next[2] = {0, 0};
    int entries = 0;
    for (const std::string& line : test::SplitLines(test::ReadFile(test::ErrorLogPath()))) {
        std::smatch match;
        // Skips the header, whose text lines carry long dashes. The child's _Exit keeps out the
        // memory report, whose undashed lines would fail the match below.
        if (line.empty() || line.find("-------------------") != std::string::npos) continue;
        ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
        const char name = match[1].str()[0];
        // A hundred copies of the writer's own letter: bytes mixed in from the other thread would
        // show here.
        EXPECT_EQ(match[3].str(), std::string(100, name));
        EXPECT_EQ(std::stoi(match[2].str()), next[name - 'a']++);
        ++entries;
    }
    // 2 * 300 = 600, so no entry was lost.
    EXPECT_EQ(entries, 2 * kCount);
}

}  // namespace

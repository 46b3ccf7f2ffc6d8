/*
 * Ends child processes through a failed assertion, a fatal error, an uncaught exception and an
 * unwritable folder, then checks the exit code, the error output and the report file. The parent
 * lists the reports before each child that should write one, and NewReport finds what was added.
 * The last test needs no child and checks the timestamp's format directly.
 */
#include "engine/core/log/crash_report.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "src/level/current_level.h"
#include "tests/log/log_support.h"

namespace {

std::set<std::filesystem::path> CrashReports() {
    std::set<std::filesystem::path> reports;
    // With an error code, a folder that does not exist yet gives an end iterator instead of an
    // exception, so the set is simply empty.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(test::RoamingFolder(), ignored))
        if (entry.path().filename().string().rfind("game-crash-", 0) == 0) reports.insert(entry.path());
    return reports;
}

// The one report written since the given set was taken.
std::string NewReport(const std::set<std::filesystem::path>& before, std::string* name = nullptr) {
    std::set<std::filesystem::path> added;
    for (const auto& report : CrashReports())
        if (!before.count(report)) added.insert(report);
    // Anything but exactly one new report returns a text such as "(0 new reports)", which fails
    // the callers' prefix checks and tells why; name is then left unset.
    if (added.size() != 1) return "(" + std::to_string(added.size()) + " new reports)";
    if (name) *name = added.begin()->filename().string();
    return test::ReadFile(*added.begin());
}

// Kept out of line so that the report's call stack can show this name.
__attribute__((noinline)) void FailAnAssertionInHere(int value) {
    QZ_ASSERT(value == 2);
}

TEST(CrashReportDeathTest, AssertionWritesTheReportAndExitsWithOne) {
    const auto before = CrashReports();
    // The level name is set in the child alone, so the parent and the children of later tests do
    // not inherit it.
    EXPECT_EXIT(
        {
            CurrentLevelName = "level1_05.json";
            FailAnAssertionInHere(1);
        },
        testing::ExitedWithCode(1), "Assertion failed");

    std::string name;
    const std::string report = NewReport(before, &name);
    EXPECT_TRUE(
        std::regex_match(name, std::regex(R"(game-crash-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d-\d{1,3}\.txt)")))
        << name;
    // The assertion sits in this same file, so __FILE__ gives the path the report must name. The
    // line number is left out of the comparison.
    const std::string message =
        "Assertion failed. Expression: \"value == 2\" At file: \"" __FILE__ "\", line: ";
    EXPECT_EQ(report.rfind("current level: level1_05.json\n" + message, 0), 0u) << report;
    EXPECT_NE(report.find("FailAnAssertionInHere"), std::string::npos) << report;
    EXPECT_NE(report.find("crash_report_test.cpp ("), std::string::npos) << report;
    EXPECT_EQ(report.substr(report.size() - 2), "\n\n");
}

TEST(CrashReportDeathTest, NoLevelLineBeforeAnyLevelWasLoaded) {
    const auto before = CrashReports();
    EXPECT_EXIT(FailAnAssertionInHere(3), testing::ExitedWithCode(1), "");
    // With no level set, the report opens with the assertion itself.
    EXPECT_EQ(NewReport(before).rfind("Assertion failed. Expression: \"value == 2\"", 0), 0u);
}

TEST(CrashReportDeathTest, AFatalErrorNamesItsPosition) {
    const auto before = CrashReports();
    EXPECT_EXIT(appFatalErrorAt("The map is gone.", "level/map.cpp", 42), testing::ExitedWithCode(1),
                "The map is gone\\. At file: \"level/map\\.cpp\", line: 42");
    EXPECT_EQ(NewReport(before).rfind("The map is gone. At file: \"level/map.cpp\", line: 42\n\n", 0), 0u);
}

TEST(CrashReportDeathTest, UncaughtExceptionIsAFatalError) {
    const auto before = CrashReports();
    // Nothing on the second thread catches the exception, so std::terminate calls the installed
    // handler, and the child ends with code 1 before join returns.
    EXPECT_EXIT(
        {
            appInstallTerminateHandler();
            std::thread([] { throw std::runtime_error("the sound table is gone"); }).join();
        },
        testing::ExitedWithCode(1), "Uncaught exception: the sound table is gone");
    EXPECT_EQ(NewReport(before).rfind("Uncaught exception: the sound table is gone\n\n", 0), 0u);
}

TEST(CrashReportDeathTest, UnwritableFolderEndsWithMinusOne) {
    // An exit status keeps only the low eight bits, so -1 arrives as 255. The variable is changed
    // in the child only, and no folder can be created under /proc.
    EXPECT_EXIT(
        {
            setenv("XDG_DATA_HOME", "/proc/no-such-folder", 1);
            WriteCrashReport("nowhere to go");
        },
        testing::ExitedWithCode(255), "Error opening file");
}

TEST(CrashTimestamp, LocalTimeAndUnpaddedMilliseconds) {
    struct Case {
        int hour, minute, second, milliseconds;
        const char* expected;
    };
    // Date and time fields are padded to two digits but milliseconds are not: 9:05:03 with 0 ms
    // gives 09-05-03-0.
    const Case cases[] = {{12, 0, 0, 7, "2024-03-07-12-00-00-7"},
                          {9, 5, 3, 0, "2024-03-07-09-05-03-0"},
                          {23, 59, 59, 999, "2024-03-07-23-59-59-999"}};
    for (const Case& c : cases) {
        std::tm local{};
        local.tm_year = 2024 - 1900;
        local.tm_mon = 2;
        local.tm_mday = 7;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        local.tm_isdst = -1;
        // Building the instant from local time makes the expected text hold in whatever time zone
        // the test runs; tm_isdst of -1 lets mktime work out daylight saving.
        const int64_t seconds = std::mktime(&local);
        EXPECT_EQ(GetCrashTimestamp(seconds * 1000 + c.milliseconds), c.expected);
    }
}

}  // namespace

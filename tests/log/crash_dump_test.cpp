/*
 * Crashes child processes in several ways and checks the dump files they leave behind. Each death
 * test prepares a working folder and lets EXPECT_EXIT run a child, which enters the folder through
 * CrashIn, installs the dump and crashes; the parent then reads the result. Dumps stay on disk
 * between the children of one test, so the order of the crashes decides which numbered name each
 * takes.
 */
#include "engine/core/log/crash_dump.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/headless.h"

namespace {

// A working folder kept for the whole test program: each crash runs in a child process
// that sees the dumps its predecessors left.
std::filesystem::path WorkingFolder(const char* name) {
    // Each caller passes a folder name of its own, so the dumps of one test do not use up the
    // numbers of another.
    const auto folder = test::TestRoot() / name;
    std::filesystem::create_directories(folder / "dump");
    return folder;
}

std::string DumpName(int digit) {
    return "dump0.0." + std::to_string(digit) + ".dmp";
}

// Kept out of line so that it has its own frame: the first test looks for this name in the dump.
__attribute__((noinline)) void WriteThroughABadPointer() {
    // Address 16 is the 0x10 the dump must print. The volatile pointer and target keep the
    // compiler from dropping the store.
    volatile int* volatile target = reinterpret_cast<int*>(static_cast<uintptr_t>(16));
    *target = 1;
}

// Installs the dump in the folder, then crashes the way given.
void CrashIn(const std::filesystem::path& folder, void (*crash)() = WriteThroughABadPointer) {
    // The dump folder is given as a relative path, so the child must be inside the working folder
    // before installing. Exit codes 3 and 4 are no deaths by signal, so a failed setup fails the
    // caller's expectation.
    if (chdir(folder.c_str()) != 0) std::_Exit(3);
    if (appInstallCrashDump("dump", "", "0.0") != 1) std::_Exit(4);
    crash();
}

TEST(CrashDumpDeathTest, FaultWritesTheDumpAndTheNextCrashTheNextName) {
    const auto folder = WorkingFolder("dump-sequence");
    EXPECT_EXIT(CrashIn(folder), testing::KilledBySignal(SIGSEGV), "");
    const std::string dump = test::ReadFile(folder / DumpName(0));
    // With position 0, rfind can match only at the very start, so a result of 0 means the dump
    // begins with this text.
    EXPECT_EQ(
        dump.rfind("crash dump\nsignal: 11 (SIGSEGV)\naddress: 0x10\ndump type: 1 (with data segments)\n", 0),
        0u)
        << dump;
    EXPECT_NE(dump.find("WriteThroughABadPointer"), std::string::npos) << dump;
    EXPECT_NE(dump.find("crash_dump_test.cpp ("), std::string::npos) << dump;

    EXPECT_EXIT(CrashIn(folder), testing::KilledBySignal(SIGSEGV), "");
    // The second crash takes dump0.0.1.dmp and leaves the first dump as it was.
    EXPECT_EQ(test::ReadFile(folder / DumpName(0)), dump);
    EXPECT_EQ(test::ReadFile(folder / DumpName(1)).rfind("crash dump\nsignal: 11", 0), 0u);
}

// Another process sends the signal: the dump names it instead of an address.
void SignalFromAnotherProcess() {
    const pid_t sender = fork();
    if (sender == 0) {
        // The temporary stream closes at the end of this statement, so the pid is on disk before
        // the signal can end the parent.
        std::ofstream("sender.pid") << getpid();
        kill(getppid(), SIGSEGV);
        _exit(0);
    }
    waitpid(sender, nullptr, 0);  // the signal ends this process meanwhile
    sleep(5);
    // Reached only if the signal did not end the process; code 5 then fails the expected death by
    // SIGSEGV.
    std::_Exit(5);
}

TEST(CrashDumpDeathTest, ASignalSentByAnotherProcessNamesTheSender) {
    const auto folder = WorkingFolder("dump-kill");
    EXPECT_EXIT(CrashIn(folder, SignalFromAnotherProcess), testing::KilledBySignal(SIGSEGV), "");
    const std::string sender = test::ReadFile(folder / "sender.pid");
    ASSERT_FALSE(sender.empty());
    const std::string dump = test::ReadFile(folder / DumpName(0));
    EXPECT_EQ(dump.rfind("crash dump\nsignal: 11 (SIGSEGV)\nsent by process: " + sender +
                             "\ndump type: 1 (with data segments)\ncall stack:\n",
                         0),
              0u)
        << dump;
}

__attribute__((noinline)) void AbortLikeALibrary() {
    std::abort();
}

TEST(CrashDumpDeathTest, AnAbortWritesTheDumpAndStillEndsWithTheSignal) {
    const auto folder = WorkingFolder("dump-abort");
    EXPECT_EXIT(CrashIn(folder, AbortLikeALibrary), testing::KilledBySignal(SIGABRT), "");
    const std::string dump = test::ReadFile(folder / DumpName(0));
    // The process id cannot be known beforehand, so a pattern stands in for it. An abort raises
    // the signal from within, hence "(this process)".
    EXPECT_TRUE(
        std::regex_search(dump, std::regex("^crash dump\nsignal: 6 \\(SIGABRT\\)\nsent by process: \\d+ "
                                           "\\(this process\\)\ndump type: 1 \\(with data segments\\)\n")))
        << dump;
    EXPECT_NE(dump.find("AbortLikeALibrary"), std::string::npos) << dump;
}

TEST(CrashDumpDeathTest, TenthNameIsTheLastOne) {
    const auto folder = WorkingFolder("dump-tenth");
    // Takes the names 0 to 8, so that only dump0.0.9.dmp is left for the next crash.
    for (int digit = 0; digit < 9; ++digit)
        if (!std::filesystem::exists(folder / DumpName(digit)))
            std::ofstream(folder / DumpName(digit)) << "old";
    EXPECT_EXIT(CrashIn(folder), testing::KilledBySignal(SIGSEGV), "");
    const std::string tenth = test::ReadFile(folder / DumpName(9));
    EXPECT_EQ(tenth.rfind("crash dump\n", 0), 0u);

    // All ten names taken: no dump, and the fault still ends the process.
    EXPECT_EXIT(CrashIn(folder), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(test::ReadFile(folder / DumpName(9)), tenth);
    EXPECT_EQ(test::ReadFile(folder / DumpName(0)), "old");
}

TEST(CrashDump, NotInstalledWithoutTheDumpFolder) {
    const auto folder = test::TestRoot() / "no-dump-folder";
    std::filesystem::create_directories(folder);
    // The current folder belongs to the whole test process and must be put back; the checks in
    // between are EXPECTs, which do not return early.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_EQ(appInstallCrashDump("dump", "", "0.0"), 0);
    EXPECT_EQ(appInstallCrashDump("", "", "0.0"), 0);
    std::filesystem::current_path(previous);
}

}  // namespace

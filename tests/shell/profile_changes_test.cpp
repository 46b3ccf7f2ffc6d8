// A creation, a rename or a delete of a profile stopped after any of its file operations, as a
// kill stops it: the next start still finds every player with its records and its tutorial
// progress, and a created player once the change is over, whatever the run does next.
#include "src/shell/profile_changes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/config/user_files.h"
#include "engine/core/ini/ini.h"
#include "src/shell/tutorial_progress.h"
#include "tests/shell/profile_fixture.h"

namespace {

// After this many file operations (renames, links and unlinks: each one changes what a later
// start finds) the process ends at once, as killed; -1 runs everything.
int gStopAfter = -1;
int gOperations = 0;

void Counted() {
    if (gStopAfter >= 0 && ++gOperations == gStopAfter) _exit(0);
}

}  // namespace

// Every file operation of the program in this test binary comes through here.
extern "C" int rename(const char* from, const char* to) noexcept {
    const int result = renameat(AT_FDCWD, from, AT_FDCWD, to);
    Counted();
    return result;
}
extern "C" int unlink(const char* path) noexcept {
    const int result = unlinkat(AT_FDCWD, path, 0);
    Counted();
    return result;
}
extern "C" int link(const char* from, const char* to) noexcept {
    const int result = linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
    Counted();
    return result;
}

namespace {

namespace fs = std::filesystem;

constexpr int kFinished = 3;

struct Player {
    std::string name;
    int score;
};
const std::vector<Player> kPlayers = {{"ANNA", 100}, {"BOB", 200}, {"CARL", 300}};

class InterruptedChange : public test::ProfileTest {
protected:
    void TearDown() override {
        std::error_code error;
        fs::remove_all(test::UserDataFolder() / "tutorials", error);
        test::ProfileTest::TearDown();
    }

    // The three players, each with a record and a progress of its own; BOB is current.
    void MakePlayers() {
        Clear();
        std::error_code error;
        fs::remove_all(test::UserDataFolder() / "tutorials", error);
        for (const Player& player : kPlayers) {
            ProfileManager::Select(ProfileManager::Add(player.name));
            GetCurrentProfile()->GetLevelRecord(0)->score = player.score;
            GetCurrentProfile()->Save();
            const std::string progress = Progress(player.score);
            userFileWrite(progress.data(), progress.size(), TutorialProgressFile(player.name).c_str());
        }
        ProfileManager::Select(1);
        ProfileManager::Save();
    }
    static std::string Progress(int score) { return "0_" + std::to_string(score); }

    // Runs the change in a child process stopped after `stop` file operations; true when the
    // change ended before that.
    static bool RunStoppedAfter(int stop, const std::function<void()>& change) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            gStopAfter = stop;
            change();
            _exit(kFinished);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status) == kFinished;
    }

    // The change made on the three players and stopped after its first, second, ... file
    // operation, each run followed by the next start and the check (told whether the change ran
    // to its end), until a run ends by itself; answers the number of runs.
    // The folder is made by `prepare` when one is given.
    int StopAfterEachStep(const std::function<void()>& change, const std::function<void(bool)>& check,
                          const std::function<void()>& prepare = nullptr) {
        bool finished = false;
        int runs = 0;
        while (!finished && runs < 40) {
            ++runs;
            SCOPED_TRACE("stopped after file operation " + std::to_string(runs));
            if (prepare)
                prepare();
            else
                MakePlayers();
            finished = RunStoppedAfter(runs, change);
            Restart();
            check(finished);
        }
        EXPECT_TRUE(finished);
        return runs;
    }

    // The next start: the list and the current profile read afresh from the files; what it
    // logged is kept in startLog.
    static void Restart() {
        ShutdownProfiles();
        ProfileManager::currentIndex = -1;
        iniUnloadAll();
        testing::internal::CaptureStderr();
        ProfileManager::Load();
        startLog = testing::internal::GetCapturedStderr();
    }
    static inline std::string startLog;

    // Each file of these players that the stop left behind with no listed player to own it is
    // named once by the start, and a listed player's files are not.
    static void ExpectStrayFilesNamedOnce(const std::vector<std::string>& players) {
        for (const std::string& player : players) {
            const bool listed = ProfileManager::Find(player) != -1;
            for (const std::string& file : {player + ".ini", TutorialProgressFile(player)}) {
                const bool stray = !listed && fs::exists(test::UserDataFolder() / file);
                EXPECT_EQ(
                    test::Occurrences(startLog, " " + file + " is a profile file the list does not name"),
                    stray ? 1 : 0)
                    << file << "\n"
                    << startLog;
            }
        }
    }

    // The player is in the list under one of the names, with its record in its file and its
    // progress; answers the name found.
    static std::string ExpectReachable(const Player& player, const std::vector<std::string>& names) {
        std::string found;
        for (const std::string& name : names)
            for (const std::string& listed : ProfileManager::names)
                if (listed == name) found = name;
        EXPECT_FALSE(found.empty()) << player.name << " is not in the list";
        if (found.empty()) return found;
        EXPECT_EQ(Loaded(found).GetLevelRecord(0)->score, player.score) << found;
        EXPECT_EQ(test::ReadFile(test::UserDataFolder() / TutorialProgressFile(found)),
                  Progress(player.score))
            << found;
        return found;
    }
    // A player made in a name box: listed only with its file whole (name and mode), never with the
    // progress a stopped change left under its name.
    static void ExpectCreatedWhenListed(const std::string& name, Game::EGameMode mode, bool finished) {
        const bool listed = ProfileManager::Find(name) != -1;
        if (finished) EXPECT_TRUE(listed) << name << " is not in the saved list after its box closed";
        if (!listed) return;
        Profile stored = Loaded(name);
        EXPECT_EQ(stored.name, name);
        EXPECT_EQ(stored.mode, mode);
        EXPECT_FALSE(fs::exists(test::UserDataFolder() / TutorialProgressFile(name)));
    }
};

TEST_F(InterruptedChange, ARenameStoppedAtAnyStepKeepsEveryPlayerWithItsRecords) {
    const int runs = StopAfterEachStep(
        [] { RenameCurrentProfile("BERT"); },
        [](bool finished) {
            ExpectStrayFilesNamedOnce({"BOB", "BERT"});
            EXPECT_EQ(ExpectReachable(kPlayers[0], {"ANNA"}), "ANNA");
            const std::string renamed = ExpectReachable(kPlayers[1], {"BOB", "BERT"});
            EXPECT_EQ(ExpectReachable(kPlayers[2], {"CARL"}), "CARL");
            if (finished) {
                EXPECT_EQ(renamed, "BERT");
                EXPECT_FALSE(fs::exists(test::ProfileFile("BOB")));
                EXPECT_FALSE(fs::exists(test::UserDataFolder() / TutorialProgressFile("BOB")));
            }
        });
    EXPECT_GT(runs, 5) << "the new files, the list and the old files are one operation each at least";
}

TEST_F(InterruptedChange, ADeleteStoppedAtAnyStepKeepsEveryOtherPlayerWithItsRecords) {
    const auto change = [] {
        DeleteCurrentProfileWithProgress();
        ProfileManager::Save();
    };
    const int runs = StopAfterEachStep(change, [](bool finished) {
        ExpectStrayFilesNamedOnce({"BOB"});
        ExpectReachable(kPlayers[0], {"ANNA"});
        ExpectReachable(kPlayers[2], {"CARL"});
        // Until the list goes without it, the deleted player is whole.
        if (ProfileManager::names.size() == 3) ExpectReachable(kPlayers[1], {"BOB"});
        if (finished) {
            EXPECT_EQ(ProfileManager::names, (std::vector<std::string>{"ANNA", "CARL"}));
            EXPECT_FALSE(fs::exists(test::ProfileFile("BOB")));
            EXPECT_FALSE(fs::exists(test::UserDataFolder() / TutorialProgressFile("BOB")));
        }
    });
    EXPECT_GT(runs, 3) << "the list, the file and the progress are one operation each at least";
}

TEST_F(InterruptedChange, TheFirstProfileStoppedAtAnyStepIsListedWithItsModeOnceTheBoxHasClosed) {
    const auto emptyFolder = [] {
        Clear();
        std::error_code error;
        fs::remove_all(test::UserDataFolder() / "tutorials", error);
    };
    // The run goes on into the game and ends without the save at exit, as a kill ends it.
    const int runs = StopAfterEachStep([] { CreateCurrentProfile("DORA", Game::EGameMode::HARD); },
                                       [](bool finished) {
                                           EXPECT_LE(ProfileManager::names.size(), 1u);
                                           ExpectCreatedWhenListed("DORA", Game::EGameMode::HARD, finished);
                                           if (finished) EXPECT_EQ(GetCurrentProfile()->id_, "DORA");
                                       },
                                       emptyFolder);
    EXPECT_GT(runs, 1) << "the new file and the list are one operation each at least";
}

TEST_F(InterruptedChange, ANewProfileStoppedAtAnyStepKeepsEveryPlayerAndInheritsNoProgress) {
    // A progress file of the name that a stopped rename left behind.
    const auto playersAndAStrayProgress = [this] {
        MakePlayers();
        userFileWrite("0_7", 3, TutorialProgressFile("DORA").c_str());
    };
    const int runs = StopAfterEachStep([] { CreateCurrentProfile("DORA", Game::EGameMode::EASY); },
                                       [](bool finished) {
                                           for (const Player& player : kPlayers)
                                               ExpectReachable(player, {player.name});
                                           ExpectCreatedWhenListed("DORA", Game::EGameMode::EASY, finished);
                                           if (finished) EXPECT_EQ(GetCurrentProfile()->id_, "DORA");
                                       },
                                       playersAndAStrayProgress);
    EXPECT_GT(runs, 2) << "the progress, the new file and the list are one operation each at least";
}

}  // namespace

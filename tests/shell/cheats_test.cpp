// The debug switch at start-up: the program started in a copy of the sample game data (in a
// child process) switches the debug commands on exactly when a file "cheats" is in its working
// folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "src/shell/game_context.h"
#include "tests/support/headless.h"

namespace {

// The game that ends on its first frame.
class FirstFrameOnly : public GameContext {
public:
    bool OnFrame() override { return true; }
};

// CheatsEnabled after the start-up, as the child process saw it.
std::string SwitchAfterStartUp() {
    const std::string journalPath = (std::filesystem::current_path() / "cheats_journal.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        FirstFrameOnly game;
        appQZEngineInit(QZENGINE_VERSION, &game);
        const int result = appMain(nullptr, nullptr, "", 1, nullptr);
        std::ofstream(journalPath) << (CheatsEnabled ? "on" : "off");
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return test::ReadFile(journalPath);
}

TEST(Cheats, AFileNamedCheatsInTheWorkingFolderSwitchesTheDebugCommandsOn) {
    EXPECT_EQ(SwitchAfterStartUp(), "off");
    std::ofstream("cheats").close();
    EXPECT_EQ(SwitchAfterStartUp(), "on");
    std::filesystem::remove("cheats");
}

}  // namespace

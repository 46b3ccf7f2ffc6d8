// The whole life cycle in a child process: start-up, the game's start, frames until the game
// asks to end, the game's exit and the shutdown, with the settings written at exit.
#include "engine/app/life_cycle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/singleton/singleton.h"
#include "engine/platform/system/instance_lock.h"
#include "tests/support/headless.h"

namespace {

std::string gJournal;

void Note(const std::string& entry) {
    gJournal += entry + " ";
}

template <int N>
class NotingSingleton : public cSingleton<NotingSingleton<N>> {
public:
    ~NotingSingleton() override { Note("~S" + std::to_string(N)); }
};

// Ends after three frames.
class ThreeFrameGame : public IQZEngineGameContext {
public:
    bool OnInit() override {
        Note("OnInit");
        NotingSingleton<1>::GetInstance();
        NotingSingleton<2>::GetInstance();
        return true;
    }
    void OnExit() override { Note("OnExit"); }
    bool OnFrame() override {
        Note("OnFrame");
        return ++frames_ == 3;
    }
    bool OnMessage(int code, const void*, const void*) override {
        Note("OnMessage(" + std::to_string(code) + ")");
        return true;
    }
    bool IsWeakDevice() override { return false; }

private:
    int frames_ = 0;
};

class LifeCycle : public testing::Test {
protected:
    // Runs the life cycle in a child process inside a base folder with the given game.ini and
    // answers the child's exit code; the journal of calls lands in journal_.
    int RunChild(const std::string& gameIni, int version = QZENGINE_VERSION) {
        folder_.Write("base/game.ini", gameIni);
        const std::string journalPath = (folder_.Path() / "journal.txt").string();
        const pid_t child = fork();
        if (child == 0) {
            setenv("XDG_DATA_HOME", (folder_.Path() / "data").c_str(), 1);
            if (chdir((folder_.Path() / "base").c_str()) != 0) _exit(90);
            ThreeFrameGame game;
            appQZEngineInit(version, &game);
            const int result = appMain(nullptr, nullptr, "", 1, nullptr);
            std::ofstream(journalPath) << gJournal;
            _exit(result);
        }
        int status = 0;
        waitpid(child, &status, 0);
        journal_ = test::ReadFile(journalPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempFolder folder_;
    std::string journal_;
};

TEST_F(LifeCycle, RunsStartFramesAndShutdownInOrder) {
    const int code = RunChild("[main]\r\nname=LifeCycleTest\r\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(journal_, "OnMessage(5) OnInit OnFrame OnFrame OnFrame OnExit OnMessage(21) ~S2 ~S1 ");
    const std::string profgame = test::ReadFile(folder_.Path() / "data/LifeCycleTest/profgame.ini");
    for (const char* key : {"Language=en\r\n", "fullscreen=0\r\n", "window_left=", "window_top="})
        EXPECT_NE(profgame.find(key), std::string::npos) << key << " missing from:\n" << profgame;
}

TEST_F(LifeCycle, WithoutANameThereIsNoWindowAndNoLoop) {
    EXPECT_EQ(RunChild("[main]\r\nlog=0\r\n"), 0);
    EXPECT_EQ(journal_, "OnMessage(5) OnInit OnExit OnMessage(21) ~S2 ~S1 ");
}

TEST_F(LifeCycle, ASecondInstanceEndsWithoutStarting) {
    const std::string runtime = (folder_.Path() / "run").string();
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::InstanceLock first;
    ASSERT_EQ(first.Acquire(runtime, "Twin.lock"), platform::InstanceLock::Result::Acquired);
    EXPECT_EQ(RunChild("[main]\r\nname=Twin\r\n"), 0);
    EXPECT_EQ(journal_, "OnMessage(5) ");
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(LifeCycle, AWindowThatCannotBeMadeFailsTheProgram) {
    // SDL's dummy video driver has no OpenGL, so the main window cannot be created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int code = RunChild("[main]\r\nname=NoWindow\r\n");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(journal_, "OnMessage(5) ");
}

TEST_F(LifeCycle, AWrongEngineVersionStartsWithoutEvents) {
    // A box, then no engine events reach the game (the exit's code 21 comes from the shutdown).
    EXPECT_EQ(RunChild("[main]\r\n", 0x20305), 0);
    EXPECT_EQ(journal_, "OnInit OnExit OnMessage(21) ~S2 ~S1 ");
}

}  // namespace

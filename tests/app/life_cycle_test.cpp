// The whole life cycle in a child process (this program started afresh): start-up, the game's
// start, frames until the game asks to end, the game's exit and the shutdown, with the
// settings written at exit.
#include "engine/app/life_cycle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/instance_guard.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/singleton/singleton.h"
#include "engine/platform/system/file.h"
#include "engine/platform/system/instance_lock.h"
#include "tests/log/log_support.h"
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

// Runs the life cycle of a game that ends after three frames, registered for the engine version.
int ThreeFrameLifeCycle(int version) {
    ThreeFrameGame game;
    appQZEngineInit(version, &game);
    return appMain(nullptr, nullptr, "", 1, nullptr);
}

int StartUpSteps() {
    ThreeFrameGame game;
    appQZEngineInit(QZENGINE_VERSION, &game);
    appSetBasePath(".");
    appInitCore();
    appInitServices();
    const sAppState& state = appState();
    float x = 0, y = 0;
    appGetInterfaceScale(x, y);
    std::ostringstream settings;
    settings << "quality=" << appGetSpriteQuality() << " fps=" << appGetShowFPS() << " scale=" << x << ":"
             << y << " video=" << state.videoFlags << " left=" << state.windowLeft
             << " top=" << state.windowTop;
    Note(settings.str());
    return 0;
}

int ResourcePackLookUp() {
    appSetBasePath(".");
    appInitCore();
    appMountResourcePack();
    Note(fileExists("packed.txt") ? "found" : "not found");
    return 0;
}

int ShutdownSteps() {
    ThreeFrameGame game;
    appQZEngineInit(QZENGINE_VERSION, &game);
    appSetBasePath(".");
    appInitCore();
    NotingSingleton<1>::GetInstance();
    NotingSingleton<2>::GetInstance();
    sAppState& state = appState();
    state.videoFlags = 1;
    state.windowLeft = 30;
    state.windowTop = 40;
    appSaveWindowSettings();
    Note("saved");
    appDoneServices();
    return 0;
}

// What a child can run, by name.
const std::map<std::string, std::function<int()>>& ChildBodies() {
    static const std::map<std::string, std::function<int()>> bodies = {
        {"three frames", [] { return ThreeFrameLifeCycle(QZENGINE_VERSION); }},
        {"three frames of an old game", [] { return ThreeFrameLifeCycle(0x20305); }},
        // SDL's dummy video driver has no OpenGL, so the main window cannot be created.
        {"three frames without GL",
         [] {
             setenv("SDL_VIDEODRIVER", "dummy", 1);
             return ThreeFrameLifeCycle(QZENGINE_VERSION);
         }},
        {"start-up steps", StartUpSteps},
        {"resource pack look-up", ResourcePackLookUp},
        {"shutdown steps", ShutdownSteps},
    };
    return bodies;
}

constexpr const char* kChildBodyVariable = "WAYFORGE_LIFE_CYCLE_BODY";
constexpr const char* kChildRootVariable = "WAYFORGE_LIFE_CYCLE_ROOT";

// The engine keeps its settings, folders and log path for the whole run, so a child forked
// from this program would carry whatever the tests before it left there. A child is therefore
// this program started afresh: once the test set-up has run, this environment finds the
// body's name, runs it in the child's folders and ends the process with its result.
class ChildBody : public testing::Environment {
public:
    void SetUp() override {
        const char* name = std::getenv(kChildBodyVariable);
        if (!name) return;
        const std::filesystem::path root = std::getenv(kChildRootVariable);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        const auto body = ChildBodies().find(name);
        if (body == ChildBodies().end() || chdir((root / "base").c_str()) != 0) _exit(90);
        const int result = body->second();
        std::ofstream(root / "journal.txt") << gJournal;
        _exit(result);
    }
};
testing::Environment* const kChildBody = testing::AddGlobalTestEnvironment(new ChildBody);

// Runs the named body in a child, this program started again for the current test alone,
// whose base folder is <root>/base, holding the given game.ini (none when absent), and whose
// user folders lie in <root>/data, state and cache. Answers the child's exit code; the child's
// journal of calls lands in *journal.
int RunInChild(const std::filesystem::path& root, const std::optional<std::string>& gameIni,
               const std::string& body, std::string* journal) {
    std::filesystem::create_directories(root / "base");
    if (gameIni) std::ofstream(root / "base/game.ini", std::ios::binary) << *gameIni;
    std::filesystem::remove(root / "journal.txt");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const pid_t child = fork();
    if (child == 0) {
        setenv(kChildBodyVariable, body.c_str(), 1);
        setenv(kChildRootVariable, root.c_str(), 1);
        execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        _exit(91);
    }
    int status = 0;
    waitpid(child, &status, 0);
    *journal = test::ReadFile(root / "journal.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The files below <root>/data, state and cache that do not lie in a folder of the given name.
std::vector<std::string> FilesOutside(const std::filesystem::path& root, const std::string& folder) {
    std::vector<std::string> outside;
    for (const char* base : {"data", "state", "cache"}) {
        if (!std::filesystem::exists(root / base)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / base)) {
            const auto relative = std::filesystem::relative(entry.path(), root / base);
            if (entry.is_regular_file() && *relative.begin() != folder)
                outside.push_back((std::filesystem::path(base) / relative).string());
        }
    }
    return outside;
}

class LifeCycle : public testing::Test {
protected:
    // Runs the named body in a child inside a base folder with the given game.ini and answers
    // the child's exit code; the journal of calls lands in journal_.
    int RunChild(const std::optional<std::string>& gameIni, const std::string& body = "three frames") {
        return RunInChild(folder_.Path(), gameIni, body, &journal_);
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
    platform::InstanceLock first;
    ASSERT_EQ(first.Acquire((folder_.Path() / "data/Twin").string(), kInstanceLockFileName),
              platform::InstanceLock::Result::Acquired);
    EXPECT_EQ(RunChild("[main]\r\nname=Twin\r\n"), kAnotherInstanceExitCode);
    EXPECT_EQ(journal_, "OnMessage(5) ");
}

TEST_F(LifeCycle, AWindowThatCannotBeMadeFailsTheProgram) {
    // SDL's dummy video driver has no OpenGL, so the main window cannot be created.
    EXPECT_EQ(RunChild("[main]\r\nname=NoWindow\r\n", "three frames without GL"), 1);
    EXPECT_EQ(journal_, "OnMessage(5) ");
}

TEST_F(LifeCycle, AWrongEngineVersionStartsWithoutEvents) {
    // A box, then no engine events reach the game (the exit's code 21 comes from the shutdown).
    EXPECT_EQ(RunChild("[main]\r\n", "three frames of an old game"), 0);
    EXPECT_EQ(journal_, "OnInit OnExit OnMessage(21) ~S2 ~S1 ");
}

TEST_F(LifeCycle, ABrokenGameIniSaysWhyAndWritesOnlyIntoTheProgramsFolders) {
    // Without a title the engine runs windowless; the log says why, and with no name to go by
    // every file goes below a folder named after the program.
    const struct {
        const char* what;
        std::optional<std::string> gameIni;
        const char* reason;
    } cases[] = {
        {"missing", std::nullopt, "./game.ini: No such file or directory"},
        {"empty", "", "./game.ini is empty"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x01", 18),
         "[main] name is empty in ./game.ini"},
        {"a broken section header", "[main\r\nname=Hidden\r\n", "[main] name is empty in ./game.ini"},
        {"no [main] name", "[main]\r\nlog=1\r\n[other]\r\nname=Elsewhere\r\n",
         "[main] name is empty in ./game.ini"},
    };
    for (const auto& c : cases) {
        test::TempFolder root;
        const int code = RunInChild(root.Path(), c.gameIni, "three frames", &journal_);
        EXPECT_EQ(code, 0) << c.what;
        EXPECT_EQ(journal_, "OnMessage(5) OnInit OnExit OnMessage(21) ~S2 ~S1 ") << c.what;
        const std::string log =
            test::JoinedLogText(test::ReadFile(root.Path() / "state/test_app/debug/Log.txt"));
        EXPECT_NE(log.find(std::string("No main window: ") + c.reason), std::string::npos) << c.what << ":\n"
                                                                                           << log;
        EXPECT_EQ(FilesOutside(root.Path(), "test_app"), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(LifeCycle, ARefusedPathSaysWhyOnceAndFailsTheProgram) {
    // The files would land elsewhere than game.ini asks, loose among other programs' folders at
    // worst; with no game started, every file goes below a folder named after the name.
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"../..", "has a \"..\" part"},
        {"/tmp", "has an absolute path"},
        {".", "names no folder of its own"},
        {".\\./", "names no folder of its own"},
    };
    for (const auto& c : cases) {
        test::TempFolder root;
        const std::string gameIni = std::string("[main]\r\nname=Refused\r\npath=") + c.path + "\r\n";
        EXPECT_EQ(RunInChild(root.Path(), gameIni, "three frames", &journal_), 1) << c.path;
        EXPECT_EQ(journal_, "OnMessage(5) ") << c.path;
        const std::string log =
            test::JoinedLogText(test::ReadFile(root.Path() / "state/Refused/debug/Log.txt"));
        const std::string why = std::string("[main] path \"") + c.path + "\" in ./game.ini " + c.reason;
        EXPECT_NE(log.find("No main window: " + why), std::string::npos) << c.path << ":\n" << log;
        EXPECT_EQ(FilesOutside(root.Path(), "Refused"), std::vector<std::string>{}) << c.path;
    }
}

TEST_F(LifeCycle, ASecondCopyLeavesTheRunningCopysLogAlone) {
    platform::InstanceLock first;
    ASSERT_EQ(first.Acquire((folder_.Path() / "data/Twin").string(), kInstanceLockFileName),
              platform::InstanceLock::Result::Acquired);
    const auto log = folder_.Write("state/Twin/debug/Log.txt", "V the running copy's line\n");
    EXPECT_EQ(RunChild("[main]\r\nname=Twin\r\n"), kAnotherInstanceExitCode);
    EXPECT_EQ(test::ReadFile(log), "V the running copy's line\n");
}

TEST_F(LifeCycle, TheNextStartRemovesWhatKilledSavesLeft) {
    const auto folder = folder_.Path() / "data/Leftover";
    std::filesystem::create_directories(folder);
    // A save that dies before it finishes, as a kill leaves it.
    const pid_t saver = fork();
    if (saver == 0) {
        auto file = platform::File::Open((folder / "profgame.ini").string(), platform::OpenMode::Write);
        if (file) file->Write("[main]\r\n", 8);
        _exit(file ? 0 : 1);
    }
    int status = 0;
    waitpid(saver, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        before.push_back(entry.path().filename());
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0].rfind(".profgame.ini.", 0), 0u) << before[0];
    for (const char* kept : {".profgame.ini.bak", "notes.txt"})
        folder_.Write(std::filesystem::path("data/Leftover") / kept, "mine");

    EXPECT_EQ(RunChild("[main]\r\nname=Leftover\r\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / before[0]));
    for (const char* kept : {".profgame.ini.bak", "notes.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
}

TEST_F(LifeCycle, TheStartUpStepsReadTheSettingsTheEngineKeeps) {
    folder_.Write("data/Steps/profgame.ini", "[main]\r\nfullscreen=1\r\nwindow_left=12\r\n");
    RunChild(
        "[main]\r\nname=Steps\r\nSpriteQuality=2\r\n[engine]\r\nShowFPS=1\r\n[iphone_scale]\r\nx=0\r\ny=1."
        "5\r\n",
        "start-up steps");
    EXPECT_EQ(journal_, "OnMessage(5) quality=2 fps=1 scale=1:1.5 video=1 left=12 top=-10000 ");
}

TEST_F(LifeCycle, TheResourcePackIsMountedWhenGameIniAsksForIt) {
    folder_.Write("base/make_pack.py",
                  "import zipfile\n"
                  "with zipfile.ZipFile('pack.zip', 'w') as z:\n"
                  "    z.writestr('packed.txt', 'from the pack', zipfile.ZIP_STORED)\n");
    ASSERT_EQ(
        std::system(("cd '" + (folder_.Path() / "base").string() + "' && python3 make_pack.py").c_str()), 0);
    for (const bool use : {true, false}) {
        RunChild(std::string("[main]\r\nname=Packed\r\n[resource_pack]\r\nuse=") + (use ? "1" : "0") +
                     "\r\nfile=pack.zip\r\n",
                 "resource pack look-up");
        EXPECT_EQ(journal_, use ? "found " : "not found ");
    }
}

TEST_F(LifeCycle, TheShutdownStepsSaveTheWindowSettingsAndEndTheServices) {
    RunChild("[main]\r\nname=Shutdown\r\n", "shutdown steps");
    EXPECT_EQ(journal_, "OnMessage(5) OnMessage(21) saved OnMessage(21) ~S2 ~S1 ");
    const std::string profgame = test::ReadFile(folder_.Path() / "data/Shutdown/profgame.ini");
    for (const char* key : {"fullscreen=1\r\n", "window_left=30\r\n", "window_top=40\r\n"})
        EXPECT_NE(profgame.find(key), std::string::npos) << key << " missing from:\n" << profgame;
}

}  // namespace

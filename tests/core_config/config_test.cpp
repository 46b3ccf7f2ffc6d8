/*
 * Runs the layered settings, the user files and profiles, the user folders and the device
 * information against real files in a temporary folder. A global environment writes the ini files,
 * makes that folder the working one and builds the user files once, before the first test. The
 * tests therefore share one user folder and one cache of parsed ini files. A test that writes an
 * ini file directly calls iniUnloadAll before reading it through the engine, and one that checks a
 * save does the same, so that the answer comes from disk and not from memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/app/game_context.h"
#include "engine/core/config/device_info.h"
#include "engine/core/config/settings.h"
#include "engine/core/config/user_files.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/ini/ini.h"
#include "engine/core/str/path.h"
#include "tests/support/headless.h"

namespace {

// The same key has a different value in each section, so the number read back names the layer it
// came from: Both is 1 in the base section, 2 in weak, 3 in linux and 4 in linux_weak. The text
// starts with a UTF-8 byte order mark, which must be skipped for [main] to be found, and the 7 in
// main_win must not turn up on Linux.
const char* kGameIni =
    "\xEF\xBB\xBF"
    "[main]\r\nname=My Game: 2\r\nAlwaysActive=0\r\nTwo=2\r\nTitle=plain\r\n"
    "[main_linux]\r\nAlwaysActive=1\r\nTitle=linux title\r\n"
    "[main_win]\r\nAlwaysActive=7\r\n"
    "[engine]\r\nBoth=1\r\nScale=1.5\r\n"
    "[engine_weak]\r\nBoth=2\r\nOnlyWeak=5\r\n"
    "[engine_linux]\r\nBoth=3\r\nScale=2.25\r\n"
    "[engine_linux_weak]\r\nBoth=4\r\n";

// The engine keeps its paths with backslashes, which std::filesystem takes on Linux as ordinary
// characters of a name, so they are turned before a comparison.
std::string Native(const gString& path) {
    std::string native = path.c_str();
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

// The folder is named after the name key of game.ini, with each space and colon replaced by an
// underscore: "My Game: 2" gives My_Game__2. XDG_DATA_HOME must be set beforehand, because getenv
// returns null otherwise and no path can be built from that.
std::filesystem::path UserFolder() {
    return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "My_Game__2";
}

// The program's base folder (the working folder) holds game.ini; the user files are built once.
class GameFolder : public ::testing::Environment {
public:
    // The order matters: game.ini and the working folder must be in place before cfgInitUserFiles,
    // which looks for them, and so must profgame.ini if its values are to count.
    void SetUp() override {
        folder_ = std::make_unique<test::TempFolder>();
        folder_->Write("game.ini", kGameIni);
        std::filesystem::current_path(folder_->Path());
        std::filesystem::create_directories(UserFolder());
        // AlwaysActive=0 contradicts the 1 of main_linux, to show which file wins, and the very
        // long Language value would expose a reader with a fixed buffer.
        std::ofstream(UserFolder() / "profgame.ini", std::ios::binary)
            << "[main]\r\nAlwaysActive=0\r\nLanguage=" << std::string(100000, 'l') << "\r\n";
        cfgInitUserFiles();
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<test::TempFolder> folder_;
};
// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest takes ownership and deletes the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameFolder);

TEST(LayeredSettings, DeviceSectionsOverrideAndTheUserFileOverridesThem) {
    int value = -1;
    // The fallback 9 appears nowhere in the file, so a 9 read back can only mean that the key was
    // not found.
    cfgGetInt("main", "AlwaysActive", &value, 9);
    EXPECT_EQ(value, 1);
    cfgGetUserInt("main", "AlwaysActive", &value, 9);
    EXPECT_EQ(value, 0);
    cfgGetInt("engine", "OnlyWeak", &value, 9);
    EXPECT_EQ(value, 9) << "weak sections are skipped on an ordinary device";
    cfgGetInt("engine", "Both", &value, 9);
    EXPECT_EQ(value, 3);
    float scale = 0;
    cfgGetFloat("engine", "Scale", &scale, 0);
    EXPECT_FLOAT_EQ(scale, 2.25f);
    bool flag = false;
    // The stored value is 2, so a flag is true for more than just 1.
    cfgGetBool("main", "Two", &flag, false);
    EXPECT_TRUE(flag);
    cfgGetBool("main", "Missing", &flag, true);
    EXPECT_TRUE(flag);
    EXPECT_STREQ(cfgGetString("main", "Title", "none").c_str(), "linux title");
    EXPECT_STREQ(cfgGetString("main", "Missing", "none").c_str(), "none");
    EXPECT_EQ(std::string(cfgGetUserString("main", "Language", "en").c_str()), std::string(100000, 'l'))
        << "a long user value comes back whole";
}

class WeakDevice : public IQZEngineGameContext {
public:
    bool IsWeakDevice() override { return true; }
};

// The weak-device answer is kept for the run, so the weak reads run in a child process.
[[noreturn]] void ReadAsWeakDevice() {
    // Static, because the engine is given its address and the process ends by std::exit without
    // leaving this function.
    static WeakDevice weak;
    appSetGameContext(&weak);
    int both = 0;
    int onlyWeak = 0;
    // With all four layers in play linux_weak wins with 4, while OnlyWeak exists only in
    // engine_weak and gives 5.
    cfgGetInt("engine", "Both", &both, 9);
    cfgGetInt("engine", "OnlyWeak", &onlyWeak, 9);
    // Goes to stderr because that is the stream the death test matches its pattern against.
    std::fprintf(stderr, "both=%d onlyWeak=%d\n", both, onlyWeak);
    std::exit(cfgIsWeakDevice() && both == 4 && onlyWeak == 5 ? 0 : 1);
}

TEST(LayeredSettingsDeathTest, WeakDeviceReadsTheWeakLayers) {
    EXPECT_EXIT(ReadAsWeakDevice(), ::testing::ExitedWithCode(0),
                "QZEngine treats current device as WEAK(.|\n)*both=4 onlyWeak=5");
}

TEST(GameIni, EveryReaderSharesTheOneParsedFile) {
    // The user folders, the memory-debug settings and the crash dumps read game.ini by
    // cfgGetGameIniPath; a key set only in memory under that name reaches the layered settings,
    // so they read the very same parsed file.
    EXPECT_STREQ(cfgGetUserFilePaths().game.c_str(), cfgGetGameIniPath().c_str());
    // The last argument keeps the change in memory. The key is deleted again in the same way
    // below, so later tests and the file on disk never see it.
    iniSetString(cfgGetGameIniPath().c_str(), "main", "OnlyInMemory", "yes", false);
    EXPECT_STREQ(cfgGetString("main", "OnlyInMemory", "no").c_str(), "yes");
    iniDeleteKey(cfgGetGameIniPath().c_str(), "main", "OnlyInMemory", false);
}

TEST(UserFolders, StayAbsoluteInTheirBackslashForm) {
    const std::string data = std::getenv("XDG_DATA_HOME");
    const std::string state = std::getenv("XDG_STATE_HOME");
    const std::string cache = std::getenv("XDG_CACHE_HOME");
    struct Case {
        const gString& folder;
        std::string expected;
    } cases[] = {
        {appGetUserDataPath(), data + "/My_Game__2"},
        {appGetLocalDataPath(), state + "/My_Game__2"},
        {appGetDebugPath(), state + "/My_Game__2/debug"},
        {appGetTempPath(), cache + "/My_Game__2/org.wayforge.engine.temp"},
    };
    for (const auto& c : cases) {
        const std::string path = c.folder.c_str();
        EXPECT_EQ(path.find('/'), std::string::npos) << path;
        EXPECT_TRUE(pathIsAbsolute(path)) << path;
        EXPECT_EQ(Native(c.folder), c.expected);
        // SetUp makes only the data folder, so the other three exist because the engine created
        // them.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
    gString wide;
    wide.SetWide(appGetUserDataPathW());
    EXPECT_STREQ(wide.c_str(), appGetUserDataPath().c_str());
}

TEST(UserFiles, NamesThatLeaveTheFolderAreRefused) {
    // One sub-folder followed by a plain file name is the most a name may hold. Refused are steps
    // to the parent, even those that would end up inside again such as "sub/..", deeper levels,
    // backslashes, absolute paths, a trailing slash and the empty name.
    for (const char* name : {"../escape.txt", "sub/../../x.txt", "sub/deeper/x.txt", "sub\\x.txt", "sub/",
                             "/x.txt", "./x.txt", "sub/..", "..", ".", "", "/etc/passwd"}) {
        EXPECT_EQ(userFileWrite("x", 1, name), 0u) << name;
        EXPECT_EQ(userFileOpen(name, 1), nullptr) << name;
    }
    // This is where the first name would have landed if the write had followed it.
    EXPECT_FALSE(std::filesystem::exists(UserFolder().parent_path() / "escape.txt"));
}

TEST(UserFiles, WriteReadAndSize) {
    EXPECT_EQ(userFileWrite("abcd", 4, "progress.dat"), 4u);
    EXPECT_EQ(test::ReadFile(UserFolder() / "progress.dat"), "abcd");
    EXPECT_EQ(userFileGetSize("progress.dat"), 4u);
    char buffer[10] = {};
    // The result is the number of bytes read, not the size of the buffer. The read adds no
    // terminator that the test relies on: the zeroed buffer supplies it.
    EXPECT_EQ(userFileRead(buffer, sizeof buffer, "progress.dat"), 4u);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(userFileRead(nullptr, 10, "progress.dat"), 0u);
    EXPECT_EQ(userFileRead(buffer, sizeof buffer, "missing.dat"), 0u);
    // A write of no bytes is refused before the file is opened for writing, so the old content
    // survives.
    EXPECT_EQ(userFileWrite("abcd", 0, "progress.dat"), 0u);
    EXPECT_EQ(test::ReadFile(UserFolder() / "progress.dat"), "abcd");
}

TEST(UserFiles, OneSubFolderIsMadeWhenItsFileIsWritten) {
    std::filesystem::remove_all(UserFolder() / "tutorials");
    EXPECT_EQ(userFileRead(nullptr, 1, "tutorials/P1.tss"), 0u);
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "tutorials")) << "reading makes no folder";
    EXPECT_EQ(userFileWrite("0_1", 3, "tutorials/P1.tss"), 3u);
    EXPECT_EQ(test::ReadFile(UserFolder() / "tutorials" / "P1.tss"), "0_1");
    EXPECT_EQ(userFileGetSize("tutorials/P1.tss"), 3u);
    // A second write replaces the content: appending would leave "0_10_1,0_2".
    EXPECT_EQ(userFileWrite("0_1,0_2", 7, "tutorials/P1.tss"), 7u);
    EXPECT_EQ(test::ReadFile(UserFolder() / "tutorials" / "P1.tss"), "0_1,0_2");
}

TEST(UserFiles, ProfilesAreFoundIgnoringCaseAndWithoutALimit) {
    std::string profiles = "[Player]\nx=1\n";
    for (int i = 0; i < 3000; ++i) profiles += "[profile_number_" + std::to_string(i) + "]\n";
    std::ofstream(UserFolder() / "profile.ini", std::ios::binary) << profiles;
    // The file was written behind the ini cache, which could still hold an older profile.ini.
    iniUnloadAll();
    EXPECT_TRUE(userProfileExists("PLAYER"));
    EXPECT_TRUE(userProfileExists("Profile_Number_2999"));
    EXPECT_FALSE(userProfileExists(""));
    EXPECT_FALSE(userProfileExists(nullptr));
    EXPECT_FALSE(userProfileExists("nobody"));
    userProfileDelete("player");
    EXPECT_FALSE(userProfileExists("Player"));
    iniUnloadAll();
    EXPECT_FALSE(userProfileExists("Player")) << "the deletion was saved";
}

TEST(UserFiles, ANameOfIllFormedUtf8ReachesTheSystemAsWellFormedText) {
    // The byte FF cannot occur in UTF-8, so it is replaced by U+FFFD, whose three bytes are EF BF
    // BD. The file is found under that name and not under the raw one.
    EXPECT_EQ(userFileWrite("x", 1, "bad\xFF.dat"), 1u);
    EXPECT_EQ(test::ReadFile(UserFolder() / "bad\xEF\xBF\xBD.dat"), "x");
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "bad\xFF.dat"));
}

TEST(UserProfiles, DeletingAnEmptyNameOrAMissingSectionWritesNothing) {
    const auto profileIni = UserFolder() / "profile.ini";
    std::filesystem::remove(profileIni);
    iniUnloadAll();
    // None of the three names a section, so there is nothing to save, and a save would show by
    // creating the file.
    for (const char* name : {"", static_cast<const char*>(nullptr), "ANNA"}) userProfileDelete(name);
    EXPECT_FALSE(std::filesystem::exists(profileIni));

    // Keys before the first section header form the default section, which an empty name would
    // name.
    const std::string text = "orphan=1\n[Player]\nx=1\n";
    std::ofstream(profileIni, std::ios::binary) << text;
    iniUnloadAll();
    for (const char* name : {"", "ANNA"}) userProfileDelete(name);
    iniUnloadAll();
    // Compared byte for byte: the keys before the first header must survive the empty name, and a
    // needless save could have changed the layout.
    EXPECT_EQ(test::ReadFile(profileIni), text);
    EXPECT_TRUE(userProfileExists("Player"));
}

TEST(UserProfiles, DeletingTheCurrentProfileClearsItsName) {
    std::ofstream(UserFolder() / "profile.ini", std::ios::binary) << "[Player]\n[Other]\n";
    iniUnloadAll();
    // Relies on no earlier test having left a current profile set.
    EXPECT_STREQ(userProfileGetCurrent(), "");
    userProfileSetCurrent("Player");
    // Deleting another profile, or an empty name, must leave the current name alone.
    userProfileDelete("Other");
    EXPECT_STREQ(userProfileGetCurrent(), "Player");
    userProfileDelete("");
    EXPECT_STREQ(userProfileGetCurrent(), "Player");
    userProfileDelete("PLAYER");  // sections are named without regard to case
    EXPECT_STREQ(userProfileGetCurrent(), "");
    EXPECT_FALSE(userProfileExists("Player"));
    userProfileSetCurrent(nullptr);
    EXPECT_STREQ(userProfileGetCurrent(), "");
}

TEST(UserSettings, WritesReachProfgameIni) {
    cfgSetUserInt("main", "fullscreen", 1, true);
    // Left unsaved by its last argument, so only the cfgSaveUser below can have brought it to
    // disk. It is written as text and read back as the number 40.
    cfgSetUserString("main", "window_left", "40", false);
    cfgSaveUser();
    iniUnloadAll();
    int value = 0;
    cfgGetUserInt("main", "fullscreen", &value, 0);
    EXPECT_EQ(value, 1);
    cfgGetUserInt("main", "window_left", &value, 0);
    EXPECT_EQ(value, 40);
    cfgDeleteUserKey("main", "window_left", true);
    iniUnloadAll();
    cfgGetUserInt("main", "window_left", &value, -5);
    // The fallback -5 comes back only if the deletion reached the file, since the cache was
    // dropped in between.
    EXPECT_EQ(value, -5);
}

TEST(DeviceInfo, SuffixesVersionAndDpi) {
    // Index 0 holds the only suffix here. Null marks the end of the list, and a negative index
    // gives null too.
    EXPECT_STREQ(appGetConfigSuffix(0), "linux");
    EXPECT_EQ(appGetConfigSuffix(1), nullptr);
    EXPECT_EQ(appGetConfigSuffix(-1), nullptr);
    auto* info = QZEngine::Win32::CDeviceInfoImpl::GetInstance();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(std::string(info->GetOSDescription().c_str()).rfind("Linux ", 0), 0u);
    EXPECT_GT(info->GetOSMajorVersion(), 2);
    EXPECT_EQ(info->GetScreenDPI(), 96) << "no video running";
}

}  // namespace

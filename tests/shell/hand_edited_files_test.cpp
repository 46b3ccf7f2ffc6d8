// A player's files as hand edits and damage leave them, through the profile code on real files:
// a rename to the player's own name deletes nothing, a New whose list cannot be written is not
// taken for made, and a list or progress file whose reading leaves entries out is kept beside it
// (logged) before any save writes what was read, or, with no copy kept, not written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ini/ini.h"
#include "src/shell/profile_changes.h"
#include "src/shell/tutorial_manager.h"
#include "tests/shell/profile_fixture.h"

namespace {

namespace fs = std::filesystem;

// What a file below the user data folder holds: these bytes, or a folder, or nothing.
constexpr const char* kFolder = "<a folder>";
constexpr const char* kNoFile = "<no file>";
using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kThreePlayers = "profile_0=ANNA\r\nprofile_1=BOB\r\nprofile_2=CARL\r\n";
const std::string kAnnaProgress = "0_1,0_2,0_4,0_3";
const std::string kTinaProgress = "0_2,junk,7_x,99999999999_1,0_9";

std::string List(const std::string& keys) {
    return "[Profiles]\r\n" + keys;
}
// The list as the program writes it, with a UTF-8 signature.
std::string Written(const std::string& keys) {
    return "\xEF\xBB\xBF" + List(keys);
}

// A player's file as the program writes it, so that a save of the player leaves it as it is.
std::string PlayerFile(const std::string& name) {
    Profile profile;
    profile.id_ = name;
    profile.name = name;
    EXPECT_TRUE(profile.Save());
    const std::string text = test::ReadFile(test::ProfileFile(name));
    fs::remove(test::ProfileFile(name));
    return text;
}

// The three players with files of their own, ANNA current.
Files ThreePlayers(const std::string& list = List("count=3\r\n" + kThreePlayers + "current=0\r\n")) {
    return {{"profgame.ini", list},
            {"ANNA.ini", PlayerFile("ANNA")},
            {"BOB.ini", PlayerFile("BOB")},
            {"CARL.ini", PlayerFile("CARL")}};
}

Files With(Files files, const Files& more) {
    for (const auto& file : more) {
        const auto same = std::find_if(files.begin(), files.end(),
                                       [&file](const auto& known) { return known.first == file.first; });
        if (same != files.end())
            same->second = file.second;
        else
            files.push_back(file);
    }
    return files;
}

// TINA with a progress file, and the tutorial of level 0 with steps 1 and 2.
Files Tina() {
    return {{"profgame.ini", List("count=1\r\nprofile_0=TINA\r\ncurrent=0\r\n")},
            {"TINA.ini", PlayerFile("TINA")},
            {"tutorials/TINA.tss", kTinaProgress}};
}

std::string Step(int id) {
    return "<step id=\"" + std::to_string(id) + "\"><Conditions><condition type=\"go\" value=\"" +
           std::to_string(id) + "\"/></Conditions></step>";
}

void Place(const fs::path& path, const std::string& content) {
    std::error_code error;
    fs::remove_all(path, error);
    if (content == kNoFile) return;
    if (content == kFolder) {
        fs::create_directories(path);
        return;
    }
    fs::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

// The start of a long content, enough to tell which it is.
std::string Shown(const std::string& content) {
    constexpr size_t kShown = 120;
    return content.size() <= kShown
               ? content
               : content.substr(0, kShown) + "... (" + std::to_string(content.size()) + " bytes)";
}

std::string Found(const fs::path& path) {
    if (fs::is_directory(path)) return kFolder;
    if (!fs::exists(path)) return kNoFile;
    return test::ReadFile(path);
}

class HandEditedFiles : public test::ProfileTest {
protected:
    void SetUp() override {
        RemoveLeftovers();
        test::ProfileTest::SetUp();
    }
    void TearDown() override {
        TutorialManager::GetInstance().SetShowStepHandler({});
        TutorialManager::GetInstance().Load("");
        RemoveLeftovers();
        test::ProfileTest::TearDown();
    }
    // Folders in the place of files, the progress files and the list's copies.
    static void RemoveLeftovers() {
        ShutdownProfiles();
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(test::UserDataFolder(), error))
            if (entry.is_directory() || entry.path().filename().string().starts_with("profgame.ini"))
                fs::remove_all(entry.path(), error);
        // The list is read again from a file of its own.
        iniUnloadAll();
    }

    // A start of the program: the list and the current player read afresh from the files.
    static void Start() {
        ShutdownProfiles();
        ProfileManager::currentIndex = -1;
        iniUnloadAll();
        ProfileManager::Load();
    }

    // A level of the tutorial with steps 1 and 2 loaded for the current player; the event that
    // shows step 1 completes it, as the player's click does.
    void CompleteTutorialStepOne() {
        TutorialManager& tutorial = TutorialManager::GetInstance();
        const fs::path file = folder_.Write(
            "tutorial.xml", "<tutorial><level index=\"0\">" + Step(1) + Step(2) + "</level></tutorial>");
        ASSERT_TRUE(tutorial.Load(file.string()));
        tutorial.SetShowStepHandler(
            [&tutorial](const TutorialRecord& step) { tutorial.CompleteStep(0, step.id); });
        tutorial.currentLevel_ = 0;
        tutorial.OnEvent({"go", "1"});
    }

private:
    test::TempFolder folder_;
};

TEST_F(HandEditedFiles, AreKeptWhateverTheProgramDoesWithThem) {
    struct Case {
        const char* what;
        Files before;
        // What the program does with them; it checks what it answers itself.
        std::function<void()> run;
        // What the files hold afterwards (every file of `before` not named here holds what it did).
        Files after;
        // A text of the log of the start and the run.
        std::string logged;
    };
    const auto renameTo = [](const std::string& name) {
        return [name] {
            Start();
            EXPECT_TRUE(RenameCurrentProfile(name));
            EXPECT_EQ(ProfileManager::names, (std::vector<std::string>{"ANNA", "BOB", "CARL"}));
        };
    };
    // The next save of the list.
    const auto startAndSave = [] {
        Start();
        EXPECT_TRUE(ProfileManager::WriteList());
    };
    const auto newPlayerNotSaved = [] {
        Start();
        const std::vector<std::string> listed = ProfileManager::names;
        const int current = ProfileManager::currentIndex;
        EXPECT_EQ(CreateCurrentProfile("DAVE", Game::EGameMode::NORMAL), ProfileManager::kNotSaved);
        EXPECT_EQ(ProfileManager::names, listed);
        EXPECT_EQ(ProfileManager::currentIndex, current);
    };
    const auto tutorialStep = [this] {
        Start();
        CompleteTutorialStepOne();
    };
    const std::string countTwo = List("count=2\r\n" + kThreePlayers + "current=0\r\n");
    const std::string keptAs = "the file as it was is kept as ";
    const std::string noList = Written("count=0\r\ncurrent=-1\r\n");
    const Case cases[] = {
        {"a rename to the player's own name while its file is missing",
         With(ThreePlayers(), {{"ANNA.ini", kNoFile}, {"tutorials/ANNA.tss", kAnnaProgress}}),
         renameTo("ANNA"),
         {},
         "the listed profile \"ANNA\" has no file ANNA.ini; it starts anew"},
        {"a rename to the player's own name in another letter case",
         With(ThreePlayers(), {{"ANNA.ini", kNoFile}, {"tutorials/ANNA.tss", kAnnaProgress}}),
         renameTo("Anna"),
         {{"Anna.ini", kNoFile}, {"tutorials/Anna.tss", kNoFile}},
         "it starts anew"},
        {"a rename to the player's own name while a folder stands in the place of its file",
         With(ThreePlayers(), {{"ANNA.ini", kFolder}, {"tutorials/ANNA.tss", kAnnaProgress}}),
         renameTo("ANNA"),
         {},
         "it starts anew"},
        {"a New while a folder stands in the place of the list",
         {{"profgame.ini", kFolder}},
         newPlayerNotSaved,
         {{"DAVE.ini", kNoFile}},
         "ProfileManager: the list naming \"DAVE\" could not be written; it is not added"},
        {"a list whose count is no number",
         ThreePlayers(List("count=three\r\n" + kThreePlayers + "current=1\r\n")),
         startAndSave,
         {{"profgame.ini", noList},
          {"profgame.ini.unread", List("count=three\r\n" + kThreePlayers + "current=1\r\n")}},
         "ProfileManager: profgame.ini names \"ANNA\" and 2 more, which the list leaves out, and " + keptAs +
             "profgame.ini.unread"},
        {"a list whose count is too small",
         ThreePlayers(countTwo),
         startAndSave,
         {{"profgame.ini", Written("count=2\r\nprofile_0=ANNA\r\nprofile_1=BOB\r\ncurrent=0\r\n")},
          {"profgame.ini.unread", countTwo}},
         "profgame.ini names \"CARL\", which the list leaves out, and " + keptAs + "profgame.ini.unread"},
        {"a list whose count is empty",
         ThreePlayers(List("count=\r\n" + kThreePlayers)),
         startAndSave,
         {{"profgame.ini", noList}, {"profgame.ini.unread", List("count=\r\n" + kThreePlayers)}},
         keptAs + "profgame.ini.unread"},
        {"a list without a count",
         ThreePlayers(List(kThreePlayers)),
         startAndSave,
         {{"profgame.ini", noList}, {"profgame.ini.unread", List(kThreePlayers)}},
         keptAs + "profgame.ini.unread"},
        {"a list whose current profile is no number",
         ThreePlayers(List("count=3\r\n" + kThreePlayers + "current=x\r\n")),
         startAndSave,
         {{"profgame.ini", Written("count=3\r\n" + kThreePlayers + "current=0\r\n")},
          {"profgame.ini.unread", kNoFile}},
         "ProfileManager: profgame.ini gives the current profile \"x\", which is no number"},
        {"a list read in part whose copy cannot be kept",
         With(ThreePlayers(countTwo), {{"profgame.ini.unread", kFolder}}),
         [] {
             Start();
             ProfileManager::Save();
             EXPECT_EQ(CreateCurrentProfile("DAVE", Game::EGameMode::NORMAL), ProfileManager::kNotSaved);
         },
         {{"DAVE.ini", kNoFile}},
         "profgame.ini names \"CARL\", which the list leaves out, and no copy of it could be kept, so it is "
         "not written over"},
        {"a progress file with unreadable entries",
         Tina(),
         tutorialStep,
         {{"tutorials/TINA.tss", "0_2,0_1"}, {"tutorials/TINA.tss.unread", kTinaProgress}},
         "Tutorial: tutorials/TINA.tss gives 1 completed step in 5 entries; the others are not read, and " +
             keptAs + "tutorials/TINA.tss.unread"},
        {"a progress file with unreadable entries whose copy cannot be kept",
         With(Tina(), {{"tutorials/TINA.tss.unread", kFolder}}),
         tutorialStep,
         {},
         "Tutorial progress tutorials/TINA.tss is not written over, as what its reading left out is kept "
         "nowhere else"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveLeftovers();
        Clear();
        for (const auto& [file, content] : c.before) Place(test::UserDataFolder() / file, content);
        testing::internal::CaptureStderr();
        c.run();
        const std::string log = testing::internal::GetCapturedStderr();
        for (const auto& [file, content] : With(c.before, c.after)) {
            const std::string found = Found(test::UserDataFolder() / file);
            EXPECT_TRUE(found == content)
                << file << " holds \"" << Shown(found) << "\", not \"" << Shown(content) << "\"";
        }
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        TutorialManager::GetInstance().Load("");
    }
}

}  // namespace

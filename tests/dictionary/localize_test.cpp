/*
 * Checks the path from res/languages.xml through the profile's language index to the text that
 * Localize returns. LoadLanguageList fills a list shared by the whole process, the index picks a
 * dictionary from it, and a bad index or an unreadable dictionary falls back to the first
 * language. The tests rewrite files in the sample folder's copy, so each has to put back the
 * files, the list and the index it changed before the next one runs.
 */
#include "src/engine/localize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/engine/dictionary.h"
#include "src/shell/profile.h"
#include "tests/support/sample_game_folder.h"

namespace {

// Registered while the program's statics are initialized, so the folder is set up before the first
// test. Googletest takes ownership of the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new test::SampleGameFolder);

// Writes a file of the working folder (the copy of the sample data).
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(path, std::ios::binary) << text;
}

class LocalizeTest : public ::testing::Test {
protected:
    // The profile outlives the test; an index left at 2 would make a later test read French.
    void TearDown() override { GetCurrentProfile()->lang = 0; }
};

TEST_F(LocalizeTest, FollowsTheProfilesLanguageIndex) {
    struct Case {
        int lang;
        const char* text;
    };
    // The last case goes back to 0, to show that an earlier language still answers after others
    // were used.
    const Case cases[] = {{0, "Exit"}, {1, "Beenden"}, {2, "Quitter"}, {0, "Exit"}};
    for (const Case& c : cases) {
        GetCurrentProfile()->lang = c.lang;
        EXPECT_EQ(Localize("MAIN_MENU_EXIT"), c.text) << c.lang;
        EXPECT_EQ(LocalizeExisting("MAIN_MENU_EXIT"), c.text) << c.lang;
    }
}

// The two functions differ just here: for a missing key, Localize returns the key itself and
// LocalizeExisting an empty string.
TEST_F(LocalizeTest, AKeyWithoutTextGivesItselfOrNothing) {
    EXPECT_EQ(Localize("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(LocalizeExisting("NO_SUCH_KEY"), "");
    EXPECT_EQ(Localize("main_menu_exit"), "main_menu_exit");  // dictionary keys keep their case
    EXPECT_EQ(Localize("Beenden"), "Beenden");                // a translated text comes back as it is
}

TEST_F(LocalizeTest, AnIndexOutsideTheListFallsBackToTheFirstLanguageWithOneLogLine) {
    // With three languages the valid indices are 0 to 2, so 3 is the first one past the end. Each
    // index gets its own capture, so the line must appear again when the bad index changes from 3
    // to -1.
    for (int lang : {3, -1}) {
        GetCurrentProfile()->lang = lang;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Localize("MAIN_MENU_EXIT"), "Exit");
        EXPECT_EQ(Localize("MAIN_MENU_SETTINGS"), "Settings");
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string line = "Language " + std::to_string(lang) + " is not in res/languages.xml";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        // The search resumes one character after the first match, so a second lookup that logged
        // again would be found. If there was no first match, npos + 1 wraps to 0 and the search
        // covers the whole log.
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once: " << log;
    }
}

TEST(LanguageList, ListsTheFileNamesOfTheLanguageElements) {
    LoadLanguageList();
    EXPECT_EQ(GetLanguageFile(0), "res/languages/en.json");
    EXPECT_EQ(GetLanguageFile(2), "res/languages/fr.json");
    EXPECT_EQ(GetLanguageFile(3), "");
    EXPECT_EQ(GetLanguageFile(-1), "");
}

// Rewrites res/languages.xml for one test and reads the sample list again afterwards.
class LanguageListFile : public ::testing::Test {
protected:
    void SetUp() override { original_ = test::ReadFile(kPath); }
    void TearDown() override {
        // The file goes back first, since LoadLanguageList reads it; in the other order the test's
        // own list would stay loaded.
        Write(original_);
        LoadLanguageList();
    }
    static void Write(const std::string& text) {
        // A test may have left a folder at this path, which a stream cannot open for writing;
        // remove deletes a file or an empty folder alike.
        std::filesystem::remove(kPath);
        WriteFile(kPath, text);
    }
    static constexpr const char* kPath = "res/languages.xml";
    std::string original_;
};

TEST_F(LanguageListFile, TakesEveryChildElementInOrder) {
    // The element names do not matter and the XML comment takes no index. The element without a
    // filename still takes index 1, so "three.json" is at 2.
    Write("<list><a filename=\"one.json\"/><!-- note --><b/><c filename=\"three.json\" other=\"x\"/></list>");
    LoadLanguageList();
    EXPECT_EQ(GetLanguageFile(0), "one.json");
    EXPECT_EQ(GetLanguageFile(1), "");
    EXPECT_EQ(GetLanguageFile(2), "three.json");
    EXPECT_EQ(GetLanguageFile(3), "");
}

TEST_F(LanguageListFile, AFileOutsideTheDataIsRefusedInItsPlace) {
    Write(
        "<l><a filename=\"../../../../etc/passwd\"/><b filename=\"/etc/passwd\"/><c filename=\"C:x.json\"/>"
        "<d filename=\"res/languages/de.json\"/></l>");
    testing::internal::CaptureStderr();
    LoadLanguageList();
    const std::string log = testing::internal::GetCapturedStderr();
    // The three refused entries, a climbing path, an absolute one and one with a drive letter,
    // keep their places as empty names. The German file therefore stays at 3, and a stored
    // language index keeps its meaning.
    for (int index = 0; index < 3; ++index) EXPECT_EQ(GetLanguageFile(index), "") << index;
    EXPECT_EQ(GetLanguageFile(3), "res/languages/de.json");
    EXPECT_NE(log.find("the language file \"../../../../etc/passwd\" has a \"..\" part; refused"),
              std::string::npos)
        << log;
}

TEST_F(LanguageListFile, ReadsTheFileWhateverTheLetterCaseOfItsName) {
    // The usual name has to go, or it would be found and the other spelling would prove nothing.
    std::filesystem::remove(kPath);
    WriteFile("res/Languages.XML", "<l><x filename=\"upper.json\"/></l>");
    LoadLanguageList();
    EXPECT_EQ(GetLanguageFile(0), "upper.json");
    // Removed before TearDown writes the usual name, so that two spellings of the list do not lie
    // side by side.
    std::filesystem::remove("res/Languages.XML");
}

// The dictionaries belong to the list they were loaded for: a list read again brings its own.
TEST_F(LanguageListFile, AListReadAgainTranslatesByItsOwnLanguages) {
    // This list puts German at index 0. After the sample list is read again the same index must
    // give "Exit"; a dictionary kept from the first list would still say "Beenden".
    Write("<l><a filename=\"res/languages/de.json\"/></l>");
    LoadLanguageList();
    GetCurrentProfile()->lang = 0;
    EXPECT_EQ(Localize("MAIN_MENU_EXIT"), "Beenden");
    Write(original_);
    LoadLanguageList();
    const struct {
        int lang;
        const char* text;
    } cases[] = {{0, "Exit"}, {1, "Beenden"}, {2, "Quitter"}};
    for (const auto& c : cases) {
        GetCurrentProfile()->lang = c.lang;
        EXPECT_EQ(Localize("MAIN_MENU_EXIT"), c.text) << c.lang;
    }
    // This fixture's TearDown restores the list but not the profile, so the test resets the index
    // itself.
    GetCurrentProfile()->lang = 0;
}

TEST_F(LanguageListFile, AFileThatDoesNotParseGivesAnEmptyList) {
    // The inner element is not closed, so its end tag is missing when the outer one ends.
    Write("<languages><language filename=\"en.json\"></languages>");
    LoadLanguageList();
    EXPECT_EQ(GetLanguageFile(0), "");
}

// A listed dictionary that cannot be read is logged with its file as the dictionaries load at
// the first text; it ends nothing: the other languages translate as before, and a player of the
// broken one reads the first language's texts.
TEST_F(LanguageListFile, ABrokenDictionaryIsLoggedAndItsPlayerReadsTheFirstLanguage) {
    constexpr const char* kGerman = "res/languages/de.json";
    // Kept to write back at the end, as the fixture saves the language list alone.
    const std::string german = test::ReadFile(kGerman);
    struct Case {
        const char* text;  // nullptr: no file; "/": a folder in its place
        const char* line;
    };
    for (const Case& c : {Case{nullptr, "Dictionary res/languages/de.json doesn't exist"},
                          Case{"/", "Dictionary res/languages/de.json doesn't exist"},
                          Case{"", "Dictionary res/languages/de.json is empty"},
                          Case{"{\"MAIN_MENU_EXIT\": ", "Dictionary res/languages/de.json does not parse: "},
                          Case{"[\"Beenden\"]", "Dictionary res/languages/de.json is no JSON object"}}) {
        std::filesystem::remove(kGerman);
        if (c.text != nullptr && std::string(c.text) == "/")
            std::filesystem::create_directory(kGerman);
        else if (c.text != nullptr)
            WriteFile(kGerman, c.text);
        // Reading the list again drops the dictionaries loaded for the case before; without it the
        // new German file would not be read. The capture can start afterwards because the
        // dictionaries load at the first Localize below.
        LoadLanguageList();
        testing::internal::CaptureStderr();
        const struct {
            int lang;
            const char* text;
        } players[] = {{0, "Exit"}, {2, "Quitter"}, {1, "Exit"}};
        for (const auto& player : players) {
            GetCurrentProfile()->lang = player.lang;
            EXPECT_EQ(Localize("MAIN_MENU_EXIT"), player.text) << c.line << " " << player.lang;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        // remove_all copes with what each case leaves: no file, a folder or a file.
        std::filesystem::remove_all(kGerman);
    }
    WriteFile(kGerman, german);
    GetCurrentProfile()->lang = 0;
}

TEST(DictionaryFile, LoadsThroughTheFileManager) {
    Dictionary dictionary;
    // Loads by path alone, with no part played by the language list or the profile.
    dictionary.Load("res/languages/de.json");
    ASSERT_NE(dictionary.Find("HUD_TOOLTIP_WOOD"), nullptr);
    EXPECT_EQ(*dictionary.Find("HUD_TOOLTIP_WOOD"), "Holz");
}

// A folder in the list's place is no file, however large the system says it is; whatever keeps
// the list from being read is logged with the file's name.
TEST_F(LanguageListFile, AListThatCannotBeReadIsLoggedWithItsReasonAndGivesAnEmptyList) {
    struct Case {
        const char* text;  // nullptr: a folder in the file's place
        const char* reason;
    };
    // The first case leaves an empty folder at the path, which the remove of the second case
    // clears away.
    for (const Case& c : {Case{nullptr, "res/languages.xml cannot be opened: Is a directory"},
                          Case{"<languages><language filename=\"en.json\"></languages>",
                               "res/languages.xml does not parse: "}}) {
        std::filesystem::remove(kPath);
        if (c.text)
            WriteFile(kPath, c.text);
        else
            std::filesystem::create_directory(kPath);
        testing::internal::CaptureStderr();
        LoadLanguageList();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GetLanguageCount(), 0) << c.reason;
        EXPECT_NE(log.find(std::string(c.reason)), std::string::npos) << log;
        // The reason says why the file was not read; this further line tells the outcome, an empty
        // list.
        EXPECT_NE(log.find("no language is listed"), std::string::npos) << log;
    }
}

}  // namespace

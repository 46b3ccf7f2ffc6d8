/*
 * Checks how texts are found for the current language, with a spreadsheet table asked first and a
 * legacy table behind it. The tests go through the shared cLocalisation instance, or through ini
 * values that start with "#", which are translated when they are read. Language, loaded table and
 * the legacy switch are state of the whole process, so the fixture puts language and switch back
 * after each test. The sample game folder is set up once, before the first test.
 */
#include "engine/core/localisation/localisation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/ini/ini.h"
#include "engine/core/localisation/language.h"
#include "engine/core/str/convert.h"
#include "tests/support/sample_game_folder.h"

namespace {

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so it is not deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new test::SampleGameFolder);

// Keeps a null result apart from an empty text, which would otherwise look alike in a failed
// comparison.
std::string Utf8(const char16_t* text) {
    return text ? strFromWide(text) : "<null>";
}

std::string Find(const char* key) {
    return Utf8(cLocalisation::GetInstance()->FindText(key, u"<default>"));
}

class Localisation : public ::testing::Test {
protected:
    // A test may end in another language or with the legacy table off; the next one counts on
    // English and the table being on.
    void TearDown() override {
        appSetLanguage("en");
        locSetLegacyEnabled(true);
    }
};

TEST_F(Localisation, TheLanguageIsMappedThroughTheSupportedLanguages) {
    struct Case {
        const char* requested;
        const char* language;
        const char* text;
    };
    // Letter case is ignored, and an unknown or empty code ends in "en". German comes up twice to
    // show that it is loaded again after the fallback to English.
    const Case cases[] = {
        {"de", "de", "Starten"}, {"FR", "fr", "Commencer"}, {"xx", "en", "Start"},
        {"", "en", "Start"},     {"de", "de", "Starten"},
    };
    for (const Case& c : cases) {
        appSetLanguage(c.requested);
        EXPECT_STREQ(appGetLanguage(), c.language) << c.requested;
        EXPECT_EQ(Find("#menu_START"), c.text) << c.requested;
    }
}

TEST_F(Localisation, FindsKeysIgnoringLetterCaseAndGivesTheDefaultOtherwise) {
    EXPECT_EQ(Find("#Menu_Exit"), "Exit");
    EXPECT_EQ(Find("#NO_SUCH_KEY"), "<default>");
    EXPECT_EQ(Find("#MENU_CREDITS"), "<default>");  // only in the legacy table
    EXPECT_EQ(Utf8(cLocalisation::GetInstance()->FindText(nullptr, u"<default>")), "<default>");
}

// The texts come back in four buffers used in turn, so the number of calls between taking a
// pointer and reading it matters here.
TEST_F(Localisation, GetTextKeepsFourResults) {
    cLocalisation* table = cLocalisation::GetInstance();
    const char* first = table->GetText("#MENU_START", "x");
    const char* second = table->GetText("#MENU_EXIT", "x");
    table->GetText("#MENU_OPTIONS", "x");
    table->GetText("#WINDOW_TITLE", "x");
    EXPECT_STREQ(first, "Start");
    EXPECT_STREQ(second, "Exit");
    table->GetText("#MENU_OPTIONS", "x");  // the fifth result takes the first one's place
    EXPECT_STREQ(first, "Options");
    EXPECT_STREQ(table->GetText("#NO_SUCH_KEY", "fallback"), "fallback");
}

// A value that starts with "#" is looked up in the spreadsheet, then in the legacy table, and at
// last gives way to the caller's default; the key itself is never shown. Other values pass through
// unchanged. The legacy table answers in English even while the language is German.
TEST_F(Localisation, HashValuesOfIniFilesAreTranslatedWithTheLegacyTableBehind) {
    test::TempFolder folder;
    const std::string ini =
        folder
            .Write("ui.ini",
                   "\xEF\xBB\xBF[window]\r\nCaption=#MENU_START\r\nLegacy=#menu_credits\r\n"
                   "Quoted=#MENU_BACK\r\nMissing=#NO_SUCH_KEY\r\nPlain=Just text\r\n")
            .string();
    auto localized = [&](const char* key) {
        return Utf8(iniGetLocalizedString(ini.c_str(), "window", key, u"<default>"));
    };
    appSetLanguage("de");
    EXPECT_EQ(localized("Caption"), "Starten");
    EXPECT_EQ(localized("Legacy"), "Credits");
    EXPECT_EQ(localized("Quoted"), "Back");  // the legacy value's leading double quote goes
    EXPECT_EQ(localized("Missing"), "<default>");
    EXPECT_EQ(localized("Plain"), "Just text");
    // The ini file stays as it is, yet the answer for the legacy key changes, because the lookup
    // happens at each read.
    locSetLegacyEnabled(false);
    EXPECT_EQ(localized("Legacy"), "<default>");
    EXPECT_EQ(localized("Caption"), "Starten");
}

// The table is moved away and back under a path relative to the working directory. The checks in
// between are EXPECTs, so a failed one does not leave the file aside for later tests.
TEST_F(Localisation, AMissingSpreadsheetIsReadAgainOnlyAfterALanguageChange) {
    const std::filesystem::path table = "data/localization.ods";
    const std::filesystem::path aside = "data/localization.ods.aside";
    std::filesystem::rename(table, aside);
    cLocalisation* localisation = cLocalisation::GetInstance();
    EXPECT_FALSE(localisation->Load());
    EXPECT_EQ(Find("#MENU_START"), "<default>");
    EXPECT_EQ(Utf8(locTranslate("#MENU_CREDITS", u"<default>")),
              "Credits");  // the legacy table still answers
    std::filesystem::rename(aside, table);
    EXPECT_EQ(Find("#MENU_START"), "<default>");  // the failed load counts as loaded
    appSetLanguage("en");
    EXPECT_EQ(Find("#MENU_START"), "<default>");  // the same language: nothing read
    // A real change, since the language was "en" until here; only that makes the table be read
    // again.
    appSetLanguage("de");
    EXPECT_EQ(Find("#MENU_START"), "Starten");  // a loaded table is read again at once
}

TEST_F(Localisation, LegacyTranslationZeroSwitchesTheLegacyTableOff) {
    const char* gameIni = cfgGetUserFilePaths().game.c_str();
    // Changes only the cached ini, without a save. The constructor of the table below is what
    // reads the setting.
    iniSetString(gameIni, "engine", "LegacyTranslation", "0", false);
    testing::internal::CaptureStderr();
    { cLocalisationImpl table; }
    const std::string log = testing::internal::GetCapturedStderr();
    iniSetString(gameIni, "engine", "LegacyTranslation", "1", false);
    EXPECT_NE(log.find("Legacy translation.ini disabled!"), std::string::npos) << log;
    // The setting is already back at 1, but the switch thrown by the constructor stays off until
    // TearDown turns it on.
    EXPECT_EQ(Utf8(locTranslateLegacy("#MENU_CREDITS", u"<default>")), "<default>");
}

}  // namespace

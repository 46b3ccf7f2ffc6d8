// The profile file: what Save writes, what Load reads back, the key search and the clamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/str/unicode.h"
#include "tests/shell/profile_fixture.h"

namespace {

using test::ProfileTest;
using ProfileFile = ProfileTest;

// Drives Save and Load of a profile against real files in the user data folder, then checks the
// objects, the file bytes and the log. The usual path is that SavedProfile or WriteProfileFile
// puts a file there, Loaded reads it into a fresh object, and the test compares fields, in
// whole-profile cases through Differences. Tests that look at the log capture stderr just around
// the load, since the reader reports there what it could not use. The fixture clears the folder
// before and after a test, so loops over cases that share an identifier write its file anew each
// time.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Serves std::equal as the comparison for the records table in Differences. A field added to
// LevelRecord has to be added here too, or its loss in the file goes unnoticed.
bool SameRecord(const LevelRecord& a, const LevelRecord& b) {
    return std::equal(std::begin(a.u), std::end(a.u), std::begin(b.u)) && a.compl_ == b.compl_ &&
           a.time == b.time && a.score == b.score && a.allKeys == b.allKeys;
}

// The names of the fields that differ between the two profiles.
std::vector<std::string> Differences(const Profile& loaded, const Profile& saved) {
    // The comparing is done while the array below is filled; the loop after it only collects
    // names. A failed expectation thus prints which fields differ instead of a bare false.
    struct Field {
        const char* name;
        bool same;
    };
    // The records entry walks the two-dimensional table as one run of 4 * LEVEL_COUNT elements.
    // The last entry does not compare like with like: it asks that the loaded object is marked as
    // loaded and remembers the identifier the other one was saved under.
    const Field fields[] = {
        {"name", loaded.name == saved.name},
        {"music", loaded.music == saved.music},
        {"sound", loaded.sound == saved.sound},
        {"lang", loaded.lang == saved.lang},
        {"isAudio", loaded.isAudio == saved.isAudio},
        {"isSound", loaded.isSound == saved.isSound},
        {"isMusic", loaded.isMusic == saved.isMusic},
        {"isMaster", loaded.isMaster == saved.isMaster},
        {"effectsEnabled", loaded.effectsEnabled == saved.effectsEnabled},
        {"customCursor", loaded.customCursor == saved.customCursor},
        {"level", loaded.level == saved.level},
        {"mode", loaded.mode == saved.mode},
        {"firstComixSeen", std::equal(std::begin(loaded.firstComixSeen), std::end(loaded.firstComixSeen),
                                      std::begin(saved.firstComixSeen))},
        {"ComixShowed", std::equal(std::begin(loaded.ComixShowed), std::end(loaded.ComixShowed),
                                   std::begin(saved.ComixShowed))},
        {"dialogShowed", std::equal(std::begin(loaded.dialogShowed), std::end(loaded.dialogShowed),
                                    std::begin(saved.dialogShowed))},
        {"records", std::equal(&loaded.records[0][0], &loaded.records[0][0] + 4 * LEVEL_COUNT,
                               &saved.records[0][0], SameRecord)},
        {"loaded", loaded.loaded_ && loaded.loadedId_ == saved.id_},
    };
    std::vector<std::string> differences;
    for (const Field& field : fields)
        if (!field.same) differences.push_back(field.name);
    return differences;
}

// A profile with a value other than the default in every field, saved.
Profile SavedProfile(const std::string& id) {
    Profile saved;
    saved.id_ = id;
    saved.name = id;
    // Quarters and halves are exact in binary and survive the six decimals of the file (0.25 is
    // written as 0.250000), so Differences can compare with ==. A third would come back as
    // 0.333333 and count as a difference.
    saved.music = 0.25f;
    saved.sound = 0.5f;
    saved.lang = 2;
    saved.isAudio = false;
    saved.isSound = false;
    saved.isMusic = false;
    saved.isMaster = false;
    saved.effectsEnabled = false;
    saved.customCursor = false;
    saved.level = 17;
    saved.mode = Game::EGameMode::EASY;
    // A single element of each array is set, so a value that comes back under another index shows
    // as a difference.
    saved.firstComixSeen[3] = true;
    saved.ComixShowed[13] = true;
    saved.dialogShowed[163] = true;
    // Neighbours in u differ, so a shift by one place shows. The score is the largest 32-bit int,
    // which has to be read back without overflow.
    saved.records[2][37] = LevelRecord{
        .u = {4, 3, 2, 1, 4, 3, 2, 1, 4, 2}, .compl_ = 3, .time = 95, .score = 2147483647, .allKeys = true};
    saved.records[0][40].compl_ = 2;
    saved.Save();
    return saved;
}

TEST_F(ProfileFile, EveryFieldSurvivesASaveAndALoad) {
    const Profile saved = SavedProfile("ROUND");
    EXPECT_EQ(Differences(Loaded("ROUND"), saved), std::vector<std::string>{});
}

TEST_F(ProfileFile, AConstructorProfileWritesTheFullTable) {
    // Saved without a load before it, so the file shows the constructor's own values.
    Profile profile;
    profile.id_ = "ANNA";
    profile.name = "ANNA";
    profile.Save();
    const std::string text = test::ReadFile(test::ProfileFile("ANNA"));
    // Stops the test on an empty file, because back() below needs at least one character.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::vector<std::string> lines = Lines(text);
    // Stops the test as well, since the checks index up to 2491. They fix positions along with
    // texts: a key added, removed or moved in the writer shifts the indexes and this total.
    ASSERT_EQ(lines.size(), 2492u);
    EXPECT_EQ(lines[0], "name=ANNA");
    EXPECT_EQ(lines[1], "music=0.333333");
    EXPECT_EQ(lines[10], "level=0");  // -1 is written as 0
    EXPECT_EQ(lines[11], "mode=1");
    EXPECT_EQ(lines[32], "hard_e0_l0_dialogShowed=0");
    EXPECT_EQ(lines[36], "hard_e0_l0_compl=0");  // the constructor locks level 0 too
    EXPECT_EQ(lines[2491], "relax_e4_l0_u_Workshop=1");
    // The -1 written as 0 reads back as level 0.
    EXPECT_EQ(Loaded("ANNA").level, 0);
}

// Encodes the text as UTF-16 behind a byte order mark, which tells a reader which of the two
// orders follows. The letter n, unit 0x006E, becomes 6E 00 with the low byte first and 00 6E with
// the high byte first.
std::string Utf16(const std::string& text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : unicodeUtf8ToUtf16String(text)) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // The braces build a string of exactly two characters. ASCII letters have a zero high
        // byte, which would end a C string early.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Starts from the bytes Save wrote and changes only their form or a single value. Seven cases must
// read as the same profile; the other four each hold one value that reads only in part.
TEST_F(ProfileFile, AHandEditedFileKeepsEveryValueWhereverItsKeysStand) {
    const Profile saved = SavedProfile("EDIT");
    const std::string text = test::ReadFile(test::ProfileFile("EDIT"));
    // Puts the end after the last part too. Lines drops the line feeds, so joining its result with
    // "\n" gives back a text with its final line end.
    const auto joined = [](std::vector<std::string> parts, const std::string& end) {
        std::string out;
        for (const std::string& part : parts) out += part + end;
        return out;
    };
    // Searches for the line together with its line feed, so level=17 cannot match the start of a
    // longer value. If the line is absent, find gives npos and replace throws std::out_of_range,
    // so a case cannot run on an unedited text.
    const auto edited = [&text](const std::string& line, const std::string& replacement) {
        std::string out = text;
        out.replace(out.find(line + "\n"), line.size(), replacement);
        return out;
    };
    std::vector<std::string> reversed = Lines(text), sorted = Lines(text), spaced = Lines(text);
    std::reverse(reversed.begin(), reversed.end());
    std::sort(sorted.begin(), sorted.end());
    // Widens only the first =, the one between key and value: level=17 becomes level = 17.
    for (std::string& line : spaced) line.replace(line.find('='), 1, " = ");
    struct Case {
        const char* name;
        std::string text;
        // A value that does not read whole: its key, and the field it leaves otherwise than
        // written; the file is then kept beside it.
        const char* partKey;
        const char* field;
    };
    // A partial case has to leave its field unlike the saved one. For the number in words the
    // saved value is 0, while level 0 of a mode counts as 1 when no compl value is read, so
    // records differs.
    const Case cases[] = {
        {"lines reversed", joined(reversed, "\n"), nullptr, nullptr},
        {"lines sorted", joined(sorted, "\n"), nullptr, nullptr},
        {"blanks around =", joined(spaced, "\n"), nullptr, nullptr},
        {"CR LF line ends", joined(Lines(text), "\r\n"), nullptr, nullptr},
        {"UTF-16, little end first", Utf16(text, true), nullptr, nullptr},
        {"UTF-16, big end first", Utf16(text, false), nullptr, nullptr},
        {"UTF-8 with a signature", "\xEF\xBB\xBF" + text, nullptr, nullptr},
        {"a thousands comma", edited("normal_e0_l0_score=0", "normal_e0_l0_score=4,321"),
         "normal_e0_l0_score", "records"},
        {"a number in words", edited("normal_e0_l0_compl=0", "normal_e0_l0_compl=three"),
         "normal_e0_l0_compl", "records"},
        {"a second = in the name", edited("name=EDIT", "name=ED=IT"), "name", "name"},
        {"a number beyond the int range", edited("level=17", "level=99999999999"), "level", "level"},
    };
    // The partial cases share this path, so each one removes its copy at the end. A copy with
    // other content left here would send the next one to a different name, and the log check would
    // fail.
    const std::filesystem::path kept = test::UserDataFolder() / "EDIT.ini.unread";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfileFile("EDIT", c.text);
        testing::internal::CaptureStderr();
        Profile loaded = Loaded("EDIT");
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.partKey != nullptr) {
            EXPECT_EQ(Differences(loaded, saved), std::vector<std::string>{c.field});
            EXPECT_NE(log.find(std::string("EDIT.ini reads the value of ") + c.partKey +
                               " only in part, and the file as it was is kept as EDIT.ini.unread"),
                      std::string::npos)
                << log;
            // The copy is compared after this save, when EDIT.ini itself has been written over, so
            // only the copy can still hold the edited text.
            EXPECT_TRUE(loaded.Save());
            EXPECT_EQ(test::ReadFile(kept), c.text);
            std::filesystem::remove(kept);
            continue;
        }
        // A file that reads whole must not be mentioned in the log, however it is laid out.
        EXPECT_EQ(log.find("EDIT.ini"), std::string::npos);
        EXPECT_EQ(Differences(loaded, saved), std::vector<std::string>{});
        // The next save writes the file the game writes.
        loaded.Save();
        EXPECT_EQ(test::ReadFile(test::ProfileFile("EDIT")), text);
        EXPECT_FALSE(std::filesystem::exists(kept));
    }
}

TEST_F(ProfileFile, AMissingKeyTakesItsDefaultAndLinesThatGiveNoKeyAreLogged) {
    // Absent keys and the blank line at the end are no reason for a log message; the check below
    // wants none about this file.
    WriteProfileFile("KEYS", "name=KEYS\nisSound=1\nisMusic=0\neffectsEnabled=0\n\n");
    testing::internal::CaptureStderr();
    const Profile gap = Loaded("KEYS");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("KEYS.ini"), std::string::npos);
    EXPECT_TRUE(gap.isMaster);  // absent: its default
    EXPECT_FALSE(gap.effectsEnabled);
    EXPECT_FALSE(gap.isMusic);
    EXPECT_EQ(gap.name, "KEYS");

    // An unknown key, a line without "=" and a second line of a key.
    WriteProfileFile("ODD", "name=ODD\nvolume=3\nmusic 0.5\nname=EVE\n");
    testing::internal::CaptureStderr();
    const Profile odd = Loaded("ODD");
    const std::string log = testing::internal::GetCapturedStderr();
    // Only the first of the four lines counts: volume is unknown, the music line has no =, and the
    // second name repeats a key. The first line of a key wins, so the name stays ODD.
    EXPECT_NE(log.find("ODD.ini gives 1 known keys in 4 lines"), std::string::npos) << log;
    EXPECT_EQ(odd.name, "ODD");
}

TEST_F(ProfileFile, AFileReadOnlyInPartIsKeptBesideItBeforeASaveWritesWhatWasRead) {
    // "volume" is no key of the file: two of its three lines are read.
    const std::string text = "name=PART\nlevel=3\nvolume=3\n";
    const std::filesystem::path folder = test::UserDataFolder();
    struct Case {
        const char* name;
        // Kept copies there before: a file of the text, or a folder for null.
        std::vector<std::pair<std::string, const char*>> before;
        const char* expectKept;  // null: none could be kept
    };
    // The table below holds c_str() pointers into this string and into text, so both have to
    // outlive it unchanged.
    const std::string other = "level=9\n";
    // A folder standing under a name keeps a file from being written there. The last case blocks
    // all nine names, from unread through unread9, so that no copy can be made.
    const Case cases[] = {
        {"none kept before", {}, "PART.ini.unread"},
        {"the same copy kept before", {{"PART.ini.unread", text.c_str()}}, "PART.ini.unread"},
        {"another copy kept before", {{"PART.ini.unread", other.c_str()}}, "PART.ini.unread2"},
        {"no copy can be written",
         {{"PART.ini.unread", nullptr},
          {"PART.ini.unread2", nullptr},
          {"PART.ini.unread3", nullptr},
          {"PART.ini.unread4", nullptr},
          {"PART.ini.unread5", nullptr},
          {"PART.ini.unread6", nullptr},
          {"PART.ini.unread7", nullptr},
          {"PART.ini.unread8", nullptr},
          {"PART.ini.unread9", nullptr}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also deletes the kept copies and folders of the case before, which would otherwise
        // decide the name chosen in this one. It has to come first, as it deletes PART.ini too.
        Clear();
        WriteProfileFile("PART", text);
        for (const auto& [name, bytes] : c.before) {
            if (bytes == nullptr)
                std::filesystem::create_directory(folder / name);
            else
                std::ofstream(folder / name, std::ios::binary) << bytes;
        }
        testing::internal::CaptureStderr();
        Profile loaded = Loaded("PART");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded.level, 3) << "read as far as it reads";
        EXPECT_NE(log.find("PART.ini gives 2 known keys in 3 lines"), std::string::npos) << log;
        // Makes the saved text differ from the one read, so that a file written over (level=4) can
        // be told from one left alone (level=3).
        loaded.level = 4;
        if (c.expectKept == nullptr) {
            EXPECT_NE(log.find("no copy of it could be kept, so it is not written over"), std::string::npos)
                << log;
            // Save has to refuse here, because PART.ini is the only place where the volume line
            // still stands.
            EXPECT_FALSE(loaded.Save());
            EXPECT_EQ(test::ReadFile(test::ProfileFile("PART")), text);
            continue;
        }
        EXPECT_NE(log.find(std::string("the file as it was is kept as ") + c.expectKept), std::string::npos)
            << log;
        EXPECT_TRUE(loaded.Save());
        EXPECT_EQ(test::ReadFile(folder / c.expectKept), text);
        EXPECT_NE(test::ReadFile(test::ProfileFile("PART")).find("\nlevel=4\n"), std::string::npos);
        // Earlier copies must keep their content, whether equal or not. The null entries never get
        // here: their case has already left the loop body, and a string must not be compared with
        // a null pointer.
        for (const auto& [name, bytes] : c.before) EXPECT_EQ(test::ReadFile(folder / name), bytes) << name;
        if (std::string(c.expectKept) == "PART.ini.unread")
            EXPECT_FALSE(std::filesystem::exists(folder / "PART.ini.unread2"));
    }
}

TEST_F(ProfileFile, ValuesAreClampedAndUnreadableOnesTakeTheirDefaults) {
    struct Case {
        const char* text;
        Game::EGameMode mode;
        float music;
        int level;
    };
    // A number out of range goes to the nearest end: mode=7 to RELAX, level=50 to 41. A number
    // with a tail counts up to the tail, so 0.5xyz gives 0.5. What gives no usable number takes
    // the default, and mode=99999999999 belongs here: it does not fit an int, so it becomes NORMAL
    // and not RELAX.
    const Case cases[] = {
        {"mode=7\n", Game::EGameMode::RELAX, 1.0f / 3.0f, -1},
        {"mode=-2\n", Game::EGameMode::HARD, 1.0f / 3.0f, -1},
        {"music=2.5\n", Game::EGameMode::NORMAL, 1.0f, -1},
        {"music=abc\n", Game::EGameMode::NORMAL, 1.0f / 3.0f, -1},
        {"music=  0.5xyz\nlevel= 7=8\n", Game::EGameMode::NORMAL, 0.5f, 7},
        {"music=nan\nlevel=50\n", Game::EGameMode::NORMAL, 1.0f / 3.0f, 41},
        {"mode=99999999999\n", Game::EGameMode::NORMAL, 1.0f / 3.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShutdownProfiles();
        WriteProfileFile("CLAMP", c.text);
        const Profile profile = Loaded("CLAMP");
        EXPECT_EQ(profile.mode, c.mode);
        EXPECT_FLOAT_EQ(profile.music, c.music);
        EXPECT_EQ(profile.level, c.level);
        // Without "compl" lines level 0 of each mode is available, the others locked.
        for (int mode = 0; mode < 4; ++mode) {
            // This 1 comes from the load; a profile straight from the constructor has 0 here.
            EXPECT_EQ(profile.records[mode][0].compl_, 1);
            EXPECT_EQ(profile.records[mode][1].compl_, 0);
            EXPECT_EQ(profile.records[mode][40].compl_, 0);
        }
    }
}

TEST_F(ProfileFile, AMissingFileKeepsTheValuesAndASecondLoadOfTheSameIdReadsNothing) {
    Profile profile;
    profile.id_ = "NOBODY";
    profile.music = 0.9f;
    // Finding no file, the load leaves the object as it was and not marked as loaded, so the same
    // object can take another identifier below.
    profile.Load();
    EXPECT_FALSE(profile.loaded_);
    EXPECT_EQ(profile.music, 0.9f);

    WriteProfileFile("TWICE", "music=0.2\n");
    profile.id_ = "TWICE";
    profile.Load();
    // This value stands in neither version of the file, so a second read would show.
    profile.music = 0.6f;
    WriteProfileFile("TWICE", "music=0.1\n");
    profile.Load();
    EXPECT_EQ(profile.music, 0.6f);
}

TEST_F(ProfileFile, ANamelessProfileIsNeverWritten) {
    Profile profile;
    // With an empty id_ Save returns quietly, whereas Load ends the program. The death check runs
    // in a child process, so the test itself goes on.
    profile.Save();
    EXPECT_FALSE(std::filesystem::exists(test::ProfileFile("")));
    EXPECT_DEATH(profile.Load(), "id_");
}

TEST_F(ProfileFile, NumbersIgnoreADecimalCommaLocale) {
    // Copied into a string because a later setlocale call may change what the returned pointer
    // refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Under a decimal comma the C library's own functions print 0.25 as 0,250000 and stop reading
    // 0.75 at the point, giving 0. A failed setlocale changes nothing, so the skip has nothing to
    // restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
    Profile saved;
    saved.id_ = "KOMMA";
    saved.music = 0.25f;
    saved.Save();
    WriteProfileFile("PUNKT", "music=0.333333\nsound=0.75\n");
    const Profile written = Loaded("KOMMA");
    const Profile read = Loaded("PUNKT");
    const std::string text = test::ReadFile(test::ProfileFile("KOMMA"));
    // Has to come after the save and both loads, which prove something only under the comma
    // locale, and before the checks, so that the rest of the program gets its old locale back.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_NE(text.find("music=0.250000\n"), std::string::npos);
    EXPECT_EQ(written.music, 0.25f);
    EXPECT_FLOAT_EQ(read.music, 0.333333f);
    EXPECT_EQ(read.sound, 0.75f);
}

}  // namespace

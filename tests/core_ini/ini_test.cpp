/*
 * Checks the ini reader and writer: how lines, section headers, encodings and numbers are parsed,
 * what a save writes, and how files are cached. A test writes a small file into a temporary folder
 * and reads it through the iniGet functions, which load it into a cache on first use. Later reads
 * and changes work on that cached copy, and the disk changes only with a save. The cache is shared
 * by the whole process and goes by file name, so it is emptied around each test and before a name
 * is reused with new content.
 */
#include "engine/core/ini/ini.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ini/ini_file.h"
#include "engine/core/ini/verbose.h"
#include "engine/core/str/path.h"
#include "tests/support/headless.h"

namespace {

// Ini files in a temporary folder named by absolute paths; the cache starts empty.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override { iniUnloadAll(); }
    void TearDown() override { iniUnloadAll(); }

    // Writes the bytes as they are, line ends included, and returns the absolute path. Nothing is
    // loaded yet; the first iniGet call on the path does that.
    std::string File(const std::string& name, const std::string& bytes) {
        return folder_.Write(name, bytes).string();
    }
    // Names a file without creating it, for the cases where it must be missing.
    std::string Path(const std::string& name) { return (folder_.Path() / name).string(); }

    test::TempFolder folder_;
};

// The bytes of a literal that holds zero bytes.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the literal's own terminating zero, which is dropped, while zeros inside are kept:
    // "\n\0" has N = 3 and gives the two bytes of a UTF-16 line end.
    return std::string(literal, N - 1);
}

// The marker default tells a key that is absent from one whose value is empty.
std::string Get(const std::string& file, const char* section, const char* key) {
    return iniGetString(file.c_str(), section, key, "<default>");
}

TEST_F(IniTest, LinesSplitIntoKeysAndValues) {
    const std::string file = File("lines.ini",
                                  "\xEF\xBB\xBF"
                                  "top=first\r\n"
                                  "[s]\r\n"
                                  "a=1\r\n"
                                  "b = 2  \r\n"
                                  "c 3\n\n\n"
                                  "d==4\r\n"
                                  "k = = v\r\n"
                                  " =x\r\n"
                                  "=y\r\n"
                                  "#name=x\r\n"
                                  "  ; comment=1\r\n"
                                  "e=a;b\r\n"
                                  "empty\r\n"
                                  "A=replaced\r\n"
                                  "q=\" 42\r\n"
                                  "t=\"text\"\r\n");
    // The rules behind the table: a key ends at a blank or "=", and a run of these before the
    // value is skipped, so "k = = v" gives "v". Keys before the first header are reached with a
    // null or an empty section name. A semicolon opens a comment only at the start of a line, "#"
    // never does here, and a line without a key is dropped. A later "A" replaces "a". Only a
    // leading quote is removed, so "\" 42" keeps its blank and "\"text\"" its last quote.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {nullptr, "top", "first"}, {"", "top", "first"},   {"S", "a", "replaced"},
        {"s", "b", "2"},           {"s", "c", "3"},        {"s", "d", "4"},
        {"s", "k", "v"},           {"s", "#name", "x"},    {"s", "; comment", "<default>"},
        {"s", "e", "a;b"},         {"s", "empty", ""},     {"s", "q", " 42"},
        {"s", "t", "text\""},      {"s", "", "<default>"}, {"none", "a", "<default>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Get(file, c.section, c.key), c.value) << c.key;
    // The value is " 42", with the blank the quote protected; the number parser skips it.
    EXPECT_EQ(iniGetInt(file.c_str(), "s", "q", -1), 42);
    EXPECT_EQ(iniGetInt(file.c_str(), "s", "empty", -1), 0) << "an empty value is not the default";
    // Unlike the plain getters, the localized one gives the default for an empty value as well as
    // for a missing key.
    EXPECT_EQ(std::u16string(iniGetLocalizedString(file.c_str(), "s", "empty", u"dflt")), u"dflt");
    EXPECT_EQ(std::u16string(iniGetLocalizedString(file.c_str(), "s", "e", u"dflt")), u"a;b");
    EXPECT_EQ(std::u16string(iniGetLocalizedString(file.c_str(), "s", "missing", u"dflt")), u"dflt");
}

// Sections of the same name in another letter case become one, and text behind the closing bracket
// is ignored. A blank inside the name makes the header invalid and ends the parse, so the valid
// [later] behind it is lost too.
TEST_F(IniTest, SectionHeaders) {
    testing::internal::CaptureStderr();
    const std::string file = File("sections.ini",
                                  "\xEF\xBB\xBF[Main]\r\nx=1\r\n[abc]def\r\ny=2\r\n[main]\r\nz=3\r\n"
                                  "[my section]\r\nlost=1\r\n[later]\r\nw=4\r\n");
    EXPECT_EQ(Get(file, "MAIN", "x"), "1");
    EXPECT_EQ(Get(file, "main", "z"), "3");
    EXPECT_EQ(Get(file, "abc", "y"), "2");
    EXPECT_EQ(Get(file, "later", "w"), "<default>") << "the parse stops at the invalid header";
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("gINI::ParseQZBuffer::Invalid section detected in file " + file + "\": [my"),
              std::string::npos)
        << log;

    // An empty name, a missing bracket and a blank name are refused alike. The key behind the bad
    // header must not slip into the default section either, which is why it is looked up with a
    // null section.
    for (const char* bad : {"[]", "[abc", "[ ]x"}) {
        // The same file name is written again in each round; without this the cache would answer
        // with the earlier content.
        iniUnloadAll();
        testing::internal::CaptureStderr();
        const std::string other = File("bad.ini", std::string("\xEF\xBB\xBF") + bad + "\r\nk=v\r\n");
        EXPECT_EQ(Get(other, nullptr, "k"), "<default>") << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid section detected"), std::string::npos)
            << bad;
    }
}

TEST_F(IniTest, ConsoleMessagesGoToStandardErrorOnLinesOfTheirOwnWithSystemPaths) {
    verboseInit();
    // A missing ini file is an optional one left out, not a fault; an empty one is reported.
    const std::string missing = Path("missing.ini");
    const std::string empty = File("empty.ini", "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The path goes in with backslashes, while the message expected below shows it with the
    // system's own separators.
    EXPECT_EQ(Get(pathToBackslashes(missing), "main", "k"), "<default>");
    EXPECT_EQ(Get(pathToBackslashes(empty), "main", "k"), "<default>");
    verbosePrintf(0, "ends with a line end\n");
    verbosePrintf(0, "ends without one");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The missing file leaves no line at all, and a message without a line end gets one, so that
    // the next starts on a line of its own.
    EXPECT_EQ(errors, "Cannot load ini from file (" + empty + ")\nends with a line end\nends without one\n");
}

TEST_F(IniTest, SaveWritesUtf8WithSignatureAndCrLf) {
    const std::string file = File("save.ini", "k0=v0\n[Main]\nb=2\n[main]\nA=1\n[empty]\n");
    // The last argument asks for a save. Without one the call returns 0 and only the cached copy
    // changes.
    EXPECT_EQ(iniSetString(file.c_str(), "main", "c", "3", false), 0u);
    EXPECT_EQ(test::ReadFile(file), "k0=v0\n[Main]\nb=2\n[main]\nA=1\n[empty]\n")
        << "nothing written without a save";
    // Keys before the first header get a header of their own. [main] is folded into [Main], which
    // keeps its first spelling and place: b, then A, then the new c. The empty section stays.
    const std::string expected =
        "\xEF\xBB\xBF[qzengine_default_section]\r\nk0=v0\r\n[Main]\r\nb=2\r\nA=1\r\nc=3\r\n[empty]\r\n";
    // The returned count is in bytes and includes the three of the signature.
    EXPECT_EQ(iniSave(file.c_str()), expected.size());
    EXPECT_EQ(test::ReadFile(file), expected);
    EXPECT_EQ(iniSave(Path("never-loaded.ini").c_str()), 0u);
}

// Without a signature the bytes are taken as UTF-8 if they pass as such and as cp1251 otherwise:
// CF F0 is no valid UTF-8 sequence, so that file is converted. Big-endian UTF-16 finds no [s] and
// ends in the default.
TEST_F(IniTest, EncodingTable) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* value;  // of [s] k, UTF-8
    } cases[] = {
        {"utf-8 signature", "\xEF\xBB\xBF[s]\r\nk=Привет\r\n", "Привет"},
        {"utf-16le signature", Bytes("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x1F\x04\x40\x04\n\0"), "Пр"},
        {"utf-8 without signature", "[s]\nk=naïve\n", "naïve"},
        {"cp1251 without signature", "[s]\nk=\xCF\xF0\xE8\xE2\xE5\xF2\n", "Привет"},
        {"utf-16be signature is not recognised", Bytes("\xFE\xFF\0[\0s\0]\0\n\0k\0=\0v"), "<default>"},
        {"only ascii", "[s]\nk=plain\n", "plain"},
    };
    for (const auto& c : cases) {
        iniUnloadAll();
        const std::string file = File("enc.ini", c.bytes);
        EXPECT_EQ(Get(file, "s", "k"), c.value) << c.name;
    }
    // Bytes that pass the UTF-8 check stay as they are.
    EXPECT_EQ(Get(File("sig.ini", "[s]\nk=\xF8\x88\x80\x80\x80\n"), "s", "k"), "\xF8\x88\x80\x80\x80");
}

// The file's encoding is not kept: the unit 1F 04 comes back as the two UTF-8 bytes of the same
// letter. As no key stands before [s], no default section is written.
TEST_F(IniTest, Utf16FileIsSavedBackAsUtf8) {
    const std::string file = File("wide.ini", Bytes("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\x1F\x04\r\0\n\0"));
    EXPECT_EQ(std::u16string(iniGetWString(file.c_str(), "s", "k", u"")), u"П");
    iniSave(file.c_str());
    EXPECT_EQ(test::ReadFile(file), "\xEF\xBB\xBF[s]\r\nk=П\r\n");
}

TEST_F(IniTest, NumbersKeepTheirRulesAndSaturate) {
    const std::string file =
        File("n.ini",
             "[n]\na=  \t-17x\nb=+\nc=abc\nd=99999999999999999999\ne=-99999999999999999999\n"
             "f=2147483647\ng=-2147483648\nh=1.5\ni=-0.25\nj=3.14159265358979323846264\n"
             "k=1e5\nl=.5\nm=7.\n");
    // Parsing skips leading blanks and stops at the first character that does not fit: "-17x"
    // gives -17, "1.5" gives 1, "1e5" gives 1. A sign or text without digits is 0, not the
    // default, which is kept for a missing key. Values too large end at the limits of int.
    struct IntCase {
        const char* key;
        int value;
    } ints[] = {{"a", -17},     {"b", 0},       {"c", 0}, {"d", INT_MAX}, {"e", INT_MIN},
                {"f", INT_MAX}, {"g", INT_MIN}, {"h", 1}, {"k", 1},       {"missing", 55}};
    for (const auto& c : ints) EXPECT_EQ(iniGetInt(file.c_str(), "n", c.key, 55), c.value) << c.key;
    // Exponents are not read here either, and the whole part saturates as an int does. The minus
    // of "-0.25" must survive although its whole part is zero, and digits may be missing on either
    // side of the point.
    struct FloatCase {
        const char* key;
        float value;
    } floats[] = {{"h", 1.5f},
                  {"i", -0.25f},
                  {"j", 3.14159265f},
                  {"k", 1.0f},
                  {"l", 0.5f},
                  {"m", 7.0f},
                  {"d", static_cast<float>(INT_MAX)},
                  {"missing", 2.5f}};
    for (const auto& c : floats)
        EXPECT_FLOAT_EQ(iniGetFloat(file.c_str(), "n", c.key, 2.5f), c.value) << c.key;
}

// The getter returns a pointer into one of four buffers used in turn. The fifth call writes into
// the first buffer again, so the old pointer then reads "5"; callers that keep a value longer have
// to copy it, as Get does.
TEST_F(IniTest, ResultsRotateThroughFourSlots) {
    const std::string file =
        File("r.ini", "[r]\na=1\nb=2\nc=3\nd=4\ne=5\nlong=" + std::string(70000, 'x') + "\n");
    const char* first = iniGetString(file.c_str(), "r", "a", "");
    iniGetString(file.c_str(), "r", "b", "");
    iniGetString(file.c_str(), "r", "c", "");
    iniGetString(file.c_str(), "r", "d", "");
    EXPECT_STREQ(first, "1") << "still valid after three further calls";
    iniGetString(file.c_str(), "r", "e", "");
    EXPECT_STREQ(first, "5");
    EXPECT_EQ(std::strlen(iniGetString(file.c_str(), "r", "long", "")), 70000u)
        << "long values come back whole";
}

// The names are written one after another, each with its zero, and one more zero closes the list:
// 4 + 4 + 6 + 1 = 15 bytes for these three.
TEST_F(IniTest, SectionNamesStopBeforeANameThatDoesNotFit) {
    const std::string file = File("names.ini", "[one]\n[two]\n[three]\n");
    char buffer[32];
    iniGetSectionNames(file.c_str(), buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, 15), std::string("one\0two\0three\0\0", 15));
    testing::internal::CaptureStderr();
    iniGetSectionNames(file.c_str(), buffer, 15);  // "three" needs 8 + 5 + 2 = 15, not below 15
    EXPECT_NE(testing::internal::GetCapturedStderr().find("iniGetSectionNames: buffer overflow!"),
              std::string::npos);
    // The refused name leaves no partial text behind; the list is closed after "two", in 9 bytes.
    EXPECT_EQ(std::string(buffer, 9), std::string("one\0two\0\0", 9));
}

// Names keep the spelling of the file though they are found in any letter case: deleting "b"
// removes "B". A new key goes to the end, and an unknown section gives an empty list.
TEST_F(IniTest, KeyNamesComeInTheFilesOrderAsWrittenAfterADeleteAndASet) {
    const std::string file = File("keys.ini", "[s]\nB=1\na=2\n[t]\nc=3\n");
    EXPECT_EQ(iniGetKeyNames(file.c_str(), "S"), (std::vector<std::string>{"B", "a"}));
    iniDeleteKey(file.c_str(), "s", "b", false);
    iniSetString(file.c_str(), "s", "d", "4", false);
    EXPECT_EQ(iniGetKeyNames(file.c_str(), "s"), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(iniGetKeyNames(file.c_str(), "none"), std::vector<std::string>{});
}

// The cache compares names as text, so "/./" makes a second entry of the same file. That entry is
// read from disk, where the unsaved "new" never arrived.
TEST_F(IniTest, TwoNamesOfOneFileAreCachedApart) {
    const std::string file = File("twice.ini", "[s]\nk=old\n");
    const std::string other = folder_.Path().string() + "/./twice.ini";
    EXPECT_EQ(iniGetFile(file.c_str()), iniGetFile(file.c_str()));
    iniSetString(file.c_str(), "s", "k", "new", false);
    EXPECT_EQ(Get(other, "s", "k"), "old");
}

// Guards against a save that would drop what the parser could not read. The part up to the bad
// header is written anew with CR LF, and the rest follows byte for byte with its old line ends.
TEST_F(IniTest, SaveAfterAnInvalidHeaderKeepsTheUnreadRest) {
    testing::internal::CaptureStderr();
    const std::string file = File("cut.ini", "[a]\nx=1\n[bad header]\n[b]\ny=2\n");
    iniSetString(file.c_str(), "a", "z", "3", true);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::ReadFile(file), "\xEF\xBB\xBF[a]\r\nx=1\r\nz=3\r\n[bad header]\n[b]\ny=2\n");
}

TEST_F(IniTest, DeletingKeysAndSections) {
    const std::string file = File("del.ini", "[p]\nk=1\n[Player]\nx=1\n");
    // The result is the number of keys removed: 1 for the match in another letter case, then 0
    // because the key is gone.
    EXPECT_EQ(iniDeleteKey(file.c_str(), "p", "K", false), 1u);
    EXPECT_EQ(iniDeleteKey(file.c_str(), "p", "k", false), 0u);
    // Takes no save argument and writes at once, which also brings the earlier unsaved key
    // deletion to disk. The emptied [p] keeps its header.
    iniDeleteSection(file.c_str(), "PLAYER");
    EXPECT_EQ(test::ReadFile(file), "\xEF\xBB\xBF[p]\r\n");
}

// A save killed by SIGKILL at any moment leaves the old file complete.
TEST_F(IniTest, ChildKilledDuringASaveLeavesTheOldFileReadable) {
    // Written without a signature, so an untouched file can be told from a saved one further down.
    // The size makes each save last long enough to be caught.
    std::string old = "[s]\n";
    for (int i = 0; i < 2000; ++i)
        old += "key" + std::to_string(i) + "=old value " + std::to_string(i) + "\n";
    const std::string file = File("profgame.ini", old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Large saves, over and over, until killed.
        for (int i = 0; i < 20000; ++i)
            iniSetString(file.c_str(), "big", ("k" + std::to_string(i)).c_str(),
                         std::string(200, 'n').c_str(), i % 50 == 0);
        // Never returns, so the child cannot run on into the checks or the fixture's cleanup and
        // remove the folder the parent is watching.
        for (;;) iniSave(file.c_str());
    }
    // Kill while a temporary file of a save exists beside the file.
    bool sawSave = false;
    // Polls for at least two seconds in all, 20000 rounds of 100 microseconds, and stops at the
    // first temporary file, which a save names after the target with a leading dot.
    for (int tries = 0; tries < 20000 && !sawSave; ++tries) {
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            if (entry.path().filename().string().rfind(".profgame.ini.", 0) == 0) sawSave = true;
        if (!sawSave) usleep(100);
    }
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that nothing changes the file while it is checked.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(sawSave);
    iniUnloadAll();
    const std::string text = test::ReadFile(file);
    const bool isOld = text == old;
    // A completed save starts with the signature and ends in CR LF. Either form will do, as the
    // child may have finished some saves before it was killed.
    const bool isNew =
        text.rfind("\xEF\xBB\xBF", 0) == 0 && text.size() > 3 && text.substr(text.size() - 2) == "\r\n";
    EXPECT_TRUE(isOld || isNew) << "size " << text.size();
    // The last of the 2000 old keys is present in both forms; a cut file would have lost it.
    EXPECT_EQ(Get(file, "s", "key1999"), "old value 1999");
}

}  // namespace

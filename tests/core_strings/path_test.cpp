/*
 * Checks the helpers that take paths apart, join them, localise them and test them, plus a
 * power-of-two function. Most string results come from one table whose rows wrap a call and its
 * expected text; predicates, output parameters and wide strings have tests of their own. Both
 * slash and backslash count as separators in the input, and several rows show that existing ones
 * are kept while others show them rewritten.
 */
#include "engine/core/str/path.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct PathCase {
    const char* what;
    // Wrapping each call lets functions with different parameters share one table. Rows whose
    // function returns another string type convert it through c_str() inside the lambda.
    std::function<std::string()> call;
    std::string expected;
};

TEST(Path, FunctionTable) {
    // Some rows look alike but differ on purpose. pathAddSeparator leaves the one-character path
    // "." alone, while pathAddSeparatorG makes it ".\". A dot counts as the start of an extension
    // only after the last separator, so "old.dir/file" has none and replacing it appends ".png" to
    // the file name.
    const PathCase cases[] = {
        {"separator after a one-character path", [] { return pathAddSeparator(".", '\\'); }, "."},
        {"separator appended", [] { return pathAddSeparator("res", '\\'); }, "res\\"},
        {"separator already there", [] { return pathAddSeparator("res/", '\\'); }, "res/"},
        {"separator on empty", [] { return pathAddSeparator("", '\\'); }, ""},
        {"high last byte is no separator", [] { return pathAddSeparator("a\xC0", '/'); }, "a\xC0/"},
        {"dir", [] { return pathGetDir("res/img\\a.png"); }, "res/img"},
        {"dir without separator", [] { return pathGetDir("a.png"); }, ""},
        {"file name", [] { return pathGetFileName("res\\img/a.png"); }, "a.png"},
        {"file name without separator", [] { return pathGetFileName("a.png"); }, "a.png"},
        {"extension", [] { return pathGetExtension("res/a.tar.gz"); }, "gz"},
        {"no extension behind a dotted folder", [] { return pathGetExtension("old.dir/file"); }, ""},
        {"remove extension", [] { return pathRemoveExtension("res/a.png"); }, "res/a"},
        {"remove missing extension", [] { return pathRemoveExtension("old.dir\\file"); }, "old.dir\\file"},
        {"base name", [] { return pathGetBaseName("res/img/hero.png"); }, "hero"},
        {"base name of a dotted folder", [] { return pathGetBaseName("old.dir/file"); }, "file"},
        {"replace extension", [] { return pathReplaceExtension("res/a.png", "jpg"); }, "res/a.jpg"},
        {"replace missing extension", [] { return pathReplaceExtension("old.dir/file", "png"); },
         "old.dir/file.png"},
        {"join with separator present", [] { return pathJoin("res/", "a.png", '\\'); }, "res/a.png"},
        {"join with empty folder", [] { return pathJoin("", "a.png", '\\'); }, "a.png"},
        {"join inserts separator", [] { return pathJoin("res", "a.png", '\\'); }, "res\\a.png"},
        {"to backslashes", [] { return pathToBackslashes("/a/b\\c/"); }, "\\a\\b\\c\\"},
        {"localised base folder", [] { return pathLocalize(".\\", "en"); }, ".\\data\\_localization\\en\\"},
        {"localised root in slashes", [] { return pathLocalize("packs/extra/", "de"); },
         "packs\\extra\\data\\_localization\\de\\"},
        {"localised root gets its separator", [] { return pathLocalize("/opt/game", "ru"); },
         "\\opt\\game\\data\\_localization\\ru\\"},
        {"G: one-character path gets a separator",
         [] { return std::string(pathAddSeparatorG(".", '\\').c_str()); }, ".\\"},
        {"G: empty stays empty", [] { return std::string(pathAddSeparatorG("", '\\').c_str()); }, ""},
        {"G: join", [] { return std::string(pathJoinG("res", "a.png").c_str()); }, "res\\a.png"},
        {"G: join keeps slash", [] { return std::string(pathJoinG("res/", "a.png").c_str()); }, "res/a.png"},
        {"resolve relative", [] { return std::string(pathResolveG("data/x").c_str()); }, ".\\data/x"},
        {"resolve absolute", [] { return std::string(pathResolveG("/tmp/x").c_str()); }, "/tmp/x"},
        {"resolve null", [] { return std::string(pathResolveG(nullptr).c_str()); }, ""},
        {"resolve empty", [] { return std::string(pathResolveG("").c_str()); }, ""},
    };
    // The label is printed on failure, since the lambda itself cannot tell which row went wrong.
    for (const PathCase& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST(Path, IsAbsolute) {
    // A leading dot or drive letter counts only with a separator behind it: "./data" and "c:/x"
    // pass, while "." and "C:data" below do not.
    for (const char* path : {"./data", ".\\data", "/data", "\\data", "C:\\x", "c:/x"})
        EXPECT_TRUE(pathIsAbsolute(path)) << path;
    for (const char* path : {"data/x", "", "C:data", ".", "..\\x", "1:\\x"})
        EXPECT_FALSE(pathIsAbsolute(path)) << path;
}

TEST(Path, HasExtensionIgnoresCase) {
    EXPECT_TRUE(pathHasExtension("res/A.PNG", "png"));
    EXPECT_FALSE(pathHasExtension("res/a.png", "jpg"));
    // The text after the only dot is exactly "dir/file", but it crosses a separator and so is no
    // extension.
    EXPECT_FALSE(pathHasExtension("old.dir/file", "dir/file"));
}

TEST(Path, SplitAlsoIntoItsOwnInput) {
    std::string folder, name;
    pathSplit("res\\img/a.png", folder, name);
    EXPECT_EQ(folder, "res\\img");
    EXPECT_EQ(name, "a.png");
    // folder still holds "res\img" from the call above, so this also shows that it is emptied when
    // there is no separator.
    pathSplit("a.png", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "a.png");
    std::string path = "x/y";
    // The input is also the folder output. If "x" were stored before the name had been taken, "y"
    // would be lost.
    pathSplit(path, path, name);
    EXPECT_EQ(path, "x");
    EXPECT_EQ(name, "y");
}

TEST(Path, WideSeparatorAndJoin) {
    // Like the G variant and unlike pathAddSeparator, the wide one extends a one-character path.
    EXPECT_EQ(std::u16string(pathAddSeparatorW(u".", u'\\').c_str()), u".\\");
    EXPECT_EQ(std::u16string(pathAddSeparatorW(u"", u'\\').c_str()), u"");
    EXPECT_EQ(std::u16string(pathJoinW(u"res\\", u"a").c_str()), u"res\\a");
    EXPECT_EQ(std::u16string(pathJoinW(u"res", u"a").c_str()), u"res\\a");
    const std::u16string longFolder(70000, u'f');
    // Very long input is cut: 70000 units with a separator would make 70001, but the result has
    // 65536.
    EXPECT_EQ(pathAddSeparatorW(longFolder.c_str(), u'\\').GetLength(), 65536u);
}

TEST(Path, NextPowerOfTwo) {
    // A power of two maps to itself, zero maps to 1, and 65 goes up to 128. The last row is the
    // largest power that 32 bits can hold.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {5, 8}, {64, 64}, {65, 128}, {1u << 31, 1u << 31}};
    for (auto [n, expected] : cases) EXPECT_EQ(nextPowerOfTwo(n), expected) << n;
}

}  // namespace

/*
 * Pins the behaviour of the string classes and the free string functions at their edges: null
 * input, text that is too long, full buffers and bytes above 0x7F. The narrow and wide functions
 * differ in how they count sizes and treat null, and the two case-blind comparisons order some
 * characters differently, so the expectations for one must not be carried over to its neighbour.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/str/bounded.h"
#include "engine/core/str/gstring.h"
#include "engine/core/str/gwstring.h"
#include "engine/core/str/text.h"

namespace {

TEST(GString, OwnsDeepCopies) {
    EXPECT_STREQ(gString(nullptr).c_str(), "");
    EXPECT_STREQ(gString().c_str(), "");
    char source[] = "road";
    gString a(source);
    // Changing the array after construction shows that the string holds its own characters.
    source[0] = 'l';
    gString b = a;
    EXPECT_NE(a.c_str(), b.c_str());
    // Self-assignment must not release the text before it has been copied.
    a = a;
    b = gString("camp");
    EXPECT_STREQ(a.c_str(), "road");
    EXPECT_STREQ((a + b).c_str(), "roadcamp");
    EXPECT_STREQ(gString::FromInt(-42).c_str(), "-42");
    // INT_MIN has no positive counterpart in an int, so a conversion that negates first would
    // overflow.
    EXPECT_STREQ(gString::FromInt(INT_MIN).c_str(), "-2147483648");
    // U+1F600 is a surrogate pair in UTF-16 and must become one four-byte UTF-8 sequence, not two
    // separate ones.
    a.SetWide(u"\u0414\U0001F600");
    EXPECT_STREQ(a.c_str(), "\xD0\x94\xF0\x9F\x98\x80");
    a.SetWide(u"");
    EXPECT_STREQ(a.c_str(), "");
}

TEST(GWString, KeepsAtMost65535Characters) {
    const std::u16string longText(70000, u'x');
    const gWString wide(longText.c_str());
    EXPECT_EQ(wide.GetLength(), 65535u);
    EXPECT_EQ(gWString(wide).GetLength(), 65535u);
    gWString assigned;
    assigned = wide;
    EXPECT_EQ(assigned.GetLength(), 65535u);
    // The left text is cut, the right one is kept whole.
    EXPECT_EQ((wide + gWString(u"yz")).GetLength(), 65537u);
    // The joined text is not cut again: 2 + 65535 = 65537.
    EXPECT_EQ((gWString(u"ab") + wide).GetLength(), 65537u);

    gWString fromUtf8;
    fromUtf8.SetUtf8(std::string(70000, 'q').c_str());
    EXPECT_EQ(fromUtf8.GetLength(), 65535u);
}

TEST(GWString, SetUtf8ConvertsOrEmpties) {
    gWString text(u"old");
    text = text;
    EXPECT_EQ(std::u16string(text.c_str()), u"old");
    text.SetUtf8(gString("\xD0\x94\xF0\x9F\x98\x80"));
    EXPECT_EQ(std::u16string(text.c_str()), u"\u0414\U0001F600");
    text.SetUtf8("");
    EXPECT_EQ(text.GetLength(), 0u);
    // The text is made non-empty first, so the length of 0 below must come from the null call.
    text.SetUtf8("x");
    text.SetUtf8(static_cast<const char*>(nullptr));
    EXPECT_EQ(text.GetLength(), 0u);
    EXPECT_EQ(gWString(nullptr).GetLength(), 0u);
}

TEST(BoundedCopy, StrCopyWideStopsAt65535Characters) {
    const std::u16string source(70000, u'w');
    // The 65535 characters take indexes 0 to 65534 and the terminator takes 65535, so index 66536
    // - 1000 = 65536 must still hold the filler.
    std::u16string destination(70001, u'-');
    strCopyWide(destination.data(), source.c_str());
    EXPECT_EQ(strLengthWide(destination.c_str()), 65535u);
    EXPECT_EQ(destination[65536], u'-');  // nothing written past the terminator

    char16_t small[4] = {u'-', u'-', u'-', u'-'};
    // The count is in characters without the terminator: 3 plus the terminator fill all four
    // elements.
    strCopyWideN(small, u"abcdef", 3);
    EXPECT_EQ(std::u16string(small), u"abc");
    // A null on either side makes the call do nothing; the buffer keeps "abc".
    strCopyWideN(nullptr, u"a", 1);
    strCopyWideN(small, nullptr, 1);
    EXPECT_EQ(std::u16string(small), u"abc");
}

TEST(BoundedCopy, AppendingTwinRespectsTheDestinationSize) {
    char16_t buffer[8] = u"abc";
    // Here the 8 is the size of the whole buffer: 3 characters present, 4 appended and the
    // terminator, so "hij" is dropped.
    strAppendWideN(buffer, u"defghij", 8);
    EXPECT_EQ(std::u16string(buffer), u"abcdefg");
    strAppendWideN(buffer, u"more", 8);
    EXPECT_EQ(std::u16string(buffer), u"abcdefg");

    // A destination with no terminator within its size is left alone.
    char16_t full[3] = {u'x', u'y', u'z'};
    strAppendWideN(full, u"a", 3);
    EXPECT_EQ(full[2], u'z');

    char16_t roomy[16] = u"ab";
    strAppendWide(roomy, u"cd");
    EXPECT_EQ(std::u16string(roomy), u"abcd");
    strAppendWide(roomy, nullptr);
    EXPECT_EQ(std::u16string(roomy), u"abcd");
}

TEST(BoundedCopy, StrCopyNCutsAndTerminates) {
    char buffer[4] = {'-', '-', '-', '-'};
    // Unlike the count of strCopyWideN, this one includes the terminator, so four bytes keep three
    // characters.
    strCopyN(buffer, "abcdef", sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    // A size of 1 has room for the terminator alone.
    strCopyN(buffer, "x", 1);
    EXPECT_STREQ(buffer, "");
    // A null source empties the buffer, where strCopyWideN leaves its destination as it was.
    strCopyN(buffer, nullptr, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST(Compare, NoCaseRaisesAsciiAndComparesHighBytesSigned) {
    struct Case {
        const char* left;
        const char* right;
        int expected;
    };
    // A null on either side gives 1. Bytes compare as signed: 0x80 is -128 and sorts below 'a',
    // and 0xC0 is -64, below the terminator's 0, so the shorter "ab" ranks above "ab\xC0".
    const Case cases[] = {
        {"abc", "ABD", -1},  {nullptr, "x", 1}, {"x", nullptr, 1}, {"ab", "abc", -1},
        {"ABC", "abc", 0},   {"", "", 0},       {"\x80", "a", -1}, {"a", "\x80", 1},
        {"ab", "ab\xC0", 1}, {"[", "a", 1},  // upper-cased 'A' is below '['
    };
    for (const Case& c : cases)
        EXPECT_EQ(strCompareNoCase(c.left, c.right), c.expected)
            << testing::PrintToString(c.left ? c.left : "(null)") << " vs " << (c.right ? c.right : "(null)");
}

TEST(Compare, ICompareIsAsciiCaseInsensitive) {
    EXPECT_EQ(strICompare("Tavern", "tAVERN"), 0);
    EXPECT_LT(strICompare("abc", "ABD"), 0);
    EXPECT_GT(strICompare("b", "A"), 0);
    EXPECT_LT(strICompare("[", "a"), 0);  // lower-cased: '[' is below 'a'
    // 0xC0 ranks above 'a' here, the opposite of the signed order in strCompareNoCase.
    EXPECT_GT(strICompare("\xC0", "a"), 0);
}

TEST(Text, FormatCutsToTheBuffer) {
    char buffer[5];
    // The result is the number of characters kept, 4, not the 6 that the full text needs.
    EXPECT_EQ(strFormat(buffer, sizeof buffer, "%d", 123456), 4);
    EXPECT_STREQ(buffer, "1234");
    EXPECT_EQ(strFormat(buffer, sizeof buffer, "%s-%d", "a", 7), 3);
    EXPECT_STREQ(buffer, "a-7");
    EXPECT_EQ(strFormat(buffer, 0, "%d", 1), 0);
}

TEST(Text, TransformFlags) {
    struct Case {
        int flags;
        const char* expected;
    };
    // The flags are bits: 1 lowers the case, 2 turns backslashes into slashes, 4 turns slashes
    // into backslashes. With 6 both slash bits are set and 2 wins.
    const Case cases[] = {
        {1, "res/a\\b.png"}, {2, "Res/A/B.PNG"}, {4, "Res\\A\\B.PNG"}, {5, "res\\a\\b.png"},
        {6, "Res/A/B.PNG"},  {3, "res/a/b.png"}, {0, "Res/A\\B.PNG"},
    };
    for (const Case& c : cases) EXPECT_EQ(strTransform("Res/A\\B.PNG", c.flags), c.expected) << c.flags;
    // Only the ASCII letter is lowered; the bytes of the other letter stay as they are.
    EXPECT_EQ(strToLower("ÄB"), "Äb");
    EXPECT_EQ(strAppendChar("ab", '\\'), "ab\\");
}

}  // namespace

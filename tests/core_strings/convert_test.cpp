/*
 * Checks conversion between UTF-8, UTF-16 and code page 1251, in two families of functions. One
 * family hands back a newly allocated buffer that the caller releases with memFree; the other
 * writes into a buffer of a given capacity and returns whether the whole text fitted. Small
 * helpers turn results into standard strings or code points so they can be compared with literals
 * or with what Python's codecs produce. The last test covers the functions that find a cut
 * position without splitting a character.
 */
#include "engine/core/str/convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/memory/mem.h"
#include "engine/core/str/unicode.h"
#include "tests/core_strings/python_reference.h"

namespace {

// Copies the result up to its terminator and then frees the buffer, so tests using this helper
// have nothing to release.
std::u16string ToWide(const std::string& utf8) {
    char16_t* wide = nullptr;
    EXPECT_EQ(strToWideN(&wide, utf8.data(), utf8.size()), 1);
    std::u16string result(wide);
    memFree(wide);
    return result;
}

std::string ToNarrow(const std::u16string& utf16) {
    char* narrow = nullptr;
    // The length is in bytes, not units, hence the factor of two.
    EXPECT_EQ(strToNarrowN(&narrow, utf16.data(), utf16.size() * 2), 1);
    std::string result(narrow);
    memFree(narrow);
    return result;
}

// Joins surrogate pairs so that UTF-16 output can be compared with Python's code points. A
// surrogate without its partner is passed on as it is, so it shows up as a mismatch instead of
// being hidden.
std::vector<char32_t> CodePoints(const std::u16string& utf16) {
    std::vector<char32_t> result;
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // For U+1F600 the units are D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            result.push_back(0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // The low half has been used, so the loop must not visit it again.
            ++i;
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

TEST(Utf, RoundTripKeepsEveryPlaneAndPairsSurrogates) {
    // ASCII, Cyrillic, CJK, U+1F600 and the last code point U+10FFFF.
    const std::string text =
        "Road \xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB0 \xE9\x81\x93 \xF0\x9F\x98\x80 "
        "\xF4\x8F\xBF\xBF";
    const std::u16string wide = ToWide(text);
    EXPECT_EQ(wide, u"Road \u0414\u043E\u0440\u043E\u0433\u0430 \u9053 \U0001F600 \U0010FFFF");
    // Compares the raw units, so the pair for U+10FFFF is checked independently of how the
    // compiler encodes the literal above.
    EXPECT_EQ(wide.substr(wide.size() - 2), std::u16string({0xDBFF, 0xDFFF}));
    EXPECT_EQ(ToNarrow(wide), text);
}

TEST(Utf, IllFormedUtf8BecomesReplacementCharactersAsPythonDecodesIt) {
    const std::vector<std::string> cases = {
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong '/'
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xE2\x82",          // cut at the end
        "\xE2\x82"
        "A\xE2\x82\xAC",  // cut by an ASCII byte, then a whole euro sign
        "a\xF0\x9F\x98"
        "b",                 // four-byte form missing its last byte
        "\x80\xBF\xFE\xFF",  // stray continuation bytes and bytes that never occur
        "\xC2",              // a lone lead byte
    };
    for (const std::string& bytes : cases) {
        const std::vector<char32_t> expected = test::PythonDecode(bytes, "utf-8");
        // No case is empty, so an empty reference means that Python's answer was not obtained.
        ASSERT_FALSE(expected.empty());
        // Comparing whole sequences also fixes how many replacement characters a bad run gives,
        // not just that there is one.
        EXPECT_EQ(CodePoints(ToWide(bytes)), expected) << testing::PrintToString(bytes);
    }
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(ToNarrow(std::u16string({0xD800, u'a'})), replacement + "a");
    EXPECT_EQ(ToNarrow(std::u16string({u'a', 0xDC00})), "a" + replacement);
    // A low surrogate followed by a high one is the wrong order, so the two do not pair and each
    // is replaced separately.
    EXPECT_EQ(ToNarrow(std::u16string({0xDC00, 0xD800})), replacement + replacement);
    EXPECT_EQ(ToNarrow(std::u16string({0xD83D})), replacement);
}

TEST(Utf, LengthLimitsTheInputAndNullOrEmptyGivesAnEmptyBuffer) {
    EXPECT_EQ(ToWide(std::string("abcdef", 3)), u"abc");
    EXPECT_EQ(ToNarrow(std::u16string(u"\u0414x", 1)), "\xD0\x94");

    // A length that ends inside a sequence cuts it.
    char16_t* wide = nullptr;
    strToWideN(&wide, "\xE2\x82\xAC", 2);
    EXPECT_EQ(std::u16string(wide), u"\uFFFD");
    memFree(wide);

    // The cast gives both list elements the same type; a bare nullptr beside a string literal
    // would not let the compiler deduce one.
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        wide = nullptr;
        strToWide(&wide, text);
        // Asserted, not merely expected, because the next line reads through the pointer.
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(wide[0], 0);
        memFree(wide);
    }
    char* narrow = nullptr;
    strToNarrow(&narrow, nullptr);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow[0], 0);
    memFree(narrow);
    EXPECT_EQ(strFromWide(nullptr), "");
    EXPECT_EQ(strFromWide(u"\u0414"), "\xD0\x94");
    EXPECT_EQ(strFromCStr(nullptr), "");
}

TEST(Cp1251, EveryByteMatchesPythonsCodec) {
    std::string bytes;
    // Byte 0 is left out because the result is read back as a terminated string, which would end
    // there. Byte b therefore sits at index b - 1 below.
    for (int byte = 1; byte < 256; ++byte) bytes += static_cast<char>(byte);
    std::vector<char32_t> expected = test::PythonDecode(bytes, "cp1251");
    ASSERT_EQ(expected.size(), 255u);
    // 0x98 is unassigned: Python refuses it, while the Windows conversion we follow gives U+0098.
    ASSERT_EQ(expected[0x98 - 1], 0xFFFDu);
    expected[0x98 - 1] = 0x98;

    char16_t* wide = nullptr;
    EXPECT_EQ(strCp1251ToWideN(&wide, bytes.data(), bytes.size()), 1);
    EXPECT_EQ(CodePoints(wide), expected);
    memFree(wide);
}

TEST(Cp1251, ToUtf8GoesThroughUtf16) {
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2 \xB9\x88";  // "Привет №€"
    char* utf8 = nullptr;
    EXPECT_EQ(strCp1251ToUtf8N(&utf8, privet.data(), privet.size()), 1);
    EXPECT_STREQ(utf8, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x84\x96\xE2\x82\xAC");
    memFree(utf8);
    utf8 = nullptr;
    // The pointer still refers to real text, so only the zero length can make the result empty.
    strCp1251ToUtf8N(&utf8, privet.data(), 0);
    EXPECT_STREQ(utf8, "");
    memFree(utf8);
}

// Each buffer is one unit longer than the capacity given and filled with '#', so a test sees
// what was written and that nothing was written past the capacity.
TEST(BufferConversion, Utf8ToWideCutsBeforeACharacterThatDoesNotFit) {
    struct Case {
        const char* what;
        const char* text;
        size_t capacity;
        std::u16string expected;
        bool whole;
    };
    // The capacity of 70001 would hold all 70000 characters and the terminator, so the cut at
    // 65535 comes from the function's own limit.
    const std::string longText(70000, 'x');
    // Capacity counts units including the terminator: "abc" needs 4. The letter with the emoji
    // needs 1 + 2 + 1 = 4, so at 3 the whole pair is dropped. Replaced bad input still counts as
    // whole, because nothing was cut.
    const Case cases[] = {
        {"fits", "Road \xE2\x82\xAC", 16, u"Road \u20AC", true},
        {"exactly fits", "abc", 4, u"abc", true},
        {"one unit short", "abcd", 4, u"abc", false},
        {"a surrogate pair stays whole", "a\xF0\x9F\x98\x80", 3, u"a", false},
        {"terminator only", "abc", 1, u"", false},
        {"null text", nullptr, 4, u"", true},
        {"ill-formed input", "a\xFF\xE2\x82", 8, u"a\uFFFD\uFFFD", true},
        {"at most 65535 units", longText.c_str(), 70001, std::u16string(65535, u'x'), false},
    };
    for (const Case& c : cases) {
        std::u16string buffer(c.capacity + 1, u'#');
        EXPECT_EQ(strUtf8ToWideBuf(buffer.data(), c.capacity, c.text), c.whole) << c.what;
        // Reading up to the first zero also proves that a terminator was written; without one the
        // '#' filling would appear in the text.
        EXPECT_EQ(std::u16string(buffer.c_str()), c.expected) << c.what;
        EXPECT_EQ(buffer.back(), u'#') << c.what << ": wrote past the capacity";
    }
}

TEST(BufferConversion, WideToUtf8CutsBeforeACharacterThatDoesNotFit) {
    struct Case {
        const char* what;
        std::u16string text;
        size_t capacity;
        std::string expected;
        bool whole;
    };
    // Capacity is in bytes here, terminator included. The two characters of the first row take 2 +
    // 3 + 1 = 6, so at 5 the three-byte one is dropped and its free bytes stay unused.
    const Case cases[] = {
        {"fits", u"\u0414\u20AC", 6, "\xD0\x94\xE2\x82\xAC", true},
        {"a three-byte character does not fit", u"\u0414\u20AC", 5, "\xD0\x94", false},
        {"the first character does not fit", u"\u20AC", 3, "", false},
        {"a four-byte character stays whole", u"a\U0001F600", 4, "a", false},
        {"unpaired surrogate", std::u16string({u'a', 0xD800}), 8, "a\xEF\xBF\xBD", true},
        {"at most 65534 bytes", std::u16string(70000, u'x'), 70001, std::string(65534, 'x'), false},
    };
    for (const Case& c : cases) {
        std::string buffer(c.capacity + 1, '#');
        EXPECT_EQ(strWideToUtf8Buf(buffer.data(), c.capacity, c.text.c_str()), c.whole) << c.what;
        EXPECT_EQ(std::string(buffer.c_str()), c.expected) << c.what;
        EXPECT_EQ(buffer.back(), '#') << c.what << ": wrote past the capacity";
    }
    // Starts out non-empty, so the empty result shows that null text still writes a terminator and
    // counts as whole.
    char narrow[4] = "##";
    EXPECT_TRUE(strWideToUtf8Buf(narrow, sizeof(narrow), nullptr));
    EXPECT_STREQ(narrow, "");
}

TEST(BufferConversion, NoBufferOrSizeZeroWritesNothing) {
    char16_t wide[2] = {u'#', u'#'};
    // With size zero there is no room even for a terminator, so the call reports failure and
    // leaves the buffer alone.
    EXPECT_FALSE(strUtf8ToWideBuf(wide, 0, "abc"));
    EXPECT_EQ(wide[0], u'#');
    EXPECT_FALSE(strUtf8ToWideBuf(nullptr, 8, "abc"));
    char narrow[2] = {'#', '#'};
    EXPECT_FALSE(strWideToUtf8Buf(narrow, 0, u"abc"));
    EXPECT_EQ(narrow[0], '#');
    EXPECT_FALSE(strWideToUtf8Buf(nullptr, 8, u"abc"));
}

TEST(CharacterBoundary, CutsKeepWholeCharacters) {
    const std::string euro = "\xE2\x82\xAC";
    // The euro sign fills bytes 2 to 4. A limit of 4 would keep two of its three bytes, so the cut
    // moves back to 2; a limit of 5 keeps it whole.
    EXPECT_EQ(utf8CutAtBoundary("ab" + euro, 4), "ab");
    EXPECT_EQ(utf8CutAtBoundary("ab" + euro, 5), "ab" + euro);
    EXPECT_EQ(utf8CutAtBoundary("abc", 10), "abc");
    EXPECT_EQ(utf8CutAtBoundary(euro, 2), "");
    // continuation bytes without a lead byte are no text: cut where they fall
    EXPECT_EQ(utf8CutAtBoundary(std::string(5, '\x80'), 2), std::string(2, '\x80'));

    const std::u16string pair = u"a\U0001F600";
    // The units are 'a', D83D, DE00. A cut at 2 would separate the pair, so it moves back to 1.
    EXPECT_EQ(utf16CutAtBoundary(pair.data(), pair.size(), 2), 1u);
    EXPECT_EQ(utf16CutAtBoundary(pair.data(), pair.size(), 3), 3u);
    // Neither unit is a high surrogate, so there is no pair to protect and the cut stays at 1.
    const std::u16string lone({0xDC00, 0xDC00});
    EXPECT_EQ(utf16CutAtBoundary(lone.data(), lone.size(), 1), 1u);
}

}  // namespace

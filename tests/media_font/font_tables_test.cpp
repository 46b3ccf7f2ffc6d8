/*
 * Checks the two font description parsers and the built-in font's picture without opening a
 * window. Texts for the line-based FH format go through a helper that hands the parser an
 * unterminated heap block, and texts for the XML-based NG format go through one that also checks
 * the parse verdict. Both parsers fill tables indexed by character code, so many checks concern
 * the table size, which is the largest code plus one, and entries that stay zero. The last test
 * rebuilds glyph positions from the built-in width table and scans the picture character by
 * character.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/media/font/builtin_font_data.h"
#include "engine/media/font/font_fh_description.h"
#include "engine/media/font/font_ng_description.h"

namespace {

// The bytes in a heap block of exactly their size, so that a read past the end is caught.
std::unique_ptr<char[]> Unterminated(const std::string& text) {
    // The array gets no terminating zero, so a parser that relied on one instead of the length
    // would run off the block.
    auto bytes = std::make_unique<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    return bytes;
}

// The input block is freed on return, so callers look at the table after the text it was read from
// is gone.
sFontFHTable ParseFH(const std::string& text) {
    const auto bytes = Unterminated(text);
    sFontFHTable table;
    EXPECT_TRUE(ParseFontFH(bytes.get(), text.size(), table));
    return table;
}

TEST(FontFH, HeaderWithAndWithoutLineSpacing) {
    // A glyph line has either four numbers (code, x, y, width) or six (code, x, y, left, width,
    // right). With four, the side bearings stay 0.
    const sFontFHTable plain = ParseFH("256 20\r\n2\r\n65 0 0 10\r\n66 10 0 2.5 9.6 1.25\r\n");
    EXPECT_EQ(plain.stripWidth, 256);
    EXPECT_EQ(plain.glyphHeight, 20);
    EXPECT_EQ(plain.lineSpacingOverride, -1);
    EXPECT_EQ(plain.lineCount, 2);
    // Tables are indexed directly by code, so code 66 needs 67 entries. The assertion stops the
    // test before the indexing below could go out of range.
    ASSERT_EQ(plain.metrics.size(), 67u);  // largest code 66
    EXPECT_EQ(plain.metrics[65].width, 10);
    EXPECT_EQ(plain.metrics[65].left, 0.0f);
    EXPECT_EQ(plain.positions[66].x, 10);
    EXPECT_EQ(plain.metrics[66].left, 2.5f);
    EXPECT_EQ(plain.metrics[66].width, 10);  // rounded
    EXPECT_EQ(plain.metrics[66].right, 1.25f);

    const sFontFHTable spaced = ParseFH("256 20 24\n100\n65 0 0 10\n");
    EXPECT_EQ(spaced.lineSpacingOverride, 24);
    EXPECT_EQ(spaced.lineCount, 100);
    // The size follows the larger of line count and highest code: 100 against 65 gives 100 + 1
    // entries.
    EXPECT_EQ(spaced.metrics.size(), 101u);  // the line count is larger than the codes
}

// Glyph 65 would span columns 95 to 105 of a strip 100 wide, so its metrics and position are
// zeroed. Rejected lines must not enlarge the table either: the highest code accepted is 66, which
// gives 67 entries.
TEST(FontFH, GlyphsPastTheStripAreClearedAndBadLinesSkipped) {
    const sFontFHTable table = ParseFH(
        "100 20\n6\n"
        "65 95 40 10\n"  // past the strip: cleared
        "66 0 20 -1.5 4 -2\n"
        "70000 0 0 4\n"  // code beyond 16 bits
        "-3 0 0 4\n"
        "67 0 0 99999\n"  // width beyond 16 bits
        "68 0 0 -70000\n");
    EXPECT_EQ(table.metrics[65].width, 0);
    EXPECT_EQ(table.positions[65].x, 0);
    EXPECT_EQ(table.metrics[66].left, -1.5f);
    EXPECT_EQ(table.metrics[66].right, -2.0f);
    // The 40 comes from glyph 65, whose y still counts although the glyph itself was cleared. The
    // other accepted glyph has y 20.
    EXPECT_EQ(table.largestY, 40);
    EXPECT_EQ(table.metrics.size(), 67u);  // neither 67 nor 68 was taken, nor 70000
}

TEST(FontFH, TablesKeepNoRoomBeyondTheirEntries) {
    // A small font must not hold tables for every 16-bit code.
    const sFontFHTable table = ParseFH("64 16\n1\n65 1 2 5\n");
    ASSERT_EQ(table.metrics.size(), 66u);
    // Equal capacity and size show that no scratch space for the full code range survives in the
    // result.
    EXPECT_EQ(table.metrics.capacity(), table.metrics.size());
    EXPECT_EQ(table.positions.capacity(), table.positions.size());
}

// Codes 192, 255 and 168 are also entered under U+0410, U+044F and U+0401. The highest of these,
// 0x44F = 1103, sets the table size to 1104 even though the file names no code above 255.
TEST(FontFH, Code1251LettersAlsoAnswerTheirUnicodeCodes) {
    const sFontFHTable table = ParseFH("300 20\n3\n192 0 0 9\n255 9 0 8\n168 17 0 7\n");
    ASSERT_EQ(table.metrics.size(), 1104u);  // U+044F + 1
    EXPECT_EQ(table.metrics[0x410].width, 9);
    EXPECT_EQ(table.positions[0x44F].x, 9);
    EXPECT_EQ(table.metrics[0x401].width, 7);
    EXPECT_EQ(table.metrics[0x411].width, 0);  // 193 was not in the file
}

TEST(FontFH, NumbersAreReadInTheCForm) {
    // A decimal point, never a comma, whatever the locale: from_chars is locale-free.
    const sFontFHTable table = ParseFH("64 16\n1\n65 1 2 0.75 5.25 0.5\n");
    EXPECT_EQ(table.metrics[65].left, 0.75f);
    // The width 5.25 rounds down to 5, while the bearings around it keep their fractions.
    EXPECT_EQ(table.metrics[65].width, 5);
    EXPECT_EQ(table.metrics[65].right, 0.5f);
}

// Only missing input makes the parse fail. Damaged text still returns true, and what is checked is
// that both tables have equal length and never exceed the code limit.
TEST(FontFH, TruncatedAndHostileInputStayInBounds) {
    sFontFHTable table;
    EXPECT_FALSE(ParseFontFH(nullptr, 0, table));
    // The texts break off inside the header or a glyph line, hold a lone minus sign, leave lines
    // blank, or give numbers too large for an int. The line count 2147483647 would overflow if one
    // were simply added to it. One table object is reused throughout, so each parse also has to
    // cope with the previous contents.
    for (const std::string& text : std::initializer_list<std::string>{
             "1", "12 -", "256 20 24", "256 20\n2147483647\n65 0 0", "99999999999999999999 5\n1\n65 0 0 1",
             "256 20\n3\n\r\n\r\n\n65", std::string(300, '7'), "256 20\n1\n" + std::string(1000, '1')}) {
        const auto bytes = Unterminated(text);
        EXPECT_TRUE(ParseFontFH(bytes.get(), text.size(), table)) << text;
        EXPECT_EQ(table.positions.size(), table.metrics.size());
        EXPECT_LE(table.metrics.size(), static_cast<size_t>(kFontFHCodes));
    }
}

// The arguments are image height, glyph height and largest y. The results match height / (largest
// y + glyph height): 75 / 25 = 3 and 80 / 40 = 2. A divisor of zero or less, or an image shorter
// than one row, gives 1.
TEST(FontFH, StateRowsNeverDivideByZero) {
    EXPECT_EQ(FontFHStateRows(75, 25, 0), 3);
    EXPECT_EQ(FontFHStateRows(80, 20, 20), 2);
    EXPECT_EQ(FontFHStateRows(50, 0, 0), 1);
    EXPECT_EQ(FontFHStateRows(50, -10, 5), 1);
    EXPECT_EQ(FontFHStateRows(5, 25, 0), 1);
}

// The verdict is checked here, so callers interested only in a failure kind can ignore the
// returned description.
sFontNGDescription ParseNG(const std::string& xml, eFontNGParse expected = eFontNGParse::Ok) {
    sFontNGDescription font;
    EXPECT_EQ(ParseFontNG(xml.data(), xml.size(), "fonts/test.fxml", font), expected) << xml;
    return font;
}

TEST(FontNG, ReadsHeaderPagesAndSymbols) {
    const sFontNGDescription font =
        ParseNG(R"(<font name="Test" number="2" biggest="70" states="yes" lineSpacing="18" spacing="1">
        <textures><t name="test_0.png" width="256" height="128"/><page name="test_1.png"/></textures>
        <symbols>
            <s code="65" tex="1" x="3" y="4" left="-1" width="9" right="2" height="15" yOffset="1"/>
            <s code="66" tex="-1" width="5"/>
        </symbols></font>)");
    EXPECT_EQ(font.name, "Test");
    EXPECT_EQ(font.number, 2);
    EXPECT_TRUE(font.states);
    EXPECT_EQ(font.lineSpacing, 18);
    EXPECT_EQ(font.spacing, 1.0f);
    ASSERT_EQ(font.pages.size(), 2u);
    EXPECT_EQ(font.pages[0].name, "test_0.png");
    EXPECT_EQ(font.pages[0].width, 256);
    // The size comes from the biggest attribute, 70 + 1, and not from the highest symbol listed,
    // which is 66.
    ASSERT_EQ(font.glyphs.size(), 71u);
    const sFontGlyph& a = font.glyphs[65];
    EXPECT_EQ(a.page, 1);
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.left, -1.0f);
    EXPECT_EQ(a.width, 9);
    EXPECT_EQ(a.right, 2.0f);
    EXPECT_EQ(a.height, 15);
    EXPECT_EQ(a.yOffset, 1);
    // A tex of -1 is accepted and means the glyph has no page, unlike other numbers outside the
    // page list.
    EXPECT_EQ(font.glyphs[66].page, -1);
    EXPECT_EQ(font.glyphs[67].width, 0);  // never named
}

// With one page and a biggest code of 66, the first four symbols each break one limit: code 67,
// code -1, page 1 and page -2. Entry 65 therefore keeps width 0, and only the last symbol is
// stored.
TEST(FontNG, CodesAndPagesOutOfRangeAreSkipped) {
    const sFontNGDescription font = ParseNG(R"(<font biggest="66"><textures><t/></textures><symbols>
        <s code="67" width="1"/><s code="-1" width="1"/><s code="65" tex="1" width="2"/><s code="65" tex="-2" width="3"/>
        <s code="66" tex="0" width="4"/></symbols></font>)");
    ASSERT_EQ(font.glyphs.size(), 67u);
    EXPECT_EQ(font.glyphs[65].width, 0);
    EXPECT_EQ(font.glyphs[66].width, 4);
}

TEST(FontNG, FailuresNameTheirKind) {
    ParseNG("", eFontNGParse::NotXml);
    ParseNG("<font", eFontNGParse::NotXml);
    ParseNG("<fonts/>", eFontNGParse::NoFont);
    // Codes must fit 16 bits, so 65536 is one too many and is reported the same way as a missing
    // font element.
    ParseNG("<font biggest='65536'/>", eFontNGParse::NoFont);
    ParseNG("<font biggest='-1'/>", eFontNGParse::NoFont);
    // Without a biggest attribute the highest code is 0, which leaves a table of one entry.
    EXPECT_EQ(ParseNG("<font/>").glyphs.size(), 1u);
}

TEST(BuiltInFontData, AnchorsAndPicture) {
    auto width = [](int code) { return kBuiltInFontWidths[code - kBuiltInFontFirstCode]; };
    // A glyph's x is the sum of the widths before it in its own row. For '#', the widths of space,
    // '!' and the quote give 5 + 6 + 7 = 18. The sum restarts at the second row's first code, so
    // 'S' is at 0.
    auto x = [&](int code) {
        const int rowStart =
            code < kBuiltInFontSecondRowCode ? kBuiltInFontFirstCode : kBuiltInFontSecondRowCode;
        int sum = 0;
        for (int c = rowStart; c < code; ++c) sum += width(c);
        return sum;
    };
    const struct {
        char code;
        int width, x;
    } anchors[] = {{' ', 5, 0},    {'!', 6, 5}, {'#', 11, 18}, {'?', 7, 292},
                   {'R', 11, 497}, {'S', 9, 0}, {'~', 11, 407}};
    for (const auto& anchor : anchors) {
        EXPECT_EQ(width(anchor.code), anchor.width) << anchor.code;
        EXPECT_EQ(x(anchor.code), anchor.x) << anchor.code;
    }
    // 'R' ends the first row at 497 + 11 = 508, inside the 512-pixel page.
    EXPECT_LE(x('R') + width('R'), kBuiltInFontPageWidth);
    // The header gives 512 columns, 64 rows, 2 colours and one character per pixel. A space is
    // white and a dot is transparent, and the pixel rows start at index 3, after the two colour
    // lines.
    EXPECT_STREQ(kBuiltInFontXpm[0], "512 64 2 1");
    EXPECT_STREQ(kBuiltInFontXpm[1], "  c #FFFFFF");
    EXPECT_STREQ(kBuiltInFontXpm[2], ". c None");
    int white = 0;
    for (int row = 0; row < kBuiltInFontPageHeight; ++row) {
        const char* line = kBuiltInFontXpm[3 + row];
        // The length has to be asserted first, because the loop below indexes every column of the
        // line.
        ASSERT_EQ(std::strlen(line), static_cast<size_t>(kBuiltInFontPageWidth)) << row;
        for (int column = 0; column < kBuiltInFontPageWidth; ++column) {
            ASSERT_TRUE(line[column] == ' ' || line[column] == '.');
            white += line[column] == ' ';
            // Nothing is drawn below the two glyph rows, nor in the space's cell.
            if (row >= 2 * kBuiltInFontGlyphHeight || (row < kBuiltInFontGlyphHeight && column < 5)) {
                EXPECT_EQ(line[column], '.') << row << "," << column;
            }
        }
    }
    // Guards against a picture that has the right shape but is blank.
    EXPECT_GT(white, 1000);
}

}  // namespace

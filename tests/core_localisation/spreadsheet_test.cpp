/*
 * Checks the reader that turns an OpenDocument spreadsheet into a table of upper-case keys and
 * UTF-16 texts for one language and variant. Most tests build a small content.xml from rows and
 * give it straight to the content reader, which pins down the choice of columns, rows and cell
 * text. The others start from whole archives, which are unzipped in memory before the same kind of
 * table comes out. The first row is the header: column 0 holds the keys, column 1 the variant, and
 * the language codes follow.
 */
#include "engine/core/localisation/spreadsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/localisation/memory_zip.h"
#include "engine/core/str/convert.h"
#include "tests/support/headless.h"

namespace {

std::string Fixture(const char* name) {
    return test::ReadFile(std::string(WAYFORGE_FIXTURES_DIR) + "/localisation/" + name);
}

std::string Asset(const char* name) {
    return test::ReadFile(std::string(WAYFORGE_SOURCE_DIR) + "/assets/" + name);
}

// The table's text of a key in UTF-8, or "<none>".
std::string Text(const cLocalisationTable& table, const std::string& key) {
    // A missing key and a key with an empty text are different results, and several tests below
    // depend on the difference.
    const auto found = table.find(key);
    return found == table.end() ? "<none>" : strFromWide(found->second.c_str());
}

cLocalisationTable ReadOds(const std::string& bytes, const std::string& language,
                           const std::string& variant = "") {
    cLocalisationTable table;
    // GoogleTest's ASSERT macros work only in functions that return void, so a failed read is
    // noted here and the table is returned all the same.
    EXPECT_TRUE(locReadSpreadsheet(bytes.data(), bytes.size(), language, variant, table));
    return table;
}

// A content.xml of one sheet made of the given rows.
std::string Content(const std::string& rows) {
    // Declares the namespaces that the rows use. The rows are inserted as they are, so they must
    // already be valid XML.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
           "<table:table>" +
           rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// An empty string makes an empty cell, one that starts with "<" is taken as ready-made XML, and
// anything else becomes a cell with a single paragraph.
std::string Row(const std::vector<std::string>& cells) {
    std::string row = "<table:table-row>";
    for (const std::string& cell : cells) {
        if (cell.empty())
            row += "<table:table-cell/>";
        else if (cell[0] == '<')
            row += cell;
        else
            row += "<table:table-cell><text:p>" + cell + "</text:p></table:table-cell>";
    }
    return row + "</table:table-row>";
}

cLocalisationTable ReadContent(const std::string& xml, const std::string& language,
                               const std::string& variant = "") {
    cLocalisationTable table;
    EXPECT_TRUE(locReadSpreadsheetContent(xml.data(), xml.size(), language, variant, table));
    return table;
}

// Keys are entered in upper case, hence the lookup of "HELLO", while the last fallback gives the
// key cell's text as written, "hello".
TEST(Spreadsheet, ChoosesTheColumnOfTheLanguageCode) {
    // Column 1 holds the variant, blank in every row that counts.
    const std::string usual = Row({"KEY", "", "en", "de"}) + Row({"hello", "", "Hello", "Hallo"});
    const std::string noEnglish = Row({"KEY", "", "es", "de"}) + Row({"hello", "", "Hola", "Hallo"});
    const std::string keyNamedLikeCode = Row({"KEY", "", "en", "key"}) + Row({"hello", "", "Hello", "X"});
    struct Case {
        const std::string& sheet;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {usual, "DE", "Hallo"},  // column 3, letter case ignored
        {usual, "de", "Hallo"},
        {usual, "fr", "Hello"},  // no column: the "en" column
        {usual, "en", "Hello"},
        {noEnglish, "fr", "hello"},          // neither: the key cell's own text
        {keyNamedLikeCode, "key", "hello"},  // the key column named like the code ends the search at 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ReadContent(Content(c.sheet), c.language), "HELLO"), c.expected) << c.language;
}

// With columns counted from 0, "en" stands at 2 and 3 and "de" at 4 and 5. The search lets a later
// English column replace an earlier one but stops at the first match of the language asked for,
// giving columns 3 and 4.
TEST(Spreadsheet, TakesTheLastEnglishColumnAndTheFirstOfTheLanguage) {
    const std::string sheet =
        Row({"KEY", "", "en", "en", "de", "de"}) + Row({"k", "", "first", "last", "eins", "zwei"});
    EXPECT_EQ(Text(ReadContent(Content(sheet), "fr"), "K"), "last");
    EXPECT_EQ(Text(ReadContent(Content(sheet), "de"), "K"), "eins");
}

TEST(Spreadsheet, RepeatedCellsCoverTheirColumnsInTheHeaderAndInDataRows) {
    // The repeated cell fills columns 1 and 2, which puts "en" at 3 and "de" at 4. Counting it as
    // one cell would shift both languages to the left.
    const std::string header =
        Row({"KEY", "<table:table-cell table:number-columns-repeated=\"2\"/>", "en", "de"});
    // In row "a" the blank covers columns 1 to 3, so "Hallo" lands at 4, under "de". In row "b"
    // the text covers 2 and 3 and so reaches "en".
    const std::string data =
        Row({"a", "<table:table-cell table:number-columns-repeated=\"3\"/>", "Hallo"}) +
        Row({"b", "",
             "<table:table-cell "
             "table:number-columns-repeated=\"2\"><text:p>Same</text:p></table:table-cell>"});
    const cLocalisationTable german = ReadContent(Content(header + data), "de");
    EXPECT_EQ(Text(german, "A"), "Hallo");
    EXPECT_EQ(Text(german, "B"), "");  // the repeated cell ends at column 3, before "de"
    const cLocalisationTable english = ReadContent(Content(header + data), "en");
    EXPECT_EQ(Text(english, "A"), "");
    EXPECT_EQ(Text(english, "B"), "Same");
}

// "menu_Start" and "MENU_START" become the same key, and the later row is ignored. The row without
// a key enters nothing, which leaves two entries.
TEST(Spreadsheet, KeysAreUpperCasedAndTheFirstCountingRowWins) {
    const std::string sheet = Row({"KEY", "", "en"}) + Row({"menu_Start", "", "Start"}) +
                              Row({"MENU_START", "", "Later"}) + Row({"m\xC3\xA4nu", "", "umlaut"}) +
                              Row({"", "", "no key"});
    const cLocalisationTable table = ReadContent(Content(sheet), "en");
    EXPECT_EQ(Text(table, "MENU_START"), "Start");
    EXPECT_EQ(Text(table, "M\xC3\xA4NU"), "umlaut");  // only ASCII letters change
    EXPECT_EQ(table.size(), 2u);
}

// A row counts when its variant cell is blank or names the requested variant in any letter case;
// the others are skipped as if absent. For "demo" both rows of "a" count, and the one that stands
// first is kept.
TEST(Spreadsheet, TakesRowsOfTheVariantOrOfNone) {
    const std::string sheet = Row({"KEY", "", "en"}) + Row({"a", "demo", "Demo A"}) +
                              Row({"a", "", "Plain A"}) + Row({"b", "Other", "Other B"}) +
                              Row({"c", "DEMO", "Demo C"});
    const cLocalisationTable plain = ReadContent(Content(sheet), "en");
    EXPECT_EQ(Text(plain, "A"), "Plain A");
    EXPECT_EQ(Text(plain, "B"), "<none>");
    EXPECT_EQ(Text(plain, "C"), "<none>");
    const cLocalisationTable demo = ReadContent(Content(sheet), "en", "demo");
    EXPECT_EQ(Text(demo, "A"), "Demo A");
    EXPECT_EQ(Text(demo, "B"), "<none>");
    EXPECT_EQ(Text(demo, "C"), "Demo C");
}

// The row ends at column 2 and German is column 3. The English text is not used instead: the
// fallback to "en" is for a missing column, not for a missing cell.
TEST(Spreadsheet, AShortRowEntersItsKeyWithAnEmptyText) {
    const std::string sheet = Row({"KEY", "", "en", "de"}) + Row({"short", "", "Short"});
    const cLocalisationTable table = ReadContent(Content(sheet), "de");
    ASSERT_EQ(table.count("SHORT"), 1u);
    EXPECT_EQ(Text(table, "SHORT"), "");
}

TEST(Spreadsheet, JoinsTheTextRunsOfACell) {
    struct Case {
        const char* cell;
        const char* expected;
    };
    // A run of blanks in the text shrinks to one, while the blanks of a text:s element are kept in
    // full: "x " and a count of 2 give three. Paragraphs are joined by a line end, and notes
    // attached to a cell are left out.
    const Case cases[] = {
        {"<text:p>a<text:span>b</text:span>c</text:p>", "abc"},
        {"<text:p><text:span>Bold</text:span> <text:span>text</text:span></text:p>", "Bold text"},
        {"<text:p>x<text:s/>y</text:p>", "x y"},
        {"<text:p>x <text:s text:c=\"2\"/>y</text:p>", "x   y"},
        {"<text:p>x  \n\t y </text:p>", "x y"},  // blanks in the text collapse, none at the ends
        {"<text:p><text:s/>lead</text:p>", " lead"},
        {"<text:p>one<text:line-break/>two<text:tab/>three</text:p>", "one\ntwo\tthree"},
        {"<text:p>one</text:p><text:p>two</text:p>", "one\ntwo"},
        {"<office:annotation><text:p>a note</text:p></office:annotation><text:p>shown</text:p>", "shown"},
        {"<text:p><text:a xlink:href=\"x\">link</text:a>ed</text:p>", "linked"},
        {"<text:p>a<text:s text:c=\"99999999999999999999\"/>b</text:p>", nullptr},  // bounded
    };
    for (const Case& c : cases) {
        const std::string sheet =
            Row({"KEY", "", "en"}) +
            Row({"k", "", std::string("<table:table-cell>") + c.cell + "</table:table-cell>"});
        const std::string text = Text(ReadContent(Content(sheet), "en"), "K");
        // The null entry stands for the case with the oversized count, which is cut to 1024 blanks
        // instead of filling memory.
        if (c.expected)
            EXPECT_EQ(text, c.expected) << c.cell;
        else
            EXPECT_EQ(text, "a" + std::string(1024, ' ') + "b");
    }
}

TEST(Spreadsheet, ConvertsTheTextToUtf16) {
    const std::string sheet = Row({"KEY", "", "en"}) + Row({"k", "", "Gr\xC3\xBC\xC3\x9F\xF0\x9F\x98\x80"});
    const cLocalisationTable table = ReadContent(Content(sheet), "en");
    // The last four bytes are one character above U+FFFF and take two UTF-16 units, so the text is
    // six units long.
    EXPECT_EQ(table.at("K"), u"Gr\u00FC\u00DF\U0001F600");
}

TEST(Spreadsheet, RefusesDocumentsWithoutASheet) {
    // Starts with an old entry, so that the first refusal has to prove that the table is emptied
    // and not just left alone.
    cLocalisationTable table{{"OLD", u"kept?"}};
    // The last case is cut after 60 characters, in the middle of the root element's name.
    const std::string cases[] = {"not xml", "<office:document-content/>", Content("").substr(0, 60)};
    for (const std::string& xml : cases) {
        EXPECT_FALSE(locReadSpreadsheetContent(xml.data(), xml.size(), "en", "", table)) << xml;
        EXPECT_TRUE(table.empty());
    }
}

// Reads the game's own table, whole archive included. Spanish gets the English text, and the
// variant puts its own text in the place of the plain one.
TEST(Spreadsheet, ReadsTheToolWrittenSpreadsheet) {
    const std::string ods = Asset("data/localization.ods");
    ASSERT_FALSE(ods.empty());
    EXPECT_EQ(Text(ReadOds(ods, "de"), "#MENU_START"), "Starten");
    EXPECT_EQ(Text(ReadOds(ods, "fr"), "#MENU_EXIT"), "Quitter");
    EXPECT_EQ(Text(ReadOds(ods, "es"), "#MENU_START"), "Start");
    EXPECT_EQ(Text(ReadOds(ods, "en", "demo"), "#MENU_START"), "Play the demo");
}

// Covers what the generated rows do not: a file with folded columns, merged cells, styled text and
// a second sheet, all read from one archive.
TEST(Spreadsheet, ReadsASpreadsheetInTheLayoutOfAnOfficeSuite) {
    const std::string ods = Fixture("calc_export.ods");
    ASSERT_FALSE(ods.empty());
    const cLocalisationTable en = ReadOds(ods, "en");
    const cLocalisationTable de = ReadOds(ods, "DE");
    const cLocalisationTable fr = ReadOds(ods, "fr");
    EXPECT_EQ(Text(de, "MENU_START"), "Starten");  // the folded header columns count
    EXPECT_EQ(Text(en, "MENU_START"), "Start");    // the variant row is not taken
    EXPECT_EQ(Text(fr, "#OK"), "OK");              // one cell repeated over three languages
    EXPECT_EQ(Text(en, "#SPACED"), "Two  spaces   and four");
    EXPECT_EQ(Text(de, "#SPACED"), "Fett und normal");
    EXPECT_EQ(Text(fr, "#SPACED"), " Espace devant");
    EXPECT_EQ(Text(en, "#TWO_LINES"), "First line\nSecond line");
    EXPECT_EQ(Text(de, "#TWO_LINES"), "Erste\nZweite");
    EXPECT_EQ(Text(en, "#MERGED"), "Same");
    EXPECT_EQ(Text(de, "#MERGED"), "");  // covered by the merged cell
    EXPECT_EQ(Text(fr, "#MERGED"), "M\xC3\xAAme");
    // German has a column, so its blank cell stays blank. The Spanish request below finds no
    // column and takes the English one.
    EXPECT_EQ(Text(de, "#ENGLISH_ONLY"), "");
    EXPECT_EQ(Text(ReadOds(ods, "es"), "#ENGLISH_ONLY"), "Only in English");
    EXPECT_EQ(Text(fr, "NOT READ"), "<none>");  // the second sheet
}

// Stored members are held uncompressed, a path of its own beside the compressed ones. A wrong
// checksum fails the whole read, and none of the text reaches the table.
TEST(Spreadsheet, ReadsStoredMembersAndNoticesAWrongChecksum) {
    const std::string stored = Fixture("stored.ods");
    EXPECT_EQ(Text(ReadOds(stored, "de"), "MENU_START"), "Starten");
    const std::string broken = Fixture("stored_bad_crc.ods");
    cLocalisationTable table;
    EXPECT_FALSE(locReadSpreadsheet(broken.data(), broken.size(), "de", "", table));
    EXPECT_TRUE(table.empty());
}

TEST(Spreadsheet, ReadsASpreadsheetWithALongArchiveComment) {
    // minizip looks for the central directory backwards from the end of the buffer, here past a
    // comment longer than one of its reads.
    std::string ods = Fixture("stored.ods");
    // The signature of the record that ends a ZIP archive. It is 22 bytes long without a comment,
    // and its last two bytes hold the comment's length.
    const size_t end = ods.rfind("PK\x05\x06");
    ASSERT_NE(end, std::string::npos);
    ASSERT_EQ(ods.size(), end + 22) << "the fixture has no comment yet";
    const uint16_t length = 5000;
    // Low byte first, as ZIP stores numbers: 5000 is 0x1388, so 0x88 and then 0x13. The length has
    // to agree with the bytes appended below.
    ods[end + 20] = static_cast<char>(length & 0xFF);
    ods[end + 21] = static_cast<char>(length >> 8);
    ods += std::string(length, '#');
    EXPECT_EQ(Text(ReadOds(ods, "de"), "MENU_START"), "Starten");
}

TEST(Spreadsheet, RefusesBuffersThatAreNoSpreadsheet) {
    const std::string ods = Fixture("calc_export.ods");
    // The first half has lost the directory at the end of the archive; the second half still has
    // its end but lacks the members at the front.
    const std::string cases[] = {"", "PK\x03\x04 not really", ods.substr(0, ods.size() / 2),
                                 ods.substr(ods.size() / 2)};
    for (const std::string& bytes : cases) {
        cLocalisationTable table;
        EXPECT_FALSE(locReadSpreadsheet(bytes.data(), bytes.size(), "en", "", table));
    }
    std::string member;
    // The same archive uncut is readable, so the failures above come from the cutting. A name that
    // is not in it gives false.
    EXPECT_FALSE(zipReadMemberFromMemory(ods.data(), ods.size(), "missing.xml", member));
    EXPECT_TRUE(zipReadMemberFromMemory(ods.data(), ods.size(), "mimetype", member));
    EXPECT_EQ(member, "application/vnd.oasis.opendocument.spreadsheet");
}

}  // namespace

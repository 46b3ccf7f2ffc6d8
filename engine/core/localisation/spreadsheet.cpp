/*
 * Turns the translation spreadsheet into the table of texts by key. The archive reader unpacks
 * content.xml and passes it to the XML reader, which picks the text column from the first row and
 * then takes one key, variant and text from each later row. A cell may stand for several columns
 * through its repeat count, so the header and the rows are both walked by column number, not by
 * cell index. The table is emptied before the first step that can fail, so it stays empty on
 * failure.
 */
#include "engine/core/localisation/spreadsheet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/localisation/memory_zip.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/bounded.h"
#include "engine/core/str/convert.h"

namespace {

// Bounds the columns one cell may cover and the blanks one text:s may stand for, so that a
// forged count neither overflows the column numbers nor makes a huge text.
constexpr uint64_t kMaxRepeat = 1u << 24;
constexpr uint64_t kMaxSpaces = 1024;

bool IsCell(const pugi::xml_node& node) {
    return std::strcmp(node.name(), "table:table-cell") == 0 ||
           std::strcmp(node.name(), "table:covered-table-cell") == 0;
}

// A decimal count attribute; absent, zero or not a number counts as 1.
uint64_t CountAttribute(const pugi::xml_node& node, const char* name, uint64_t limit) {
    // pugixml gives an empty string for an absent attribute, so the loop does not run and the
    // result is 1.
    const char* text = node.attribute(name).value();
    uint64_t value = 0;
    // Clamping at each digit keeps the product from overflowing however long the number is: "5000"
    // with limit 1024 goes 5, 50, 500, 1024. Reading stops at the first other character, so "12x"
    // gives 12.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(limit, value * 10 + static_cast<uint64_t>(*text - '0'));
    return value == 0 ? 1 : value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of one paragraph as the format defines it: runs of blanks in character data are one
// space (none at the start), while text:s, text:tab and text:line-break give exact characters.
class ParagraphText {
public:
    // Recurses into spans and links with the same state, so blanks collapse across their borders:
    // "a " followed by a span " b" gives "a b". Elements not named here are skipped together with
    // their text.
    void Append(const pugi::xml_node& node) {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                AppendCharacters(child.value());
            } else if (child.type() == pugi::node_element) {
                const char* name = child.name();
                if (std::strcmp(name, "text:s") == 0)
                    AppendExact(std::string(CountAttribute(child, "text:c", kMaxSpaces), ' '));
                else if (std::strcmp(name, "text:tab") == 0)
                    AppendExact("\t");
                else if (std::strcmp(name, "text:line-break") == 0)
                    AppendExact("\n");
                else if (std::strcmp(name, "text:span") == 0 || std::strcmp(name, "text:a") == 0)
                    Append(child);
            }
        }
    }

    // The text without a collapsed space at its end.
    std::string Take() {
        // The flag is set only right after a space was added, so the text is not empty here. Exact
        // blanks from text:s clear the flag and stay. Call this once, at the end, as it moves the
        // text out.
        if (collapsedAtEnd_) text_.pop_back();
        return std::move(text_);
    }

private:
    void AppendCharacters(const char* characters) {
        for (const char* c = characters; *c; ++c) {
            if (!IsBlank(*c)) {
                text_ += *c;
                collapsedAtEnd_ = false;
            } else if (!text_.empty() && !collapsedAtEnd_) {
                text_ += ' ';
                collapsedAtEnd_ = true;
            }
        }
    }

    void AppendExact(const std::string& characters) {
        text_ += characters;
        // An exact character does not absorb a following blank: "a", text:s, then " b" gives two
        // spaces between the letters.
        collapsedAtEnd_ = false;
    }

    std::string text_;
    // True while the last character of text_ is a space made from a run of blanks.
    bool collapsedAtEnd_ = false;
};

// A cell's text: its paragraphs joined by line ends (comments and other content left out).
std::string CellText(const pugi::xml_node& cell) {
    std::string text;
    bool first = true;
    for (const pugi::xml_node& paragraph : cell.children("text:p")) {
        // Depends on the paragraph's position, not on its text, so an empty paragraph still adds
        // its line end.
        if (!first) text += '\n';
        first = false;
        ParagraphText runs;
        runs.Append(paragraph);
        text += runs.Take();
    }
    return text;
}

bool EqualsNoCase(const std::string& left, const std::string& right) {
    return strICompare(left, right) == 0;
}

// The column whose texts the table takes, from the header row.
uint64_t LanguageColumn(const pugi::xml_node& header, const std::string& language) {
    uint64_t english = 0;
    uint64_t column = 0;
    for (const pugi::xml_node& cell : header.children()) {
        if (!IsCell(cell)) continue;
        const uint64_t count = CountAttribute(cell, "table:number-columns-repeated", kMaxRepeat);
        const std::string text = CellText(cell);
        if (EqualsNoCase(text, language)) {
            // A key column named like the language ends the search with what was found so far.
            if (column == 0) return english;
            return column;
        }
        if (EqualsNoCase(text, "en")) english = column + count - 1;
        column += count;
    }
    return english;
}

struct sRow {
    std::string key;
    std::string variant;
    std::string text;
};

// Collects the key, variant and text of one row in a single walk. A row that ends before the
// language column keeps an empty text but still has its key.
sRow ReadRow(const pugi::xml_node& row, uint64_t languageColumn) {
    sRow result;
    uint64_t column = 0;
    for (const pugi::xml_node& cell : row.children()) {
        if (!IsCell(cell)) continue;
        // The cell covers the columns from column up to, but not including, end. At column 1 with
        // a repeat count of 3, end is 4, so the cell gives the variant and also the text when the
        // language column is 1, 2 or 3.
        const uint64_t end = column + CountAttribute(cell, "table:number-columns-repeated", kMaxRepeat);
        const bool hasKey = column == 0;
        const bool hasVariant = column <= 1 && end > 1;
        // No lower bound is needed: the walk stops at the first cell that reaches the language
        // column, so earlier cells all ended at or before it.
        const bool hasText = languageColumn < end;
        // The text is built only for cells that are used; one cell may fill several fields.
        if (hasKey || hasVariant || hasText) {
            const std::string text = CellText(cell);
            if (hasKey) result.key = locUpperKey(text);
            if (hasVariant) result.variant = text;
            if (hasText) {
                result.text = text;
                break;
            }
        }
        column = end;
    }
    return result;
}

std::u16string ToUtf16(const std::string& text) {
    char16_t* wide = nullptr;
    // The conversion hands over a buffer that must be released with memFree, so the text is copied
    // out first.
    strToWideN(&wide, text.data(), text.size());
    std::u16string result(wide);
    memFree(wide);
    return result;
}

}  // namespace

// Works on bytes without the locale, so multi-byte UTF-8 characters pass through unchanged. Table
// keys are stored in this form, and a lookup must raise its key the same way to match.
std::string locUpperKey(const std::string& key) {
    std::string upper = key;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool locReadSpreadsheetContent(const char* xml, size_t size, const std::string& language,
                               const std::string& variant, cLocalisationTable& table) {
    table.clear();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml, size, pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        logPrintf("Localisation: content.xml does not parse: %s at %ld", parsed.description(),
                  static_cast<long>(parsed.offset));
        return false;
    }
    // A missing element gives a null node, whose children are null too, so one check at the end
    // covers the whole path.
    const pugi::xml_node sheet = document.child("office:document-content")
                                     .child("office:body")
                                     .child("office:spreadsheet")
                                     .child("table:table");
    if (!sheet) {
        logPrintf("Localisation: the spreadsheet has no sheet");
        return false;
    }
    // A sheet without rows gives a null node here; the loop below then does nothing and the result
    // is an empty table and true.
    const pugi::xml_node header = sheet.child("table:table-row");
    const uint64_t languageColumn = LanguageColumn(header, language);
    for (pugi::xml_node row = header.next_sibling("table:table-row"); row;
         row = row.next_sibling("table:table-row")) {
        sRow entry = ReadRow(row, languageColumn);
        if (entry.key.empty()) continue;
        if (!entry.variant.empty() && !EqualsNoCase(entry.variant, variant)) continue;
        // emplace leaves an existing entry alone, so a row for a specific variant takes effect
        // only when it stands above the general row of the same key.
        table.emplace(std::move(entry.key), ToUtf16(entry.text));
    }
    return true;
}

bool locReadSpreadsheet(const void* data, size_t size, const std::string& language,
                        const std::string& variant, cLocalisationTable& table) {
    // Needed here as well, because a failed unpacking returns before the content reader empties
    // the table.
    table.clear();
    std::string content;
    if (!zipReadMemberFromMemory(data, size, "content.xml", content)) return false;
    return locReadSpreadsheetContent(content.data(), content.size(), language, variant, table);
}

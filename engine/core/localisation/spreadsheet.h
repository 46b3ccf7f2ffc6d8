#pragma once
// The translation spreadsheet (an OpenDocument spreadsheet): column 0 holds the keys, column 1
// the variant, and the first row names each further column's language code.
#include <cstddef>
#include <string>
#include <unordered_map>

// Texts by upper-cased key.
using cLocalisationTable = std::unordered_map<std::string, std::u16string>;

// Reads the first sheet of an .ods file held in memory into the table (emptied first). The text
// column is the first column from 1 on whose header names `language` (ignoring ASCII case),
// else the last one named "en", else 0 (the key column itself). A row counts when its key is not
// empty and its variant is empty or equals `variant`; the first counting row of a key wins.
// False, with a log line, when the buffer is no spreadsheet.
bool locReadSpreadsheet(const void* data, size_t size, const std::string& language,
                        const std::string& variant, cLocalisationTable& table);
// The same from the text of the spreadsheet's content.xml.
bool locReadSpreadsheetContent(const char* xml, size_t size, const std::string& language,
                               const std::string& variant, cLocalisationTable& table);

// ASCII "a"-"z" raised to upper case, every other byte unchanged.
std::string locUpperKey(const std::string& key);

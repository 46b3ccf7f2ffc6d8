// The translation spreadsheet reader on arbitrary bytes: once as an .ods file (zip, then XML)
// and once as its content.xml, so that the XML walk is reached without a valid zip around it.
#include <cstddef>
#include <cstdint>

#include "engine/core/localisation/spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cLocalisationTable table;
    locReadSpreadsheet(data, size, "de", "", table);
    locReadSpreadsheetContent(reinterpret_cast<const char*>(data), size, "de", "demo", table);
    return 0;
}

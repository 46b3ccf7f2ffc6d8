// The bitmap-font table reader on arbitrary, unterminated bytes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/media/font/font_fh_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy: any read past the end is caught by the address sanitizer.
    auto bytes = std::make_unique<char[]>(size ? size : 1);
    if (size) std::memcpy(bytes.get(), data, size);
    sFontFHTable table;
    if (!ParseFontFH(bytes.get(), size, table)) return 0;
    if (table.positions.size() != table.metrics.size() || table.metrics.size() > kFontFHCodes)
        __builtin_trap();
    FontFHStateRows(table.stripWidth, table.glyphHeight, table.largestY);
    return 0;
}

#pragma once
// The bitmap font's text table (".fh"): glyph positions over one font image.
//
// A header "strip-width glyph-height [line-spacing]" and the glyph line count, then one line
// per glyph: "code x y width" or "code x y left width right". Numbers are read in the "C" form
// whatever the locale; reading never passes the end of the bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

struct sFontFHPosition {
    uint16_t x = 0, y = 0;
};

struct sFontFHMetrics {
    uint16_t width = 0;
    float left = 0.0f;
    float right = 0.0f;
};

struct sFontFHTable {
    int stripWidth = 0;  // the width of one row of glyphs in the image
    int glyphHeight = 0;
    int lineSpacingOverride = -1;  // -1: none
    int lineCount = 0;
    int largestY = 0;  // of any glyph line
    // One entry per code, up to max(largest code, line count) + 1 entries (at most 65,536).
    std::vector<sFontFHPosition> positions;
    std::vector<sFontFHMetrics> metrics;
};

constexpr int kFontFHCodes = 0x10000;

// False for empty bytes. Glyph lines with a code, a position or a width that the tables cannot
// hold are skipped; a glyph reaching past the strip width is cleared.
bool ParseFontFH(const char* data, size_t size, sFontFHTable& out);

// The number of state rows of a font image of that frame height: rounded, at least 1.
int FontFHStateRows(int frameHeight, int glyphHeight, int largestY);

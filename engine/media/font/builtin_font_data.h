#pragma once
// The built-in debug font's glyph widths and its page, an XPM text (tools/make_builtin_font.py
// writes builtin_font_data.cpp). Codes 32 to 82 lie in the row at y 0, codes 83 to 126 in the
// row at y 25, each row packed from x 0.
#include <cstdint>

constexpr int kBuiltInFontFirstCode = 32;
constexpr int kBuiltInFontLastCode = 126;
constexpr int kBuiltInFontSecondRowCode = 83;
constexpr int kBuiltInFontGlyphCount = kBuiltInFontLastCode - kBuiltInFontFirstCode + 1;
constexpr int kBuiltInFontGlyphHeight = 25;
constexpr int kBuiltInFontPageWidth = 512;
constexpr int kBuiltInFontPageHeight = 64;
// The header line, two colour lines and one line per pixel row.
constexpr int kBuiltInFontXpmLineCount = 3 + kBuiltInFontPageHeight;

// Widths of the codes 32 to 126, in order.
extern const uint8_t kBuiltInFontWidths[kBuiltInFontGlyphCount];
// "512 64 2 1", "  c #FFFFFF" (a blank is white), ". c None" ('.' is transparent), then the rows.
extern const char* const kBuiltInFontXpm[kBuiltInFontXpmLineCount];

#pragma once
// The XML font format (".fxml"): a glyph table over any number of texture pages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/font/font_glyph.h"

struct sFontPageInfo {
    std::string name;  // relative to the font's folder
    int width = 0;
    int height = 0;
};

struct sFontNGDescription {
    std::string name;
    int number = 0;  // number of symbols: kept, not used
    int biggest = 0;
    bool states = false;  // every page has selected, disabled and pressed variants
    int16_t lineSpacing = 0;
    float spacing = 0.0f;
    std::vector<sFontPageInfo> pages;
    // Indexed by code, biggest + 1 entries; entries no symbol names stay zero.
    std::vector<sFontGlyph> glyphs;
};

enum class eFontNGParse {
    Ok,
    NotXml,  // the bytes are not well-formed XML
    NoFont,  // no top-level element "font", or a glyph table the codes cannot index
};

// Reads a font from its bytes. Symbols whose code lies outside 0..biggest or whose page is not
// one of the font's pages (nor -1) are skipped; a log line naming the path counts them.
eFontNGParse ParseFontNG(const void* data, size_t size, const std::string& path, sFontNGDescription& out);

// The largest glyph table a font may ask for: codes are UTF-16 code units.
constexpr int kFontMaxCode = 0xFFFF;

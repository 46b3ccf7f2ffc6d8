// The XML font reader on arbitrary bytes: every glyph it keeps points at a page the font has.
#include <cstdint>

#include "engine/media/font/font_ng_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sFontNGDescription font;
    if (ParseFontNG(data, size, "fuzz.fxml", font) != eFontNGParse::Ok) return 0;
    if (font.glyphs.size() != static_cast<size_t>(font.biggest) + 1) __builtin_trap();
    for (const sFontGlyph& glyph : font.glyphs) {
        // Entries no symbol named stay zero and are never drawn.
        if (glyph.left == 0 && glyph.width == 0 && glyph.right == 0) continue;
        if (glyph.page < -1 || glyph.page >= static_cast<int>(font.pages.size())) __builtin_trap();
    }
    return 0;
}

/*
 * Measures text by adding up the advances of the glyphs that the concrete font's GetGlyph
 * supplies. Soft hyphens are passed over and add no width.
 */
#include "engine/media/font/graph_font.h"

#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"

namespace {

float Advance(const sFontGlyph& glyph, float spacing) {
    // A width of 10 with left 1, right 2 and spacing 3 advances by 10.
    return static_cast<float>(glyph.width) + glyph.left + glyph.right - spacing;
}

}  // namespace

float CGraphFontBase::GetTextWidthW(const char16_t* text, int limit) const {
    if (text == nullptr) return 0.0f;
    float width = 0.0f;
    for (int i = 0; i < limit && text[i] != 0; ++i) {
        if (text[i] == kSoftHyphen) continue;
        sFontGlyph glyph;
        GetGlyph(text[i], glyph);
        width += Advance(glyph, spacing_);
        if (i > 0) width += extraSpacing_;
    }
    return width;
}

float CGraphFontBase::GetTextWidth(const char* text, int limit) const {
    char16_t* wide = nullptr;
    if (text == nullptr || !strToWide(&wide, text)) return 0.0f;
    const float width = GetTextWidthW(wide, limit);
    memFree(wide);
    return width;
}

int CGraphFontBase::GetCharIndexAt(const char16_t* text, float x) const {
    if (text == nullptr) return 0;
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; text[i] != 0; ++i) {
        if (text[i] == kSoftHyphen) continue;
        sFontGlyph glyph;
        GetGlyph(text[i], glyph);
        sum += Advance(glyph, spacing_) + (i > 0 ? extraSpacing_ : 0.0f);
        // A glyph counts only if it ends before x: with advances of 10, x = 25 answers 2 and x =
        // 20 answers 1.
        if (sum >= x) break;
        ++count;
    }
    return count;
}

/*
 * Loads, shares, measures and draws fonts through the common CGraphFont handle. Loading asks the
 * font manager for the key first, then resolves aliases, and builds an XML or a bitmap font
 * depending on the file found. Drawing converts narrow text to UTF-16 and picks a routine by the
 * font's concrete class. Both routines place a pen from the alignment and the measured width, then
 * step it glyph by glyph with the same advance that measuring uses.
 */
#include "engine/media/font/text.h"

#include <cmath>

#include "engine/core/fs/file_manager.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"
#include "engine/media/font/font_fh.h"
#include "engine/media/font/font_manager.h"
#include "engine/media/font/font_ng.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/resource/res_manager.h"

namespace {

constexpr uint32_t kMissingGlyphColour = 0xFFFF0000;

// Rounds a logical coordinate to a whole step of the content scale: at scale 2, 10.3 becomes 20.6,
// then 21, then 10.5.
float Snap(float value, float contentScale) {
    return std::nearbyint(value * contentScale) / contentScale;
}

// Draws from the page sprites of an XML font, where each state may have its own page image. The
// whole text is treated as one line.
void DrawNG(const sDrawState& drawState, cFontNG& font, int x, int y, float xScale, float yScale,
            const char16_t* text, uint32_t colour, int state, int horizontalAlign, int verticalAlign) {
    float penX = static_cast<float>(x), penY = static_cast<float>(y);
    // State 3 moves the text one unit down, whatever the scale.
    if (state == 3) penY += 1;
    // Measured without scale, so the alignment multiplies by xScale: a width of 100 at scale 2,
    // centred, moves the pen 100 to the left.
    const float width = font.GetTextWidthW(text, kTextWholeLimit);
    if (horizontalAlign == 0)
        penX -= width * xScale / 2;
    else if (horizontalAlign > 0)
        penX -= width * xScale;
    const int lineHeight = static_cast<int>(std::lround(font.GetLineSpacing() * yScale));
    if (verticalAlign == 0)
        penY -= lineHeight / 2;
    else if (verticalAlign > 0)
        penY -= lineHeight;
    // Each advance is reduced by the spacing, and half of it is taken off here ahead of the first
    // glyph. A spacing of 4 at scale 1 starts the pen 2 units further left and up.
    penX -= font.GetSpacing() * xScale / 2;
    penY -= font.GetSpacing() * yScale / 2;
    const float c = grGetContentScale();
    for (const char16_t* p = text; *p; ++p) {
        if (*p == kSoftHyphen) continue;
        sFontGlyph glyph;
        font.GetGlyph(*p, glyph);
        const float w = glyph.width * xScale, l = glyph.left * xScale, r = glyph.right * xScale;
        // A glyph without a page gets a filled box as wide as the glyph. When PageFor answers null
        // nothing is drawn, but the pen still moves on, so the later glyphs keep their places.
        if (glyph.page < 0) {
            grFillRect(static_cast<int>(penX + l), static_cast<int>(penY), static_cast<int>(penX + l + w - 1),
                       static_cast<int>(penY + font.GetLineSpacing()), kMissingGlyphColour);
        } else if (CSprite* page = font.PageFor(glyph.page, state)) {
            grDrawSpriteRectF(drawState, Snap(penX + l, c), Snap(penY - glyph.yOffset * yScale, c), w,
                              glyph.height * yScale, page, static_cast<float>(glyph.x),
                              static_cast<float>(glyph.y), static_cast<float>(glyph.width),
                              static_cast<float>(glyph.height), colour, 0);
        }
        // Must stay in step with Advance and the extra spacing in GetTextWidthW, or centred and
        // right-aligned text would be misplaced.
        penX += w + l + r + (font.GetExtraSpacing() - font.GetSpacing()) * xScale;
    }
}

// The image row of a state for a font image of that many rows.
int StateRow(int rows, int state) {
    if (rows <= 1) return 0;
    // With two rows, states 2 and 3 share the second and the others use the first.
    if (rows == 2) return state == 2 || state == 3 ? 1 : 0;
    // With three rows, states 0 and 1 share row 0, state 2 takes row 1 and state 3 takes row 2.
    if (rows == 3) return state <= 0 ? 0 : state - 1;
    return state & 3;
}

// Draws from the single sprite of a bitmap font, whose states are rows of the same image rather
// than separate pages. Without a sprite nothing is drawn.
void DrawFH(const sDrawState& drawState, cWrappedFontFH& font, int x, int y, float xScale, float yScale,
            const char16_t* text, uint32_t colour, int state, int horizontalAlign, int verticalAlign) {
    cFontFH* sprite = font.GetSprite();
    if (!sprite) return;
    float penX = static_cast<float>(x);
    int penY = y;
    if ((state & 3) == 3) penY += 1;
    const float width = font.GetTextWidthW(text, kTextWholeLimit);
    if (horizontalAlign == 0)
        penX -= width * xScale / 2;
    else if (horizontalAlign > 0)
        penX -= width * xScale;
    // The alignment uses the height of a glyph row in the sprite, where DrawNG uses the font's
    // line spacing.
    const int lineHeight = static_cast<int>(std::lround(sprite->glyphHeight * yScale));
    if (verticalAlign == 0)
        penY -= lineHeight / 2;
    else if (verticalAlign > 0)
        penY -= lineHeight;
    sprite->EnsureLoaded();
    const int row = StateRow(static_cast<int>(sprite->period), state);
    const float c = grGetContentScale();
    for (const char16_t* p = text; *p; ++p) {
        if (*p == kSoftHyphen) continue;
        sFontGlyph glyph;
        font.GetGlyph(*p, glyph);
        const float w = glyph.width * xScale, l = glyph.left * xScale, r = glyph.right * xScale;
        if (glyph.page < 0) {
            grFillRect(static_cast<int>(penX + l), penY, static_cast<int>(penX + l + w - 1),
                       penY + font.GetLineSpacing(), kMissingGlyphColour);
        } else if (glyph.width > 0) {
            // The state's row moves only the source rectangle: with a glyphHeight of 20, row 2
            // reads 40 pixels below the glyph's own y.
            grDrawSpriteRectF(drawState, Snap(penX + l, c), Snap(static_cast<float>(penY), c), w,
                              glyph.height * yScale, sprite, static_cast<float>(glyph.x),
                              static_cast<float>(glyph.y + row * sprite->glyphHeight),
                              static_cast<float>(glyph.width), static_cast<float>(glyph.height), colour, 0);
        }
        penX += w + l + r + (font.GetExtraSpacing() - font.GetSpacing()) * xScale;
    }
}

}  // namespace

CGraphFont* grLoadFont(const std::string& name, const std::string& imageName, const std::string& key) {
    if (name.empty()) return nullptr;
    // The name doubles as the key when no key is given. The lookup, the alias search and the
    // registration must use the same key, or a second load would not find the first font.
    const std::string fontKey = key.empty() ? name : key;
    cFontManager* manager = cFontManager::GetInstance();
    // A font already registered gains a reference for this caller, while a new one starts with a
    // count of 1. Either way the caller has one reference to give back through grReleaseFont.
    if (CGraphFont* found = manager->Find(fontKey)) return grAddRefFont(found);
    int loadParameter = -1;
    std::string path = name, alphaName = imageName;
    if (const sFontDesc* alias = cResManagerImpl::GetInstance()->FindFont(fontKey)) {
        // An alias names the whole font: its file, its quality and no separate mask.
        loadParameter = alias->quality;
        path = alias->path;
        alphaName.clear();
    }
    int isXml = 0;
    const std::string found = cFileManagerImpl::GetInstance()->FindFont(path.c_str(), &isXml);
    // FindFont's answer serves only to tell that a file exists and is XML; the loader is given the
    // path itself. Anything else, a missing file included, goes on to the bitmap font.
    if (!found.empty() && isXml) return manager->LoadFontNG(fontKey, path, loadParameter);
    QZEngine::Font::CFontFHSpriteFactory factory;
    CSprite* sprite = grLoadSpriteWithFactory(path, alphaName, loadParameter, factory);
    auto* font = new cWrappedFontFH(sprite);
    manager->Add(fontKey, font);
    return font;
}

CGraphFont* grAddRefFont(CGraphFont* font) {
    if (font) font->AddReference();
    return font;
}

void grReleaseFont(CGraphFont* font) {
    cFontManager::GetInstance()->ReleaseFont(font);
}

// Adds no reference of its own, unlike grLoadFont, so the result is not the caller's to release.
CGraphFont* grFindFont(const char* name) {
    if (name == nullptr || *name == 0) return nullptr;
    return cFontManager::GetInstance()->Find(name);
}

// The cast drops the fraction, so a width of 12.9 answers 12. Without a font the answer is 0.
int grGetTextWidth(CGraphFont* font, const char* text, int limit) {
    return font ? static_cast<int>(font->GetTextWidth(text, limit)) : 0;
}

int grGetTextWidthW(CGraphFont* font, const char16_t* text, int limit) {
    return font ? static_cast<int>(font->GetTextWidthW(text, limit)) : 0;
}

int grGetFontHeight(CGraphFont* font) {
    return font ? font->GetLineSpacing() : 0;
}

void grDrawText(const sDrawState& drawState, CGraphFont* font, int x, int y, float xScale, float yScale,
                const char* text, uint32_t colour, int state, int horizontalAlign, int verticalAlign) {
    char16_t* wide = nullptr;
    if (font == nullptr || text == nullptr || !strToWide(&wide, text) || wide == nullptr) return;
    grDrawTextW(drawState, font, x, y, xScale, yScale, wide, colour, state, horizontalAlign, verticalAlign);
    // The drawing reads the converted text in place, so the buffer is freed only after it returns.
    memFree(wide);
}

void grDrawTextW(const sDrawState& drawState, CGraphFont* font, int x, int y, float xScale, float yScale,
                 const char16_t* text, uint32_t colour, int state, int horizontalAlign, int verticalAlign) {
    // Drawing needs an open frame; outside one the call does nothing. A zero scale would give
    // glyphs no area and is dropped too.
    if (!grState().FrameOpen() || font == nullptr || text == nullptr || xScale == 0 || yScale == 0) return;
    // The built-in font derives from cFontNG and so takes this branch. A font of neither class
    // draws nothing.
    if (auto* ng = dynamic_cast<cFontNG*>(font)) {
        DrawNG(drawState, *ng, x, y, xScale, yScale, text, colour, state, horizontalAlign, verticalAlign);
    } else if (auto* fh = dynamic_cast<cWrappedFontFH*>(font)) {
        DrawFH(drawState, *fh, x, y, xScale, yScale, text, colour, state, horizontalAlign, verticalAlign);
    }
}

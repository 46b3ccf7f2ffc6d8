#pragma once
// The bitmap font: one font image (a sprite whose state rows lie stacked) with a ".fh" text
// table of glyph positions beside it.
#include <vector>

#include "engine/media/font/font_fh_description.h"
#include "engine/media/font/graph_font.h"
#include "engine/media/sprite/sprite.h"

class cFontFH : public CBaseSprite {
public:
    cFontFH() { flags |= kBitmapFontSprite; }
    // The image, then the glyph table.
    void Load(int loadParameter) override;
    void LoadGlyphs();

    int lineSpacingOverride = -1;
    int tableSize = 0;
    int glyphLineCount = 0;
    int16_t missingAdvance = 0;
    int16_t glyphHeight = 0;
    std::vector<sFontFHPosition> positions;
    std::vector<sFontFHMetrics> metrics;
};

class cWrappedFontFH : public CGraphFontBase {
public:
    // Takes over one reference of the sprite; a sprite that is no bitmap-font sprite is released.
    explicit cWrappedFontFH(CSprite* sprite);
    ~cWrappedFontFH() override;

    void Release() override;
    void GetGlyph(int code, sFontGlyph& out) const override;
    void SetGlyphLeft(int code, float left) override;
    void SetGlyphWidth(int code, uint16_t width) override;
    void SetGlyphRight(int code, float right) override;
    void SetGlyphX(int code, int x) override;
    void SetGlyphY(int code, int y) override;
    int16_t GetLineSpacing() const override;
    bool IsNG() const override { return false; }

    // The font image, or null when there is none or the renderer's final shutdown deleted it.
    cFontFH* GetSprite() const;

private:
    // The metrics entry of a code in the table, or null.
    sFontFHMetrics* Metrics(int code) const;

    cFontFH* sprite_ = nullptr;
    int generation_ = 0;  // of the sprite table that holds the sprite
};

namespace QZEngine::Font {

class CFontFHSpriteFactory : public QZEngine::Sprite::CBaseSpriteFactory {
public:
    CBaseSprite* NewSprite() override { return new cFontFH(); }
};

}  // namespace QZEngine::Font

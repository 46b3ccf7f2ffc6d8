/*
 * Loads a font image with its glyph table and answers glyph queries from that table. The image
 * comes first, because its frame height is needed to count the state rows. The wrapper holds one
 * reference of the sprite and reaches it through GetSprite, which yields null once the sprite
 * table has been replaced. The setters write straight into the sprite's tables, so the next
 * GetGlyph sees the change.
 */
#include "engine/media/font/font_fh.h"

#include <cmath>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/path.h"
#include "engine/media/font/font_manager.h"
#include "engine/platform/system/native_path.h"

void cFontFH::Load(int loadParameter) {
    const bool wasLoaded = loaded;
    CBaseSprite::Load(loadParameter);
    // Only the step from unloaded to loaded reads the table, so a repeated Load keeps glyphs
    // changed by the setters.
    if (loaded && !wasLoaded) LoadGlyphs();
}

void cFontFH::LoadGlyphs() {
    const std::string file = pathReplaceExtension(name, "fh");
    void* buffer = nullptr;
    const size_t size = fileLoad(file.c_str(), &buffer);
    sFontFHTable table;
    const bool parsed = size > 0 && ParseFontFH(static_cast<const char*>(buffer), size, table);
    memFree(buffer);
    // Cleared before the result is looked at: after a failed read the table size is 0 and every
    // code counts as missing.
    positions.clear();
    metrics.clear();
    tableSize = 0;
    if (!parsed) {
        appMessageBox("Missing font", ("Missing font file " + platform::NativePath(file)).c_str(),
                      "Continue");
        return;
    }
    lineSpacingOverride = table.lineSpacingOverride;
    glyphLineCount = table.lineCount;
    glyphHeight = static_cast<int16_t>(table.glyphHeight);
    positions = std::move(table.positions);
    metrics = std::move(table.metrics);
    tableSize = static_cast<int>(positions.size());
    // A row is as high as the glyph height plus the largest y. A frame height of 256, a glyph
    // height of 30 and a largest y of 34 give 256 / 64 = 4 rows.
    const int rows = FontFHStateRows(frameHeight, table.glyphHeight, table.largestY);
    // No animator and one frame; the period carries the number of state rows to the bitmap
    // font renderer.
    SetAnimation("", rows, 1);
    missingAdvance = static_cast<int16_t>(glyphHeight / 2);
}

cWrappedFontFH::cWrappedFontFH(CSprite* sprite) {
    references_ = 1;
    sprite_ = dynamic_cast<cFontFH*>(sprite);
    generation_ = grGetSpriteTableGeneration();
    // With sprite_ null the destructor could no longer find this reference, so it is given back
    // here.
    if (sprite_ == nullptr) grReleaseSprite(sprite);
}

cWrappedFontFH::~cWrappedFontFH() {
    grReleaseSprite(GetSprite());
}

// A sprite of an older table is already deleted, so its pointer must not be followed or released.
cFontFH* cWrappedFontFH::GetSprite() const {
    return generation_ == grGetSpriteTableGeneration() ? sprite_ : nullptr;
}

void cWrappedFontFH::Release() {
    cFontManager::GetInstance()->Unregister(this);
    delete this;
}

sFontFHMetrics* cWrappedFontFH::Metrics(int code) const {
    cFontFH* sprite = GetSprite();
    // Both tables have the same size, so a non-null result also allows indexing positions with
    // this code.
    if (!sprite || code < 0 || code >= sprite->tableSize) return nullptr;
    return &sprite->metrics[static_cast<size_t>(code)];
}

void cWrappedFontFH::GetGlyph(int code, sFontGlyph& out) const {
    // A glyph of no width is still present when its bearings advance the text: left 0 and right 5
    // is a usable blank, left 2 and right -2 is empty.
    const auto empty = [&](int c) {
        const sFontFHMetrics* m = Metrics(c);
        return !m || (m->width == 0 && std::fabs(m->left + m->right) < 0.1f);
    };
    out = sFontGlyph{};
    cFontFH* sprite = GetSprite();
    if (!sprite) return;  // no image: every character is the default glyph
    // '?' is code 63, so only a table of at least 64 entries holds it.
    if (empty(code) && sprite->tableSize >= 64) code = '?';
    // Tested again because '?' may be empty too; the glyph then keeps page -1.
    if (empty(code)) {
        out.width = sprite->missingAdvance;
        out.height = sprite->glyphHeight;
        out.right = spacing_;
        return;
    }
    const sFontFHMetrics& m = *Metrics(code);
    const sFontFHPosition& p = sprite->positions[static_cast<size_t>(code)];
    out = sFontGlyph{m.width, sprite->glyphHeight, m.left, m.right, p.x, p.y, 0, 0};
}

void cWrappedFontFH::SetGlyphLeft(int code, float left) {
    if (sFontFHMetrics* m = Metrics(code)) m->left = left;
}
void cWrappedFontFH::SetGlyphWidth(int code, uint16_t width) {
    if (sFontFHMetrics* m = Metrics(code)) m->width = width;
}
void cWrappedFontFH::SetGlyphRight(int code, float right) {
    if (sFontFHMetrics* m = Metrics(code)) m->right = right;
}
void cWrappedFontFH::SetGlyphX(int code, int x) {
    if (Metrics(code)) GetSprite()->positions[static_cast<size_t>(code)].x = static_cast<uint16_t>(x);
}
void cWrappedFontFH::SetGlyphY(int code, int y) {
    if (Metrics(code)) GetSprite()->positions[static_cast<size_t>(code)].y = static_cast<uint16_t>(y);
}

int16_t cWrappedFontFH::GetLineSpacing() const {
    const cFontFH* sprite = GetSprite();
    if (!sprite) return 0;
    // The parser leaves -1 when the header names no spacing; 0 falls back to the glyph height as
    // well.
    return sprite->lineSpacingOverride > 0 ? static_cast<int16_t>(sprite->lineSpacingOverride)
                                           : sprite->glyphHeight;
}

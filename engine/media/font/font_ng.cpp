/*
 * Loads a font description with its page images and hands out glyphs by character code and page
 * sprites by state. Load fills the members and fetches page 0; PageFor fetches a page again when
 * the sprite table has changed, and the state images when they are first asked for. Glyph lookups
 * index the glyph table directly by code, with the largest code as the bound. The built-in font
 * fills the same members from compiled-in data and then shares these lookups.
 */
#include "engine/media/font/font_ng.h"

#include <set>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/path.h"
#include "engine/media/font/builtin_font_data.h"
#include "engine/media/font/font_manager.h"
#include "engine/media/font/font_ng_description.h"
#include "engine/media/sprite/sprite.h"

namespace {

// A blank with a width or a bearing is not empty, so a space keeps its advance.
bool IsEmpty(const sFontGlyph& glyph) {
    return glyph.left == 0 && glyph.width == 0 && glyph.right == 0;
}

// Once per text: every text actor asks again for a font that failed, and one box is enough.
void ShowError(const std::string& text) {
    static std::set<std::string> shown;
    if (shown.insert(text).second) appShowMessageBox(text.c_str(), "Error", 0);
}

}  // namespace

cFontNG::cFontNG(const std::string& path, int loadParameter)
    : path_(path), pageLoadParameter_(static_cast<int8_t>(loadParameter)) {
    // The creator holds the first reference. The constructor cannot return a failure, so callers
    // check IsLoaded afterwards.
    references_ = 1;
    Load(loadParameter);
}

void cFontNG::Release() {
    cFontManager::GetInstance()->Unregister(this);
    delete this;
}

void cFontNG::Load(int loadParameter) {
    pageLoadParameter_ = static_cast<int8_t>(loadParameter);
    const std::string path = pathReplaceExtension(pathToBackslashes(path_), "fxml");
    void* buffer = nullptr;
    const size_t size = cFileManagerImpl::GetInstance()->LoadFile(path.c_str(), &buffer);
    if (size == 0) {
        memFree(buffer);
        ShowError("CANNOT FIND FONT: " + path);
        return;
    }
    sFontNGDescription description;
    const eFontNGParse result = ParseFontNG(buffer, size, path, description);
    memFree(buffer);
    // Both failures return before the glyphs and pages are touched, so whatever was loaded earlier
    // stays in place.
    if (result == eFontNGParse::NotXml) return ShowError("CANNOT PARSE FXML FONT FILE: " + path);
    if (result != eFontNGParse::Ok) return ShowError("FONT LOADING ERROR: " + path);
    name_ = description.name;
    number_ = description.number;
    biggest_ = description.biggest;
    states_ = description.states;
    lineSpacing_ = description.lineSpacing;
    spacing_ = description.spacing;
    glyphs_ = std::move(description.glyphs);
    pages_.clear();
    for (const sFontPageInfo& info : description.pages)
        pages_.push_back({info.name, info.width, info.height});
    LoadPage(0);
    // Speaks for the description only: a page image that did not load leaves the font loaded.
    loaded_ = true;
}

void cFontNG::LoadPage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return;
    sFontPage& page = pages_[static_cast<size_t>(index)];
    // Cleared so that PageFor loads the state images again for the new table instead of using
    // pointers into the old one.
    page.selected = page.disabled = page.pressed = nullptr;
    // Stored before the name is checked, so a refused page counts as current and is not tried and
    // logged again at every PageFor.
    page.generation = grGetSpriteTableGeneration();
    if (const char* escape = pathEscapeOf(page.name)) {
        logPrintf("Font %s: the page \"%s\" has %s; refused", path_.c_str(), page.name.c_str(), escape);
        page.normal = nullptr;
        return;
    }
    page.normal = grLoadSpriteEx(pathJoin(pathGetDir(path_), page.name, '\\'), "", pageLoadParameter_);
}

void cFontNG::LoadStatePages(int index) {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return;
    sFontPage& page = pages_[static_cast<size_t>(index)];
    // Silent, because LoadPage has already logged the refusal.
    if (pathEscapeOf(page.name)) return;
    // The state images are looked for in the font file's directory, like the page itself.
    const std::string stem = pathJoin(pathGetDir(path_), pathGetBaseName(page.name), '\\');
    page.selected = grLoadSpriteEx(stem + "_selected.png", "", pageLoadParameter_);
    page.disabled = grLoadSpriteEx(stem + "_disabled.png", "", pageLoadParameter_);
    page.pressed = grLoadSpriteEx(stem + "_pressed.png", "", pageLoadParameter_);
}

CSprite* cFontNG::PageFor(int index, int state) {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
    sFontPage& page = pages_[static_cast<size_t>(index)];
    // The renderer's final shutdown deletes every sprite: pages of an older table are gone.
    if (page.generation != grGetSpriteTableGeneration()) LoadPage(index);
    // State 1 is the normal look; a font without states uses the normal page for every state.
    if (!states_ || state == 1) return page.normal;
    if (!page.selected || !page.disabled || !page.pressed) LoadStatePages(index);
    switch (state) {
        case 0:
            return page.disabled;
        case 2:
            return page.selected;
        case 3:
            return page.pressed;
        default:
            return nullptr;
    }
}

void cFontNG::GetGlyph(int code, sFontGlyph& out) const {
    // The range tests stand before the table access and guard it. Control codes below 32 become
    // '?' even if the table has entries for them.
    if (code < 32 || code > biggest_ || IsEmpty(glyphs_[static_cast<size_t>(code)])) code = '?';
    // '?' needs the same tests: in a font whose largest code is 57, code 63 lies past the table
    // and the default glyph below is used.
    if (code <= biggest_ && !IsEmpty(glyphs_[static_cast<size_t>(code)])) {
        out = glyphs_[static_cast<size_t>(code)];
        return;
    }
    // Page stays -1, so there is no image; the font's spacing still separates it from the next
    // character.
    out = sFontGlyph{};
    out.right = spacing_;
}

sFontGlyph* cFontNG::Entry(int code) {
    // Unlike GetGlyph, this accepts codes below 32 and has no '?' fallback, so a setter never
    // changes another character's glyph.
    return code >= 0 && code <= biggest_ ? &glyphs_[static_cast<size_t>(code)] : nullptr;
}

void cFontNG::SetGlyphLeft(int code, float left) {
    // The fraction is cut towards zero: 1.7 becomes 1 and -1.7 becomes -1.
    if (sFontGlyph* glyph = Entry(code)) glyph->left = static_cast<float>(static_cast<int>(left));
}
void cFontNG::SetGlyphWidth(int code, uint16_t width) {
    if (sFontGlyph* glyph = Entry(code)) glyph->width = width;
}
void cFontNG::SetGlyphRight(int code, float right) {
    if (sFontGlyph* glyph = Entry(code)) glyph->right = static_cast<float>(static_cast<int>(right));
}
void cFontNG::SetGlyphX(int code, int x) {
    if (sFontGlyph* glyph = Entry(code)) glyph->x = x;
}
void cFontNG::SetGlyphY(int code, int y) {
    if (sFontGlyph* glyph = Entry(code)) glyph->y = y;
}

CBuiltInFont::CBuiltInFont() {
    references_ = 1;
    name_ = "qzengine";
    lineSpacing_ = 20;
    number_ = kBuiltInFontGlyphCount;
    biggest_ = kBuiltInFontLastCode;
    spacing_ = 1.0f;
    pageLoadParameter_ = -1;
    // Indexed by the code itself, so entries 0 to 31 exist but stay all zero and count as empty.
    glyphs_.assign(kBuiltInFontLastCode + 1, sFontGlyph{0, 0, 0.0f, 0.0f, 0, 0, 0, 0});
    int x = 0;
    for (int code = kBuiltInFontFirstCode; code <= kBuiltInFontLastCode; ++code) {
        // Code 83 opens the second row, so x starts over while y moves to 25.
        if (code == kBuiltInFontSecondRowCode) x = 0;
        sFontGlyph& glyph = glyphs_[static_cast<size_t>(code)];
        // The width table begins at code 32: 'A', code 65, reads entry 33.
        glyph.width = kBuiltInFontWidths[code - kBuiltInFontFirstCode];
        glyph.height = kBuiltInFontGlyphHeight;
        glyph.x = x;
        glyph.y = code < kBuiltInFontSecondRowCode ? 0 : kBuiltInFontGlyphHeight;
        glyph.page = 0;
        // Negative bearings let both letters overlap their neighbours by two pixels on each side.
        if (code == 'J' || code == 'j') glyph.left = glyph.right = -2.0f;
        // The glyphs are packed without gaps, so each x is the sum of the widths before it in the
        // row; the bearings do not count.
        x += glyph.width;
    }
    pages_.push_back({"qzengine0$xpm.xpm", kBuiltInFontPageWidth, kBuiltInFontPageHeight});
    // The page entry must exist by now, since LoadPage ignores an index past the list.
    LoadPage(0);
    loaded_ = true;
}

#pragma once
// The XML font (".fxml"): a glyph table over texture pages loaded as sprites, optionally with
// selected, disabled and pressed variants of each page; and the built-in debug font, an XML
// font whose table and page are compiled into the program.
#include <string>
#include <vector>

#include "engine/core/singleton/singleton.h"
#include "engine/media/font/graph_font.h"

class CSprite;

struct sFontPage {
    std::string name;  // relative to the font's folder
    int width = 0, height = 0;
    // Owned by the sprite table; valid while the table's generation is the one noted.
    CSprite* normal = nullptr;
    CSprite* selected = nullptr;
    CSprite* disabled = nullptr;
    CSprite* pressed = nullptr;
    int generation = -1;
};

class cFontNG : public CGraphFontBase {
public:
    cFontNG(const std::string& path, int loadParameter);

    void Release() override;
    void GetGlyph(int code, sFontGlyph& out) const override;
    void SetGlyphLeft(int code, float left) override;
    void SetGlyphWidth(int code, uint16_t width) override;
    void SetGlyphRight(int code, float right) override;
    void SetGlyphX(int code, int x) override;
    void SetGlyphY(int code, int y) override;
    int16_t GetLineSpacing() const override { return lineSpacing_; }
    bool IsNG() const override { return true; }
    virtual void LoadPage(int index);
    virtual void Load(int loadParameter);

    void LoadStatePages(int index);
    // The page sprite to draw a glyph of the page in a state (loading it when missing), or null.
    CSprite* PageFor(int index, int state);
    bool IsLoaded() const { return loaded_; }
    bool HasStates() const { return states_; }
    const std::string& GetPath() const { return path_; }

protected:
    cFontNG() = default;
    // A glyph entry in range, or null.
    sFontGlyph* Entry(int code);

    int number_ = 0;
    int biggest_ = -1;
    int16_t lineSpacing_ = 0;
    std::vector<sFontGlyph> glyphs_;
    std::vector<sFontPage> pages_;
    std::string name_;
    std::string path_;
    bool states_ = false;
    int8_t pageLoadParameter_ = -1;
    bool loaded_ = false;
};

// The program-wide debug font: never registered, never deleted through Release.
class CBuiltInFont : public cFontNG, public cSingleton<CBuiltInFont> {
public:
    CBuiltInFont();
    void Release() override {}
};

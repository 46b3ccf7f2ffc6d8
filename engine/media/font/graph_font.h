#pragma once
// The font handle every text user holds: reference counted, measuring and glyph lookup. The
// XML font (cFontNG), the built-in font and the bitmap font (cWrappedFontFH) implement it.
#include <cstdint>
#include <string>

#include "engine/media/font/font_glyph.h"

class CGraphFont {
public:
    virtual ~CGraphFont() = default;
    // Runs when the reference count reaches 0.
    virtual void Release() = 0;
    virtual void GetGlyph(int code, sFontGlyph& out) const = 0;
    virtual void SetGlyphLeft(int code, float left) = 0;
    virtual void SetGlyphWidth(int code, uint16_t width) = 0;
    virtual void SetGlyphRight(int code, float right) = 0;
    virtual void SetGlyphX(int code, int x) = 0;
    virtual void SetGlyphY(int code, int y) = 0;
    virtual int16_t GetLineSpacing() const = 0;
    virtual float GetSpacing() const = 0;
    virtual float GetTextWidth(const char* text, int limit) const = 0;
    virtual float GetTextWidthW(const char16_t* text, int limit) const = 0;
    virtual int GetCharIndexAt(const char16_t* text, float x) const = 0;
    virtual bool IsNG() const = 0;
    virtual void SetExtraSpacing(float spacing) = 0;
    virtual float GetExtraSpacing() const = 0;

    virtual void AddReference() = 0;
    // Lowers the count; answers the count left.
    virtual int DropReference() = 0;
};

class CGraphFontBase : public CGraphFont {
public:
    float GetSpacing() const override { return spacing_; }
    float GetTextWidth(const char* text, int limit) const override;
    float GetTextWidthW(const char16_t* text, int limit) const override;
    int GetCharIndexAt(const char16_t* text, float x) const override;
    void SetExtraSpacing(float spacing) override { extraSpacing_ = spacing; }
    float GetExtraSpacing() const override { return extraSpacing_; }
    void AddReference() override { ++references_; }
    int DropReference() override { return --references_; }
    int GetReferenceCount() const { return references_; }

protected:
    int references_ = 0;  // each concrete constructor raises it to 1
    float spacing_ = 0.0f;
    float extraSpacing_ = 0.0f;
};

constexpr char16_t kSoftHyphen = 173;

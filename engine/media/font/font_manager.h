#pragma once
// The font registry: one font object per normalised name (bytes below 128 lower-cased, '/'
// turned into '\'). Storing a font adds no reference; the font's Release removes its entry.
#include <string>
#include <unordered_map>

#include "engine/core/singleton/singleton.h"

class CGraphFont;
class cFontNG;

class cFontManager : public cSingleton<cFontManager> {
public:
    // Drops one reference of every font still registered.
    ~cFontManager() override;

    CGraphFont* Find(const std::string& name) const;
    void Add(const std::string& name, CGraphFont* font);
    // A new XML font registered under the name, or null when it did not load.
    cFontNG* LoadFontNG(const std::string& name, const std::string& path, int loadParameter);
    void Unregister(CGraphFont* font);
    // One reference less; at 0 the font's Release runs.
    void ReleaseFont(CGraphFont* font);

private:
    std::unordered_map<std::string, CGraphFont*> fonts_;
};

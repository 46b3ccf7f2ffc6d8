/*
 * Maps normalised names to fonts without holding a reference for the map. A font whose count
 * reaches 0 is ended through its own Release, which may call back into Unregister.
 */
#include "engine/media/font/font_manager.h"

#include "engine/core/str/text.h"
#include "engine/media/font/font_ng.h"

cFontManager::~cFontManager() {
    std::unordered_map<std::string, CGraphFont*> fonts;
    // The map is emptied first, so the registry offers no font while the fonts are being deleted.
    fonts.swap(fonts_);
    for (auto& [name, font] : fonts) {
        if (font->DropReference() <= 0) delete font;  // without touching the registry again
    }
}

CGraphFont* cFontManager::Find(const std::string& name) const {
    const auto found = fonts_.find(strTransform(name, kStrLowerCase | kStrToBackslashes));
    return found == fonts_.end() ? nullptr : found->second;
}

void cFontManager::Add(const std::string& name, CGraphFont* font) {
    fonts_[strTransform(name, kStrLowerCase | kStrToBackslashes)] = font;
}

cFontNG* cFontManager::LoadFontNG(const std::string& name, const std::string& path, int loadParameter) {
    auto* font = new cFontNG(path, loadParameter);
    if (!font->IsLoaded()) {
        // Not registered yet, so a plain delete is enough.
        delete font;
        return nullptr;
    }
    Add(name, font);
    return font;
}

void cFontManager::Unregister(CGraphFont* font) {
    // Searched by pointer, since the caller passes no name.
    for (auto entry = fonts_.begin(); entry != fonts_.end(); ++entry) {
        if (entry->second == font) {
            fonts_.erase(entry);
            return;
        }
    }
}

void cFontManager::ReleaseFont(CGraphFont* font) {
    if (font && font->DropReference() <= 0) font->Release();
}

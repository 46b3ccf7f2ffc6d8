#include "engine/media/font/font_manager.h"

#include "engine/media/font/font_ng.h"

namespace {

std::string Normalise(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '/') c = '\\';
    }
    return key;
}

}  // namespace

cFontManager::~cFontManager() {
    std::unordered_map<std::string, CGraphFont*> fonts;
    fonts.swap(fonts_);
    for (auto& [name, font] : fonts) {
        if (font->DropReference() <= 0) delete font;  // without touching the registry again
    }
}

CGraphFont* cFontManager::Find(const std::string& name) const {
    const auto found = fonts_.find(Normalise(name));
    return found == fonts_.end() ? nullptr : found->second;
}

void cFontManager::Add(const std::string& name, CGraphFont* font) {
    fonts_[Normalise(name)] = font;
}

cFontNG* cFontManager::LoadFontNG(const std::string& name, const std::string& path, int loadParameter) {
    auto* font = new cFontNG(path, loadParameter);
    if (!font->IsLoaded()) {
        delete font;
        return nullptr;
    }
    Add(name, font);
    return font;
}

void cFontManager::Unregister(CGraphFont* font) {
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

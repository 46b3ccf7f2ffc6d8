/*
 * Keeps one process-wide list of key and texture pointer pairs. Registering appends to it, while
 * lookup and removal scan it from the front. The list does not own references, so a texture has to
 * leave it before it dies, or the stored pointer dangles. The two teardown loops differ: one works
 * from the oldest entry and drops references, the other from the newest and deletes outright.
 */
#include "engine/media/texture/texture_registry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log/log.h"
#include "engine/media/texture/base_texture.h"
#include "engine/media/texture/image_key.h"

namespace {

struct Registry {
    // Registration order matters to the texture dump, which numbers the textures.
    std::vector<std::pair<std::string, CBaseTexture*>> entries;
    std::string prefix;
    unsigned counter = 0;
};

Registry& registry() {
    static Registry* instance = new Registry;  // outlives every static texture holder
    return *instance;
}

}  // namespace

void grRegisterTexture(const std::string& imageName, const std::string& alphaName, CBaseTexture* texture) {
    registry().entries.emplace_back(ImageKey(imageName, alphaName), texture);
}

void grRegisterUnnamedTexture(CBaseTexture* texture) {
    Registry& r = registry();
    // The counter only goes up, so a number is not reused: after "0" and "1" are registered and
    // "0" is removed, the next texture still gets "2".
    r.entries.emplace_back(r.prefix + std::to_string(r.counter++), texture);
}

CBaseTexture* grFindTexture(const std::string& imageName, const std::string& alphaName) {
    const std::string key = ImageKey(imageName, alphaName);
    // With duplicate keys the earliest registration wins.
    for (const auto& [entryKey, texture] : registry().entries) {
        if (entryKey == key) return texture;
    }
    return nullptr;
}

void grUnregisterTexture(CBaseTexture* texture) {
    auto& entries = registry().entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.second == texture; });
    if (found != entries.end()) entries.erase(found);
}

std::vector<CBaseTexture*> grGetRegisteredTextures() {
    std::vector<CBaseTexture*> textures;
    for (const auto& entry : registry().entries) textures.push_back(entry.second);
    return textures;
}

void grReleaseAllTextures() {
    auto& entries = registry().entries;
    while (!entries.empty()) {
        CBaseTexture* texture = entries.front().second;
        logPrintf("Error! grKillFocus texture left undeleted!");
        if (texture->GetRefCount() <= 0) {
            texture->Destroy();  // never referenced: the last release will not come
        } else {
            while (texture->GetRefCount() > 1) texture->Release();
            texture->Release();  // destroys it, which removes its entry
        }
        // Covers a texture that did not remove its own entry, without which the loop would not
        // end. Only the pointer value is compared, as the object may be gone.
        if (!entries.empty() && entries.front().second == texture) entries.erase(entries.begin());
    }
}

void grDeleteAllTextures() {
    auto& entries = registry().entries;
    while (!entries.empty()) {
        CBaseTexture* texture = entries.back().second;
        // The entry goes first, so an unregister call made during the delete does not find it.
        entries.pop_back();
        delete texture;
    }
}

#include "src/engine/texture_handle.h"

#include <unordered_map>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/media/sprite/sprite.h"
#include "engine/platform/system/native_path.h"

namespace Engine {

namespace {

// The newest handle of each file: the entry ends with the handle it names, so it always names
// a live handle, whose sprite may be gone with an emptied sprite table. Holds no references of
// its own; kept past the static destructors of sprite holders.
using Cache = std::unordered_map<std::string, const TextureHandle*>;

Cache& TextureCache() {
    static Cache* cache = new Cache;
    return *cache;
}

const CBaseSprite* Picture(CSprite* sprite) {
    return dynamic_cast<const CBaseSprite*>(sprite);
}

// A picture that does not decode (the image layer has said so) shows the fallback as a missing
// one does, which is named here: a folder in the picture's place is no file either.
CSprite* LoadOrFallback(const std::string& fileName) {
    const bool there = fileExists(fileName.c_str());
    if (!there && !fileName.empty())
        logPrintf("Image file doesn't exist: %s", platform::NativePath(fileName).c_str());
    CSprite* sprite = there ? grLoadSprite(fileName) : nullptr;
    return sprite ? sprite : grLoadSprite(kNoTextureFile);
}

}  // namespace

TextureHandle::TextureHandle(const std::string& fileName)
    : generation_(grGetSpriteTableGeneration()), fileName_(fileName) {
    Cache& cache = TextureCache();
    const auto cached = cache.find(fileName);
    if (cached != cache.end() && cached->second->Get() != nullptr) {
        sprite_ = grAddRefSprite(cached->second->Get());
        // The newest handle keeps the entry, so that a picture handed from an old holder to a
        // new one (a layer rebuilt) stays in the cache when the old holder ends first.
        cached->second = this;
    } else {
        sprite_ = LoadOrFallback(fileName);
        cache[fileName] = this;
    }
    picture_ = Picture(sprite_);
}

TextureHandle::~TextureHandle() {
    Cache& cache = TextureCache();
    const auto entry = cache.find(fileName_);
    if (entry != cache.end() && entry->second == this) cache.erase(entry);
    grReleaseSprite(Get());
}

CSprite* TextureHandle::Get() const {
    return generation_ == grGetSpriteTableGeneration() ? sprite_ : nullptr;
}

int TextureHandle::GetWidth() const {
    return Get() && picture_ ? picture_->frameWidth : 0;
}

int TextureHandle::GetHeight() const {
    return Get() && picture_ ? picture_->frameHeight : 0;
}

int GetTextureCacheSize() {
    return static_cast<int>(TextureCache().size());
}

}  // namespace Engine

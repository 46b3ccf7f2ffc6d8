#include "src/engine/texture_handle.h"

#include <unordered_map>

#include "engine/core/fs/file_api.h"
#include "engine/media/sprite/sprite.h"

namespace Engine {

namespace {

using Cache = std::unordered_map<std::string, CSprite*>;

// Holds no references of its own; kept past the static destructors of sprite holders.
Cache& TextureCache() {
    static Cache* cache = new Cache;
    return *cache;
}

const CBaseSprite* Picture(CSprite* sprite) {
    return dynamic_cast<const CBaseSprite*>(sprite);
}

}  // namespace

TextureHandle::TextureHandle(const std::string& fileName) : fileName_(fileName) {
    Cache& cache = TextureCache();
    const auto cached = cache.find(fileName);
    if (cached != cache.end()) {
        sprite_ = grAddRefSprite(cached->second);
    } else {
        sprite_ = grLoadSprite(fileExists(fileName.c_str()) ? fileName : kNoTextureFile);
        cache[fileName] = sprite_;
    }
}

TextureHandle::~TextureHandle() {
    TextureCache().erase(fileName_);
    grReleaseSprite(sprite_);
}

int TextureHandle::GetWidth() const {
    const CBaseSprite* picture = Picture(sprite_);
    return picture ? picture->frameWidth : 0;
}

int TextureHandle::GetHeight() const {
    const CBaseSprite* picture = Picture(sprite_);
    return picture ? picture->frameHeight : 0;
}

int GetTextureCacheSize() {
    return static_cast<int>(TextureCache().size());
}

}  // namespace Engine

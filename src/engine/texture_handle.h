#pragma once
// The texture of a sprite frame: one engine sprite found through a program-wide cache by the
// exact file name, shared by every copy of the frames that use it. A missing or undecodable file shows the
// fallback picture, cached under the missing name. A handle may outlive the sprite table (cached
// actor prototypes do): it then neither hands out nor releases the freed sprite. Main thread only.
#include <string>

class CSprite;
class CBaseSprite;

namespace Engine {

// Shown in place of an image file that does not exist.
inline constexpr const char* kNoTextureFile = "res/internal/no-texture.png";

class TextureHandle {
public:
    // Takes the cached engine sprite of the file with one more reference, or loads it; null
    // when not even the fallback loads (the frame that asked ends the program).
    explicit TextureHandle(const std::string& fileName);
    // Erases the file's cache entry (the next handle loads again) and releases the sprite.
    ~TextureHandle();
    TextureHandle(const TextureHandle&) = delete;
    TextureHandle& operator=(const TextureHandle&) = delete;

    // Null once the sprite table that held the sprite has been emptied (grDeleteAllSprites).
    CSprite* Get() const;
    const std::string& GetFileName() const { return fileName_; }
    // The engine sprite's size in pixels; 0 x 0 for one that is not a loaded picture.
    int GetWidth() const;
    int GetHeight() const;

private:
    CSprite* sprite_ = nullptr;
    // sprite_ as a picture, or null: told once, as a frame asks for the size at every draw.
    const CBaseSprite* picture_ = nullptr;
    int generation_ = 0;  // of the sprite table sprite_ came from
    std::string fileName_;
};

// The number of file names the cache holds.
int GetTextureCacheSize();

}  // namespace Engine

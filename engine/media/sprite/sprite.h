#pragma once
// Sprites: named, reference-counted sequences of equally sized frames, each frame made of tiles
// (rectangles of textures placed inside the frame), with an animator that maps a time to a
// frame. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/sprite/sprite_animator.h"

class CBaseTexture;

// One rectangle of a frame. Copies share the texture with one more reference.
struct sSpriteTile {
    // kClear: every texel the tile may sample (its border too) is wholly transparent, as its
    // picture was found when loaded.
    enum : uint8_t { kSingleTexel = 1, kClear = 2 };

    sSpriteTile() = default;
    sSpriteTile(const sSpriteTile& other);
    sSpriteTile& operator=(const sSpriteTile& other);
    ~sSpriteTile();

    // Takes a reference to the new texture and drops one from the old.
    void SetTexture(CBaseTexture* newTexture);
    CBaseTexture* GetTexture() const { return texture; }

    uint8_t flags = 0;
    uint8_t borderX = 0, borderY = 0;
    uint8_t mirrorX = 0, mirrorY = 0;
    int16_t x = 0, y = 0;                               // in the frame, texture pixels
    uint16_t left = 0, top = 0, right = 0, bottom = 0;  // in the texture, texture pixels

private:
    CBaseTexture* texture = nullptr;
};

using sSpriteFrame = std::vector<sSpriteTile>;

class CSprite {
public:
    virtual ~CSprite() = default;
    virtual void EnsureLoaded() = 0;
    virtual const char* GetName() const { return nullptr; }
};

class CBaseSprite : public CSprite {
public:
    enum : uint16_t { kBitmapFontSprite = 1 };

    CBaseSprite() = default;
    ~CBaseSprite() override;
    CBaseSprite(const CBaseSprite&) = delete;
    CBaseSprite& operator=(const CBaseSprite&) = delete;

    void EnsureLoaded() override;
    const char* GetName() const override { return name.c_str(); }
    virtual void Load(int loadParameter);
    virtual void Unload();
    virtual bool CanReload() const { return true; }

    void Reload(int loadParameter);
    void SetNames(const std::string& name, const std::string& alphaName, const std::string& descriptionPath);
    // Also kept as the pending animation that every load re-applies.
    void SetAnimation(const std::string& animatorName, int period, int frameCount);
    // Sets the animator and period and re-cuts the frames into frameCount horizontal bands of
    // the source (unless the count is below 1 or already the number of frames).
    void ApplyAnimation(const std::string& animatorName, int period, int frameCount);
    std::string GetAnimationName() const;
    int GetLoadParam() const;
    // The frame shown at a time: the animator's choice, 0 without animation.
    unsigned ResolveFrame(int64_t time) const;

    bool LoadFromImages(const std::string& imagePath, const std::string& alphaPath);
    int LoadAnimationFromCache(const std::string& descriptionPath, const std::string& spriteName);

    int16_t frameWidth = 0, frameHeight = 0;
    int referenceCount = 1;
    std::string name;
    std::string alphaName;
    std::string descriptionPath;
    bool loaded = false;
    int loadParameter = -1;
    int pendingPeriod = -1, pendingFrameCount = -1;
    std::string pendingAnimationName;
    std::vector<sSpriteFrame> frames;
    QZEngine::Sprite::CSpriteAnimatorContainer* animator = QZEngine::Sprite::CSpriteAnimatorContainer::None();
    uint16_t flags = 0;
    // Milliseconds for one cycle; 32 bits so that long cycles neither wrap nor stop.
    uint32_t period = 0;
    int16_t sourceWidth = 0, sourceHeight = 0;
    uint32_t keyHash = 0;

private:
    // Counts the load in the engine's load counter.
    void MarkLoaded();
};

namespace QZEngine::Sprite {

// The recipe for a new sprite.
class CBaseSpriteFactory {
public:
    virtual ~CBaseSpriteFactory() = default;
    virtual CSprite* Create();
    virtual CBaseSprite* NewSprite() { return new CBaseSprite(); }
    void SetSource(const std::string& name, const std::string& alphaName, const std::string& descriptionPath,
                   int loadParameter);

    std::string name, alphaName, descriptionPath;
    int loadParameter = -1;
};

}  // namespace QZEngine::Sprite

// ---- the sprite table

CSprite* grLoadSprite(const std::string& name, const std::string& alphaName = "");
CSprite* grLoadSpriteEx(const std::string& name, const std::string& alphaName, int loadParameter);
CSprite* grLoadSpriteWithFactory(const std::string& name, const std::string& alphaName, int loadParameter,
                                 QZEngine::Sprite::CBaseSpriteFactory& factory);
CSprite* grFindSprite(const std::string& name, const std::string& alphaName);
void grRegisterSprite(const std::string& name, const std::string& alphaName, CSprite* sprite);
CSprite* grAddBuiltSprite(CBaseSprite* sprite, int width, int height);
CSprite* grAddRefSprite(CSprite* sprite);
void grReleaseSprite(CSprite* sprite);
const char* grGetSpriteName(CSprite* sprite);
// Frame 0 of the sprite (loaded first) is one tile covering the whole of its texture, so the
// texture coordinates 0..1 span exactly the picture, as sampling with wrap addressing needs.
// A picture of a power-of-two size gets such a texture of its own; others share atlas textures.
bool grSpriteHasOwnTexture(CSprite* sprite);
// The sprites of the table in no particular order (the renderer's walks).
std::vector<CSprite*> grGetSprites();
// The final shutdown: deletes every sprite, empties the table and starts a new generation.
void grDeleteAllSprites();
// The engine's sprite counters: every load that leaves a sprite loaded, and every unload of a
// loaded sprite (also the one its deletion does), since the program started.
struct sSpriteCounters {
    int loads = 0;
    int unloads = 0;
};
const sSpriteCounters& grGetSpriteCounters();
// Raised by each final shutdown, so that holders of sprite pointers that hold no reference
// (the font pages) know their pointers are gone.
int grGetSpriteTableGeneration();

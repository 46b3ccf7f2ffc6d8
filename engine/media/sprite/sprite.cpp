// Sprite objects: names, loading through the finders, animation and unloading.
#include "engine/media/sprite/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/core/str/hash.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite_finder.h"
#include "engine/media/texture/atlas_texture.h"
#include "engine/media/texture/base_texture.h"
#include "engine/platform/system/native_path.h"

using QZEngine::Sprite::CSpriteAnimatorFactory;

namespace {

// Totals over all sprites; a reload adds to both loads and unloads.
sSpriteCounters gCounters;

}  // namespace

const sSpriteCounters& grGetSpriteCounters() {
    return gCounters;
}

// ---- tiles

sSpriteTile::sSpriteTile(const sSpriteTile& other) {
    *this = other;
}

// The texture goes through SetTexture so that each tile holds its own reference. The copy
// constructor runs this too, so the texture member has to start as null.
sSpriteTile& sSpriteTile::operator=(const sSpriteTile& other) {
    if (this == &other) return *this;
    flags = other.flags;
    borderX = other.borderX, borderY = other.borderY;
    mirrorX = other.mirrorX, mirrorY = other.mirrorY;
    x = other.x, y = other.y;
    left = other.left, top = other.top, right = other.right, bottom = other.bottom;
    SetTexture(other.texture);
    return *this;
}

sSpriteTile::~sSpriteTile() {
    SetTexture(nullptr);
}

// The new reference is taken before the old one is dropped; setting the same texture again could
// otherwise destroy it in between.
void sSpriteTile::SetTexture(CBaseTexture* newTexture) {
    if (newTexture) newTexture->AddRef();
    CBaseTexture* old = texture;
    texture = newTexture;
    if (old) old->Release();
}

// ---- sprites

CBaseSprite::~CBaseSprite() {
    CBaseSprite::Unload();
}

// Empty arguments leave the old names in place. Relative paths are lower-cased, absolute ones keep
// their case. The hash covers the name and mask but not the description, so two sprites that
// differ just in that get the same keyHash.
void CBaseSprite::SetNames(const std::string& newName, const std::string& newAlpha,
                           const std::string& newDescription) {
    const auto normalise = [](const std::string& text) {
        return pathIsAbsolute(text) ? text : strToLower(text);
    };
    if (!newName.empty()) name = normalise(newName);
    if (!newAlpha.empty()) alphaName = normalise(newAlpha);
    if (!newDescription.empty()) descriptionPath = normalise(newDescription);
    keyHash = pathHash(name.c_str(), alphaName.empty() ? nullptr : alphaName.c_str());
}

// A negative parameter means the application's sprite quality, asked for at each call.
int CBaseSprite::GetLoadParam() const {
    return loadParameter < 0 ? appGetSpriteQuality() : loadParameter;
}

void CBaseSprite::Reload(int parameter) {
    Unload();
    Load(parameter);
}

// Tries the named description first, then whatever the finder turns up: a description or a plain
// image. It does nothing on a loaded sprite, so a new parameter needs Reload. When no file is
// found the sprite stays unloaded, and the next EnsureLoaded searches again.
void CBaseSprite::Load(int parameter) {
    if (loaded) return;
    loadParameter = parameter;
    if (!descriptionPath.empty() && LoadAnimationFromCache(descriptionPath, name)) {
        MarkLoaded();
        return;
    }
    cFileManager* files = cFileManagerImpl::GetInstance();
    QZEngine::Sprite::cXmlSpriteFinder finder(name);
    if (!files->Enumerate(finder)) {
        const std::string shownName = platform::NativePath(name);
        logPrintf("Sprite file was not found: %s", shownName.c_str());
        appShowMessageBox(shownName.c_str(), "Sprite file was not found", 0);
        return;
    }
    if (!finder.foundDescription.empty()) {
        // Takes just the file name from the finder and joins it to the sprite's own folder.
        const std::string path = pathJoin(pathGetDir(name), pathGetFileName(finder.foundDescription), '\\');
        if (!LoadAnimationFromCache(path, name)) {
            const std::string shownName = platform::NativePath(name);
            logPrintf("Failed to load animation for sprite: %s", shownName.c_str());
            appShowMessageBox(shownName.c_str(), "Failed to load animation for sprite", 0);
        }
        // Set even when the animation failed, so the message is not repeated at each EnsureLoaded.
        MarkLoaded();
        return;
    }
    std::string alphaPath;
    // A mask that is not found leaves alphaPath empty and the image loads without it.
    if (!alphaName.empty()) {
        QZEngine::Sprite::cSpriteFinder alphaFinder(alphaName);
        if (files->Enumerate(alphaFinder)) alphaPath = alphaFinder.foundPath;
    }
    if (LoadFromImages(finder.foundPath, alphaPath)) MarkLoaded();
}

void CBaseSprite::MarkLoaded() {
    loaded = true;
    ++gCounters.loads;
}

// Loading builds the frames anew, so an animation chosen earlier is applied again here, including
// its cut into bands.
void CBaseSprite::EnsureLoaded() {
    if (loaded) return;
    Load(loadParameter);
    if (!pendingAnimationName.empty() && pendingPeriod >= 0 && pendingFrameCount >= 0)
        SetAnimation(pendingAnimationName, pendingPeriod, pendingFrameCount);
}

// Drops the frames but keeps the names, load parameter and pending animation, from which
// EnsureLoaded can restore the sprite. The flush comes first, while the tiles still hold their
// textures.
void CBaseSprite::Unload() {
    if (!loaded) return;
    grFlush();
    for (sSpriteFrame& frame : frames) {
        for (sSpriteTile& tile : frame) {
            if (auto* atlas = dynamic_cast<CSoftwareAtlasTexture*>(tile.GetTexture())) {
                // An atlas cell includes the border around the tile: left 10 with borderX 1 frees
                // from column 9. This must come before SetTexture(nullptr), which may release the
                // last reference to the atlas.
                if (atlas->GetSlotMap().HasCells()) {
                    atlas->GetSlotMap().Free(tile.left - tile.borderX, tile.top - tile.borderY,
                                             tile.right + tile.borderX, tile.bottom + tile.borderY);
                }
            }
            tile.SetTexture(nullptr);
        }
    }
    frames.clear();
    loaded = false;
    ++gCounters.unloads;
}

// True when the first frame is a single tile covering its whole texture. Loads the sprite if
// needed, and answers false for null or another kind of sprite.
bool grSpriteHasOwnTexture(CSprite* sprite) {
    auto* picture = dynamic_cast<CBaseSprite*>(sprite);
    if (picture == nullptr) return false;
    picture->EnsureLoaded();
    if (picture->frames.empty() || picture->frames[0].size() != 1) return false;
    const sSpriteTile& tile = picture->frames[0][0];
    const CBaseTexture* texture = tile.GetTexture();
    return texture != nullptr && tile.left == 0 && tile.top == 0 && tile.right == texture->GetWidth() &&
           tile.bottom == texture->GetHeight();
}

std::string CBaseSprite::GetAnimationName() const {
    return animator->Get() ? animator->Get()->GetName() : gDefaultAnimationName;
}

// A period of 0 means a still picture. A frame number beyond the list falls back to 0, but with no
// frames 0 is returned as well, so check frames before indexing.
unsigned CBaseSprite::ResolveFrame(int64_t time) const {
    if (period == 0 || animator->Get() == nullptr || frames.empty()) return 0;
    const unsigned frame =
        animator->Get()->GetFrame(time, static_cast<unsigned>(frames.size()), static_cast<int>(period));
    return frame < frames.size() ? frame : 0;
}

void CBaseSprite::SetAnimation(const std::string& animatorName, int newPeriod, int frameCount) {
    // Kept so that a reload after Unload shows the same animation.
    pendingAnimationName = animatorName;
    pendingPeriod = newPeriod;
    pendingFrameCount = frameCount;
    ApplyAnimation(animatorName, newPeriod, frameCount);
}

// Cuts a picture into frameCount horizontal bands, one per frame. A height of 100 in 6 frames
// gives bands of 17 rows, the last clipped to 85..100. A count equal to the present number of
// frames changes just the animator and period, so applying the same animation twice does not cut
// twice.
void CBaseSprite::ApplyAnimation(const std::string& animatorName, int newPeriod, int frameCount) {
    animator = CSpriteAnimatorFactory::GetInstance()->Find(animatorName);
    period = newPeriod > 0 ? static_cast<uint32_t>(newPeriod) : 0;
    if (frameCount < 1 || static_cast<size_t>(frameCount) == frames.size() || sourceHeight <= 0) return;
    const int bandHeight = static_cast<int>(std::lround(static_cast<double>(sourceHeight) / frameCount));
    std::vector<sSpriteFrame> banded(static_cast<size_t>(frameCount));
    for (int g = 0; g < frameCount; ++g) {
        const int bandTop = g * bandHeight, bandBottom = std::min<int>(sourceHeight, (g + 1) * bandHeight);
        for (const sSpriteFrame& frame : frames) {
            for (const sSpriteTile& tile : frame) {
                // The band in the tile's texture pixels.
                const float scale = tile.GetTexture() ? tile.GetTexture()->GetScale() : 1.0f;
                // Band limits are scaled to texture pixels, the unit of the tile's own
                // coordinates. At scale 1, a tile covering rows 0..100 and the band 33..66 give
                // cutAbove 33 and cutBelow 34, so the piece shows texture rows 33..66 at y 0.
                const int top = static_cast<int>(std::lround(bandTop * scale));
                const int bottom = static_cast<int>(std::lround(bandBottom * scale));
                const int tileTop = tile.y, tileBottom = tile.y + (tile.bottom - tile.top);
                const int cutAbove = std::max(0, top - tileTop), cutBelow = std::max(0, tileBottom - bottom);
                // Nothing of the tile lies inside this band.
                if (tileTop + cutAbove >= tileBottom - cutBelow) continue;
                // The copy holds its own texture reference, which keeps the texture alive when the
                // old frames are replaced below.
                sSpriteTile piece = tile;
                piece.y = static_cast<int16_t>(tileTop + cutAbove - top);
                piece.top = static_cast<uint16_t>(tile.top + cutAbove);
                piece.bottom = static_cast<uint16_t>(tile.bottom - cutBelow);
                banded[static_cast<size_t>(g)].push_back(piece);
            }
        }
    }
    frames = std::move(banded);
    frameHeight = static_cast<int16_t>(bandHeight);
}

namespace QZEngine::Sprite {

// Just stores the values; Create uses them for each sprite it makes until they are set again.
void CBaseSpriteFactory::SetSource(const std::string& newName, const std::string& newAlpha,
                                   const std::string& newDescription, int parameter) {
    name = newName;
    alphaName = newAlpha;
    descriptionPath = newDescription;
    loadParameter = parameter;
}

CSprite* CBaseSpriteFactory::Create() {
    CBaseSprite* sprite = NewSprite();
    sprite->SetNames(name, alphaName, descriptionPath);
    sprite->Reload(loadParameter);
    // Load returns no result, so a frame size still at zero is the sign that it failed. Such a
    // sprite is deleted before it is registered, and the caller gets null.
    if (sprite->frameWidth == 0 || sprite->frameHeight == 0) {
        delete sprite;
        return nullptr;
    }
    grRegisterSprite(name, alphaName, sprite);
    return sprite;
}

}  // namespace QZEngine::Sprite

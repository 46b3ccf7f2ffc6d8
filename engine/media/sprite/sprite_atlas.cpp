// Sprites from atlas descriptions: frames of rectangles cut from texture pages.
#include <cmath>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/media/sprite/atlas_cache.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/sprite/sprite_finder.h"
#include "engine/media/texture/texture_pot.h"
#include "engine/platform/system/native_path.h"

namespace {

// Keeps the low 16 bits of the rounded product: an offset of -3 becomes 65533 here, and the cast
// to int16_t at tile.x and tile.y brings it back to -3.
uint16_t Scaled(int value, float scale) {
    return static_cast<uint16_t>(std::lround(value * scale));
}

CBaseTexture* LoadPage(const std::string& pageName, bool lowQuality) {
    QZEngine::Sprite::cSpriteFinder finder(pageName);
    if (!cFileManagerImpl::GetInstance()->Enumerate(finder)) return nullptr;
    sImageSource source(finder.foundPath, "");
    return grLoadTexturePOT(source, lowQuality, true);
}

}  // namespace

// Returns 0 with the sprite untouched when the lookup fails. When a page fails to load it also
// returns 0, but the sizes are already set, the frames built so far remain and no animation is
// applied.
int CBaseSprite::LoadAnimationFromCache(const std::string& path, const std::string& spriteName) {
    const QZEngine::Atlas::sAtlasSprite* atlasSprite = nullptr;
    const std::vector<std::string>* pageNames = nullptr;
    if (!QZEngine::Atlas::CAtlasCache::GetInstance()->Find(path, spriteName, &atlasSprite, &pageNames))
        return 0;
    frameWidth = sourceWidth = static_cast<int16_t>(atlasSprite->width);
    frameHeight = static_cast<int16_t>(atlasSprite->height);
    // The source height treats the frames as stacked bands: 8 frames of height 32 count as 256.
    sourceHeight = static_cast<int16_t>(atlasSprite->frameCount * atlasSprite->height);
    frames.clear();
    for (const auto& atlasFrame : atlasSprite->frames) {
        sSpriteFrame& frame = frames.emplace_back();
        int previousPage = -1;
        for (const auto& rect : atlasFrame) {
            sSpriteTile& tile = frame.emplace_back();
            // Neighbouring rectangles on one page share the texture without another file search:
            // pages 0, 0, 1, 0 cause three loads. The new tile is already the last element, so its
            // predecessor sits at size() - 2.
            if (rect.page >= 0 && rect.page == previousPage && frame.size() > 1) {
                tile.SetTexture(frame[frame.size() - 2].GetTexture());
            } else if (rect.page >= 0 && static_cast<size_t>(rect.page) < pageNames->size()) {
                const std::string& pageName = (*pageNames)[static_cast<size_t>(rect.page)];
                CBaseTexture* texture = LoadPage(pageName, GetLoadParam() > 0);
                if (!texture) {
                    const std::string shownName = platform::NativePath(pageName);
                    logPrintf("LoadAnimationFromCache: texture not found %s", shownName.c_str());
                    appShowMessageBox(shownName.c_str(), "LoadAnimationFromCache: texture not found", 0);
                    frame.pop_back();
                    return 0;
                }
                tile.SetTexture(texture);
            }
            previousPage = rect.page;
            // A page index that is negative or past the list leaves the tile without a texture,
            // and its coordinates then stay unscaled.
            const float s = tile.GetTexture() ? tile.GetTexture()->GetScale() : 1.0f;
            tile.left = Scaled(rect.left, s);
            tile.top = Scaled(rect.top, s);
            // The sum is scaled, not the width alone, so adjoining rectangles still meet: at scale
            // 1.5, left 1 and width 1 end at 3, where a neighbour starting at 2 begins; rounding
            // left and width separately would give 4.
            tile.right = Scaled(rect.left + rect.width, s);
            tile.bottom = Scaled(rect.top + rect.height, s);
            tile.x = static_cast<int16_t>(Scaled(rect.x, s));
            tile.y = static_cast<int16_t>(Scaled(rect.y, s));
            tile.mirrorX = (rect.flags & QZEngine::Atlas::kAtlasTileMirrorX) != 0;
            tile.mirrorY = (rect.flags & QZEngine::Atlas::kAtlasTileMirrorY) != 0;
            tile.flags = (rect.flags & QZEngine::Atlas::kAtlasTileColorRect) ? sSpriteTile::kSingleTexel : 0;
        }
    }
    const int count = static_cast<int>(atlasSprite->frames.size());
    QZEngine::Sprite::CSpriteAnimatorContainer* container =
        QZEngine::Sprite::CSpriteAnimatorFactory::GetInstance()->Find(atlasSprite->type);
    // The animator decides how many positions a cycle has, so 4 PingPong frames with a delay of
    // 100 last 600, not 400. An unknown type yields a holder without an animator, and the plain
    // product is used.
    const int64_t duration = container->Get() ? container->Get()->GetDuration(atlasSprite->frameDelay,
                                                                              static_cast<unsigned>(count))
                                              : static_cast<int64_t>(count) * atlasSprite->frameDelay;
    // Clamping keeps a very long duration from wrapping when narrowed to int. The count equals the
    // number of frames just built, so the call sets the animator and period without cutting the
    // frames again.
    ApplyAnimation(atlasSprite->type, static_cast<int>(std::min<int64_t>(duration, INT32_MAX)), count);
    return 1;
}

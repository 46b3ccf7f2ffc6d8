/*
 * Links a kit texture to its sprite for as long as the sprite table's generation stays the one
 * noted at construction; after that the sprite pointer is no longer followed.
 */
#include "engine/media/particles/pyro_texture.h"

#include <utility>

#include "engine/media/particles/pyro_sprite.h"

namespace PyroParticles {

CPyroTexture::CPyroTexture(std::weak_ptr<sPyroTextureSlot> current, CPyroSprite* sprite)
    : current_(std::move(current)), sprite_(sprite), spriteGeneration_(grGetSpriteTableGeneration()) {}

CPyroTexture::~CPyroTexture() {
    // The lock fails once the device is gone, and the comparison keeps a different texture set
    // since then in place.
    if (const std::shared_ptr<sPyroTextureSlot> slot = current_.lock(); slot && slot->texture == this)
        slot->texture = nullptr;
    if (spriteGeneration_ == grGetSpriteTableGeneration()) grReleaseSprite(sprite_);
}

const sSpriteTile* CPyroTexture::GetTile() {
    if (spriteGeneration_ != grGetSpriteTableGeneration()) return nullptr;
    sprite_->EnsureLoaded();
    if (sprite_->frames.empty() || sprite_->frames[0].empty()) return nullptr;
    return &sprite_->frames[0][0];
}

CBaseTexture* CPyroTexture::GetTexture() {
    const sSpriteTile* tile = GetTile();
    return tile != nullptr ? tile->GetTexture() : nullptr;
}

}  // namespace PyroParticles

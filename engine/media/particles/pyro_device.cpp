/*
 * Draws the particle kit's quads through the engine's renderer. CreateTexture turns a bitmap into
 * a sprite and wraps it in a texture object, SetTexture puts that object into the slot which the
 * textures also refer to, and RenderQuads asks it for its atlas tile, converts the vertices and
 * submits them with the blend that SetBlend last stored. A bad range is refused, while a draw
 * without a usable texture counts as done.
 */
#include "engine/media/particles/pyro_device.h"

#include <cstdint>
#include <new>

#include "engine/core/log/log.h"
#include "engine/media/particles/pyro_quads.h"
#include "engine/media/particles/pyro_sprite.h"
#include "engine/media/particles/pyro_vertex_buffer.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/vbo.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/base_texture.h"

namespace PyroParticles {

using namespace PyroGraphics;
namespace TextureOp = platform::gpu::TextureOp;

CPyroGraphics::CPyroGraphics()
    : state_(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable}, kBlendAlpha) {}

int CPyroGraphics::SetBlend(int source, int destination) {
    // Source + 1 goes into the low four bits and destination + 1 into the next four: source 4 and
    // destination 5 give 0x65. Both are cut to four bits, so a factor of 15 wraps to 0.
    state_.blend = static_cast<uint16_t>(((destination + 1) * 16 & 0xF0) | ((source + 1) & 0xF));
    return kResultOk;
}

int CPyroGraphics::CreateVertexBuffer(IVertexBuffer** buffer, int vertexCount, int vertexBytes, int usage,
                                      int pool, int reserved) {
    if (buffer == nullptr) return kResultFailed;
    *buffer = new (std::nothrow) CPyroVertexBuffer;
    return kResultOk;
}

int CPyroGraphics::CreateTexture(ITexture** texture, const CBitmap* bitmap, int flags) {
    if (texture == nullptr) return kResultFailed;
    *texture = nullptr;
    // Sprite sizes are 16-bit.
    if (bitmap == nullptr || bitmap->pixels == nullptr || bitmap->width < 1 || bitmap->height < 1 ||
        bitmap->width > INT16_MAX || bitmap->height > INT16_MAX)
        return kResultFailed;
    auto* sprite =
        new CPyroSprite(static_cast<const uint8_t*>(bitmap->pixels), bitmap->width, bitmap->height);
    grAddBuiltSprite(sprite, bitmap->width, bitmap->height);
    *texture = new CPyroTexture(current_, sprite);
    return kResultOk;
}

int CPyroGraphics::CreateBitmap(CBitmap** bitmap, const void* pixels, int width, int height, int format) {
    if (bitmap == nullptr) return kResultFailed;
    *bitmap = new (std::nothrow) CBitmap(pixels, width, height, format);
    return kResultOk;
}

int CPyroGraphics::SetTexture(int stage, ITexture* texture) {
    // Null, or a texture of another class, empties the slot, and RenderQuads then draws nothing.
    current_->texture = dynamic_cast<CPyroTexture*>(texture);
    return kResultOk;
}

int CPyroGraphics::RenderQuads(IVertexBuffer* buffer, int firstQuad, int quadCount, int flags) {
    if (quadCount == 0) return kResultOk;
    // Subtracting firstQuad from the limit, once it is known not to be negative, avoids the
    // overflow that firstQuad + quadCount could have. With 512 quads, a start at 500 admits at
    // most 12.
    if (buffer == nullptr || firstQuad < 0 || quadCount < 0 || quadCount > kBufferQuads - firstQuad) {
        logPrintf("Pyro quads %d to %lld lie outside the vertex buffer of %d quads; not drawn", firstQuad,
                  static_cast<long long>(firstQuad) + quadCount - 1, kBufferQuads);
        return kResultFailed;
    }
    const Vertex* vertices = buffer->GetVertices();
    // Asked for at each draw and not kept, because GetTile may load the sprite again and so move
    // its tile.
    const sSpriteTile* tile = current_->texture != nullptr ? current_->texture->GetTile() : nullptr;
    CBaseTexture* texture = tile != nullptr ? tile->GetTexture() : nullptr;
    if (vertices == nullptr || texture == nullptr) return kResultOk;
    grRenderVertexArray(grMakePyroQuads(vertices + 4 * firstQuad, quadCount, *tile, texture->GetWidth(),
                                        texture->GetHeight()),
                        QZEngine::Graph::kPrimitiveQuads, quadCount, state_, texture, nullptr);
    return kResultOk;
}

}  // namespace PyroParticles

#include "engine/media/render/draw_effect.h"

#include "engine/media/texture/base_texture.h"

namespace TextureOp = platform::gpu::TextureOp;
namespace Blend = platform::gpu::Blend;

namespace {

// Stage 0's alpha operations whose result is 0 when the vertex alpha is: the texture's alpha
// (or opaque black without one) times the vertex's, or the vertex's alone. The second stage,
// when on, multiplies that alpha by its texture's.
bool AlphaFollowsVertex(uint8_t alphaOp) {
    switch (alphaOp) {
        case TextureOp::Disable:
        case TextureOp::SelectArg2:
        case TextureOp::Modulate:
        case TextureOp::Modulate2x:
        case TextureOp::Modulate4x:
            return true;
        default:
            return false;
    }
}

// Factors that weigh the source by its alpha (or by nothing) and keep the destination whole at
// source alpha 0.
bool KeepsDestinationAtAlphaZero(uint32_t source, uint32_t destination) {
    return (source == Blend::SrcAlpha || source == Blend::Zero) &&
           (destination == Blend::InvSrcAlpha || destination == Blend::One);
}

bool InsideByATexel(float coordinate, int size) {
    const float texel = 1.0f / static_cast<float>(size);
    return coordinate >= texel && coordinate <= 1.0f - texel;
}

}  // namespace

bool DrawsNoPixel(const sDrawState& state, const sVertexXYZDST2* vertices, int count) {
    if (state.blend == kBlendNone || !AlphaFollowsVertex(state.alphaOp0)) return false;
    const uint32_t source = state.blend & 0xF, destination = (state.blend >> 4) & 0xF;
    const uint32_t alphaSource = (state.blend >> 8) & 0xF ? (state.blend >> 8) & 0xF : source;
    const uint32_t alphaDestination = (state.blend >> 12) & 0xF ? (state.blend >> 12) & 0xF : destination;
    if (!KeepsDestinationAtAlphaZero(source, destination) ||
        !KeepsDestinationAtAlphaZero(alphaSource, alphaDestination))
        return false;
    for (int i = 0; i < count; ++i)
        if (vertices[i].diffuse >> 24 != 0) return false;
    return count > 0;
}

sDrawState PlainQuadState(const sDrawState& state, const sVertexXYZDST2 (&quad)[4],
                          const CBaseTexture* texture) {
    sDrawState plain = state;
    // Only the lowest bit of a magnification filter chooses anything.
    plain.magFilter0 %= 2;
    const platform::gpu::Texture* surface = texture ? texture->GetSurface() : nullptr;
    if (surface && surface->Levels() == 1) plain.minFilter0 %= 2;
    bool inside = texture != nullptr && texture->GetWidth() > 2 && texture->GetHeight() > 2;
    for (const sVertexXYZDST2& vertex : quad)
        inside = inside && InsideByATexel(vertex.u, texture->GetWidth()) &&
                 InsideByATexel(vertex.v, texture->GetHeight());
    if (inside) plain.addressU0 = plain.addressV0 = 1;
    if (state.colorOp1 == TextureOp::Disable) {
        plain.addressU1 = plain.addressV1 = 0;
        plain.magFilter1 = plain.minFilter1 = 1;
    }
    return plain;
}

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

// Both the colour's and the alpha's factors keep the destination at source alpha 0.
bool BlendKeepsDestinationAtAlphaZero(uint16_t blend) {
    if (blend == kBlendNone) return false;
    const uint32_t source = blend & 0xF, destination = (blend >> 4) & 0xF;
    const uint32_t alphaSource = (blend >> 8) & 0xF ? (blend >> 8) & 0xF : source;
    const uint32_t alphaDestination = (blend >> 12) & 0xF ? (blend >> 12) & 0xF : destination;
    return KeepsDestinationAtAlphaZero(source, destination) &&
           KeepsDestinationAtAlphaZero(alphaSource, alphaDestination);
}

bool InsideByATexel(float coordinate, int size) {
    const float texel = 1.0f / static_cast<float>(size);
    return coordinate >= texel && coordinate <= 1.0f - texel;
}

}  // namespace

bool DrawsNoPixel(const sDrawState& state, const sVertexXYZDST2* vertices, int count) {
    if (!AlphaFollowsVertex(state.alphaOp0) || !BlendKeepsDestinationAtAlphaZero(state.blend)) return false;
    for (int i = 0; i < count; ++i)
        if (vertices[i].diffuse >> 24 != 0) return false;
    return count > 0;
}

bool ClearTexelsDrawNothing(const sDrawState& state) {
    const bool followsTexture =
        state.alphaOp0 == TextureOp::SelectArg1 || state.alphaOp0 == TextureOp::Modulate ||
        state.alphaOp0 == TextureOp::Modulate2x || state.alphaOp0 == TextureOp::Modulate4x;
    return followsTexture && BlendKeepsDestinationAtAlphaZero(state.blend);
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

#pragma once
// The per-draw render state, the vertex layouts and the renderer's statistics.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/platform/gpu/device_types.h"

// Stage operations, in the order of the state constructor's record.
struct sTextureOps {
    int32_t colorOp0;
    int32_t alphaOp0;
    int32_t colorOp1;
};

// Texture addressing: 0 wrap, 1 clamp.
struct sAddressing {
    int32_t u0, v0, u1, v1;
};

// The four filter codes (0 nearest, 1 linear, 2..5 with mip levels) in one word, lowest byte
// first: stage 0 magnification, stage 0 minification, stage 1 magnification, stage 1 minification.
constexpr uint32_t kDefaultFilters = 0x01010101;
constexpr sAddressing kDefaultAddressing = {1, 1, 0, 0};

// Blend codes: 0 no blending; else four nibbles, lowest first: source, destination, alpha source
// (0 = source), alpha destination (0 = destination).
constexpr uint16_t kBlendNone = 0;
// Source alpha over the inverse source alpha: ordinary translucency.
constexpr uint16_t kBlendAlpha =
    static_cast<uint16_t>(platform::gpu::Blend::SrcAlpha | platform::gpu::Blend::InvSrcAlpha << 4);
// Source alpha added to the destination: glows.
constexpr uint16_t kBlendAlphaAdditive =
    static_cast<uint16_t>(platform::gpu::Blend::SrcAlpha | platform::gpu::Blend::One << 4);

struct sDrawState {
    int32_t addressU0 = 1;
    int32_t addressV0 = 1;
    int32_t addressU1 = 0;
    int32_t addressV1 = 0;
    uint8_t magFilter0 = 1;
    uint8_t minFilter0 = 1;  // also chooses stage 0's mip filter
    uint8_t magFilter1 = 1;  // also chooses stage 1's mip filter
    uint8_t minFilter1 = 1;
    uint8_t alphaOp0 = 1;
    uint8_t colorOp0 = 1;
    uint8_t colorOp1 = 1;  // 1 switches stage 1 off
    uint8_t writeMask = 15;
    uint16_t blend = kBlendAlpha;  // a blend code
    // Each quad chooses between kBlendAlpha and kBlendAlphaAdditive by its vertices' second u
    // (1 and 0), in place of the blend code (platform::gpu::Blend::InvSrcColor2), so that
    // translucent quads and their glows share a draw. Only with stage 1 off, whose coordinates it
    // takes.
    bool blendByVertex = false;

    sDrawState() = default;
    constexpr sDrawState(const sTextureOps& ops, uint16_t blendCode,
                         const sAddressing& addressing = kDefaultAddressing,
                         uint32_t filters = kDefaultFilters)
        : addressU0(addressing.u0),
          addressV0(addressing.v0),
          addressU1(addressing.u1),
          addressV1(addressing.v1),
          magFilter0(static_cast<uint8_t>(filters)),
          minFilter0(static_cast<uint8_t>(filters >> 8)),
          magFilter1(static_cast<uint8_t>(filters >> 16)),
          minFilter1(static_cast<uint8_t>(filters >> 24)),
          alphaOp0(static_cast<uint8_t>(ops.alphaOp0)),
          colorOp0(static_cast<uint8_t>(ops.colorOp0)),
          colorOp1(static_cast<uint8_t>(ops.colorOp1)),
          writeMask(15),
          blend(blendCode) {}

    bool operator==(const sDrawState&) const = default;
};

// Text: the glyph texture times the vertex colour, alpha-blended.
constexpr sDrawState kTextDrawState(sTextureOps{platform::gpu::TextureOp::Modulate,
                                                platform::gpu::TextureOp::Modulate,
                                                platform::gpu::TextureOp::Disable},
                                    kBlendAlpha);

struct sVertexXYZDST1 {
    float x, y, z;
    uint32_t diffuse, specular;
    float u, v;
};

struct sVertexXYZDST2 {
    float x, y, z;
    uint32_t diffuse, specular;
    float u, v;
    float u2, v2;
};
static_assert(sizeof(sVertexXYZDST2) == 36);

// Vertices zeroed on creation. A quad's four live inside the array, so drawing a quad allocates
// nothing; longer arrays (strips, meshes, particles) go to the heap.
template <class Vertex>
class sVertexArrayTemplate {
public:
    explicit sVertexArrayTemplate(int count) : count_(count > 0 ? count : 0) {
        if (count_ > kInlineVertices) heap_.reset(new Vertex[static_cast<size_t>(count_)]());
    }
    Vertex* Data() { return heap_ ? heap_.get() : inline_.data(); }
    const Vertex* Data() const { return heap_ ? heap_.get() : inline_.data(); }
    Vertex& operator[](int i) { return Data()[i]; }
    int Size() const { return count_; }

private:
    static constexpr int kInlineVertices = 4;
    std::array<Vertex, kInlineVertices> inline_{};
    std::unique_ptr<Vertex[]> heap_;
    int count_;
};

struct sGrStats {
    int32_t textureChanges = 0;
    int32_t renderStateChanges = 0;
    int32_t stageStateChanges = 0;  // texture-stage and sampler states
    int32_t stateApplications = 0;
    int32_t vertexFormatChanges = 0;
    int32_t drawCalls = 0;
    int32_t textures = 0;  // distinct first-stage textures the frame's draws used
    int32_t primitives = 0;
    int32_t vertices = 0;
};

sGrStats& grGetStats();

#pragma once
// What a fragment program is built for: the fixed-function states that change its code (each
// texture stage's operations, arguments and texture, the specular addition, the alpha test's
// comparison and whether the blend reads a second colour), reduced to what changes the colour, so
// that states that compute the same colour share one program. What changes without changing the
// code (the transform, the texture factor, the alpha reference) the programs take as uniform
// values.
#include <cstdint>

#include "engine/platform/gpu/device_types.h"

namespace platform::gpu {

// One texture stage of the device, as its states hold it.
struct StageStates {
    uint32_t colorOp = TextureOp::Disable, colorArg1 = TextureArg::Texture, colorArg2 = TextureArg::Current;
    uint32_t alphaOp = TextureOp::Disable, alphaArg1 = TextureArg::Texture, alphaArg2 = TextureArg::Current;
    bool hasTexture = false;
};

struct StageKey {
    uint8_t colorOp = TextureOp::Disable, colorArg1 = TextureArg::Current, colorArg2 = TextureArg::Current;
    uint8_t alphaOp = TextureOp::Disable, alphaArg1 = TextureArg::Current, alphaArg2 = TextureArg::Current;
    bool texture = false;  // the stage reads a bound texture (it reads opaque black without one)

    bool operator==(const StageKey&) const = default;
};

struct PipelineKey {
    StageKey stages[kStageCount];  // the stages from the first disabled one on stay as made
    bool specular = false;
    uint8_t alphaFunc = Compare::Always;  // Always while the test is off
    bool secondColour = false;            // the blend reads the second colour (Blend::InvSrcColor2)

    bool operator==(const PipelineKey&) const = default;
    // Every field in one number, for the program cache.
    uint64_t Packed() const;
};

// The key of the device's states. Codes the device does not know act as they always did: an
// unknown operation modulates, an unknown argument is the current colour, an unknown comparison
// passes.
PipelineKey MakePipelineKey(const StageStates (&stages)[kStageCount], bool specular, bool alphaTest,
                            uint32_t alphaFunc);

}  // namespace platform::gpu

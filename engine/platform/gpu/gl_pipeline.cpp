/*
 * Reduces the device's stage states, specular switch and alpha test to a small key, and the key to
 * one 64-bit number. MakePipelineKey walks the stages in order and replaces unknown codes and
 * unread arguments with fixed ones, so that different states with the same result give equal keys.
 * The blend's second colour is not set here: the caller adds it to the key before the key is used
 * for a lookup.
 */
#include "engine/platform/gpu/gl_pipeline.h"

#include <initializer_list>

namespace platform::gpu {
namespace {

// Disable also ends up as Modulate, so it has to be sorted out beforehand: the stage loop stops at
// it for colour, and stageKey skips it for alpha.
uint8_t knownOperation(uint32_t op) {
    switch (op) {
        case TextureOp::SelectArg1:
        case TextureOp::SelectArg2:
        case TextureOp::Modulate2x:
        case TextureOp::Modulate4x:
        case TextureOp::Add:
        case TextureOp::AddSigned:
        case TextureOp::Subtract:
            return static_cast<uint8_t>(op);
        default:
            return TextureOp::Modulate;
    }
}

uint8_t knownArgument(uint32_t arg) {
    switch (arg) {
        case TextureArg::Diffuse:
        case TextureArg::Texture:
        case TextureArg::TFactor:
        case TextureArg::Specular:
            return static_cast<uint8_t>(arg);
        default:
            return TextureArg::Current;
    }
}

// An operation with its two arguments; an argument the operation does not read becomes Current.
void setOperation(uint32_t op, uint32_t arg1, uint32_t arg2, uint8_t* keyOp, uint8_t* keyArg1,
                  uint8_t* keyArg2) {
    *keyOp = knownOperation(op);
    *keyArg1 = *keyOp == TextureOp::SelectArg2 ? TextureArg::Current : knownArgument(arg1);
    *keyArg2 = *keyOp == TextureOp::SelectArg1 ? TextureArg::Current : knownArgument(arg2);
}

StageKey stageKey(const StageStates& stage) {
    StageKey key;
    setOperation(stage.colorOp, stage.colorArg1, stage.colorArg2, &key.colorOp, &key.colorArg1,
                 &key.colorArg2);
    // A disabled alpha operation keeps the alpha that reaches the stage.
    if (stage.alphaOp != TextureOp::Disable)
        setOperation(stage.alphaOp, stage.alphaArg1, stage.alphaArg2, &key.alphaOp, &key.alphaArg1,
                     &key.alphaArg2);
    const bool readsTexture = key.colorArg1 == TextureArg::Texture || key.colorArg2 == TextureArg::Texture ||
                              key.alphaArg1 == TextureArg::Texture || key.alphaArg2 == TextureArg::Texture;
    // A texture that is bound but not read does not count, so it cannot split one program into
    // two.
    key.texture = readsTexture && stage.hasTexture;
    return key;
}

}  // namespace

uint64_t PipelineKey::Packed() const {
    uint64_t packed = 0;
    // Seven fields of four bits make 28 bits a stage. With the last two fields, two stages fill
    // the 64 bits exactly, so a further field would push the first one out.
    const auto put = [&](uint32_t value) { packed = packed << 4 | (value & 0xF); };
    for (const StageKey& stage : stages) {
        for (uint8_t field : {stage.colorOp, stage.colorArg1, stage.colorArg2, stage.alphaOp, stage.alphaArg1,
                              stage.alphaArg2})
            put(field);
        put(stage.texture);
    }
    put(static_cast<uint32_t>(specular) | static_cast<uint32_t>(secondColour) << 1);
    put(alphaFunc);
    return packed;
}

PipelineKey MakePipelineKey(const StageStates (&stages)[kStageCount], bool specular, bool alphaTest,
                            uint32_t alphaFunc) {
    PipelineKey key;
    // The stages run in order up to the first one whose colour operation is disabled.
    for (int s = 0; s < kStageCount && stages[s].colorOp != TextureOp::Disable; ++s)
        key.stages[s] = stageKey(stages[s]);
    key.specular = specular;
    if (alphaTest && alphaFunc >= Compare::Never && alphaFunc < Compare::Always)
        key.alphaFunc = static_cast<uint8_t>(alphaFunc);
    return key;
}

}  // namespace platform::gpu

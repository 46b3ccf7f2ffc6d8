#include "engine/media/render/draw_state.h"

const sAddressing kDefaultAddressing = {1, 1, 0, 0};

sDrawState::sDrawState(const sTextureOps& ops, uint16_t blendCode, const sAddressing& addressing,
                       uint32_t filters)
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

sGrStats& grGetStats() {
    static sGrStats stats;
    return stats;
}

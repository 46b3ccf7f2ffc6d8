#pragma once
// Mixing one voice of the software mixer into the output: the voice's samples, scaled by its
// volume and pan, are added to a 32-bit stereo accumulator at the output rate.
#include <cstddef>
#include <cstdint>

#include "engine/platform/audio/mixer.h"

namespace platform::audio {

// Adds `frames` output frames of `voice`, which holds at least one frame, to `accumulator`
// (2 x frames samples) and advances its cursor; a voice without looping that reaches its end
// stops there and rewinds.
void MixVoice(Voice& voice, int32_t* accumulator, size_t frames);

}  // namespace platform::audio

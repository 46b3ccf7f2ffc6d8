#pragma once
// Ends the renderer's frame outside the timed part: presenting waits for the display's pace,
// which is no cost of the work measured.
#include <benchmark/benchmark.h>

#include "engine/media/render/renderer.h"

namespace bench {

inline void EndFrameUntimed(benchmark::State& state) {
    state.PauseTiming();
    grEndFrame();
    state.ResumeTiming();
}

}  // namespace bench

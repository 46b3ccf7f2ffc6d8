/*
 * Turns uneven frame times into equal updates of the root window and carries the remainder to the
 * next frame.
 */
#include "src/shell/fixed_steps.h"

#include <algorithm>

#include "src/engine/window.h"

float FrameTimeAccumulator = 0.0f;

namespace {

constexpr int kStepMilliseconds = 16;
constexpr float kMaxElapsedMilliseconds = 300.0f;

}  // namespace

float CappedFrameMilliseconds(float elapsedMilliseconds) {
    return std::min(elapsedMilliseconds, kMaxElapsedMilliseconds);
}

void StepRootWindow(float elapsedMilliseconds) {
    FrameTimeAccumulator += CappedFrameMilliseconds(elapsedMilliseconds);
    // From 0, a 20 ms frame steps at 20 and at 4 and leaves -12.
    for (; FrameTimeAccumulator >= 0.0f; FrameTimeAccumulator -= kStepMilliseconds)
        if (RootWindow != nullptr) RootWindow->Update(kStepMilliseconds);
}

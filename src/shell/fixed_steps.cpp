#include "src/shell/fixed_steps.h"

#include <algorithm>

#include "src/engine/window.h"

namespace {

constexpr int kStepMilliseconds = 16;
constexpr float kMaxElapsedMilliseconds = 300.0f;

float unsteppedMilliseconds = 0.0f;

}  // namespace

void StepRootWindow(float elapsedMilliseconds) {
    unsteppedMilliseconds += std::min(elapsedMilliseconds, kMaxElapsedMilliseconds);
    for (; unsteppedMilliseconds >= 0.0f; unsteppedMilliseconds -= kStepMilliseconds)
        if (RootWindow != nullptr) RootWindow->Update(kStepMilliseconds);
}
